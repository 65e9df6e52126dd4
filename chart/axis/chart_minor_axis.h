// chart/axis/chart_minor_axis.h
#pragma once

#include <cstdint>
#include <vector>

#include "chart/axis/chart_basic_axis.h"
#include "chart/axis/owned_axes.h"
#include "chart/data/chart_value_text.h"

namespace velloran {

class TChartAxis;
class TChartMinorAxisList;

// Ticks (and, if asked for, grid lines and labels) between two neighbouring marks of its major
// axis. It sits on the side of its major axis and reports its changes there.
class TChartMinorAxis : public TChartBasicAxis {
public:
  explicit TChartMinorAxis(TChartMinorAxisList &ACollection);

  TChartMinorAxisList &Collection() const { return *FCollection; }
  TChartAxis &Major() const;
  int32_t Index() const;

  TChartMinorAxisMarks &Marks() const;
  void SetMarks(const TChartMinorAxisMarks &AValue);

  // The alignment of the major axis; setting it raises EChartError.
  TChartAxisAlignment GetAlignment() const override;
  void SetAlignment(TChartAxisAlignment AValue) override;
  // Forwards to the major axis.
  void ElementChanged(TObject *ASender) override;
  TCustomChart *GetChart() const override;
  std::string GetDisplayName() const override { return "M"; }

  // The minor marks between AMin and AMax (axis values) into AValues, which is emptied first;
  // nothing when the minor axis is hidden.
  void ComputeMarkValues(double AMin, double AMax, TChartValueTextArray &AValues) const;

  // Copies the settings the minor axis shares with other axes.
  void Assign(const TChartMinorAxis &ASource);

private:
  TChartMinorAxisList *FCollection;
};

// The minor axes of one major axis, which owns the list. A change of the list is a change of
// the major axis.
class TChartMinorAxisList : public TObject {
public:
  explicit TChartMinorAxisList(TChartAxis &AMajor);
  ~TChartMinorAxisList() override;

  TChartMinorAxisList(const TChartMinorAxisList &) = delete;
  TChartMinorAxisList &operator=(const TChartMinorAxisList &) = delete;

  TChartAxis &Major() const { return *FMajor; }

  int32_t Count() const { return FItems.Count(); }
  // Raises EListError outside 0 .. Count - 1.
  TChartMinorAxis *Axes(int32_t AIndex) const { return FItems.At(AIndex); }
  TChartMinorAxis *operator[](int32_t AIndex) const { return Axes(AIndex); }
  int32_t IndexOf(const TChartMinorAxis *AItem) const { return FItems.IndexOf(AItem); }

  TChartMinorAxis &Add();
  void Delete(int32_t AIndex);
  void Clear();
  // Makes this list as many minor axes as ASource has, each a copy (with its Intervals).
  void Assign(const TChartMinorAxisList &ASource);

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  void Changed();

  TChartAxis *FMajor;
  TOwnedAxes<TChartMinorAxis> FItems;
};

} // namespace velloran
