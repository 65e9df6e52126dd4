// chart/axis/chart_basic_axis.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "chart/axis/axis_alignment.h"
#include "chart/axis/axis_marks.h"
#include "chart/axis/axis_pens.h"
#include "chart/data/axis_interval_params.h"
#include "platform/color.h"
#include "platform/object.h"
#include "platform/store_and_report.h"

namespace velloran {

class IChartElementOwner;
class TChartArrow;
class TCustomChart;

// What major and minor axes share: ticks, grid, marks and their interval parameters. Tick
// lengths are in pixels before the drawer's scaling.
class TChartBasicAxis : public TObject {
public:
  ~TChartBasicAxis() override;

  TChartBasicAxis(const TChartBasicAxis &) = delete;
  TChartBasicAxis &operator=(const TChartBasicAxis &) = delete;

  // Published by major axes only.
  TChartArrow &Arrow() const { return *FArrow; }
  TChartAxisGridPen &Grid() const { return *FGrid; }
  void SetGrid(const TChartPen &AValue);
  // The parameters of the marks' default source.
  TChartAxisIntervalParams &Intervals() const;
  void SetIntervals(const TChartAxisIntervalParams &AValue);
  TCustomChartAxisMarks &Marks() const { return *FMarks; }
  TColor TickColor() const { return FTickColor; }
  void SetTickColor(TColor AValue);
  // Inside the plot area.
  int32_t TickInnerLength() const { return FTickInnerLength; }
  void SetTickInnerLength(int32_t AValue);
  // Outside the plot area.
  int32_t TickLength() const { return FTickLength; }
  void SetTickLength(int32_t AValue);
  // A hidden axis is neither measured nor drawn.
  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue);

  virtual TChartAxisAlignment GetAlignment() const = 0;
  virtual void SetAlignment(TChartAxisAlignment AValue) = 0;
  TChartAxisAlignment Alignment() const { return GetAlignment(); }
  // The reaction to a change of a setting of this axis (or of its pens, its chain, ...).
  virtual void ElementChanged(TObject *ASender) = 0;
  // The axis runs against its image direction.
  virtual bool IsReversed() const { return false; }
  bool IsVertical() const { return IsVerticalAlignment(GetAlignment()); }

  // The chart the axis belongs to; null outside a chart.
  virtual TCustomChart *GetChart() const = 0;
  // The design-time description of the axis.
  virtual std::string GetDisplayName() const = 0;

protected:
  // AOwner receives the changes made inside the arrow and the marks: the chart.
  TChartBasicAxis(IChartElementOwner *AOwner, std::unique_ptr<TCustomChartAxisMarks> AMarks,
                  int32_t ATickLength);

  // Copies grid, marks, tick colour and lengths, and Visible.
  void AssignBasic(const TChartBasicAxis &ASource);

  // The handler given to the pens this axis owns.
  TDelegate<void(TObject *)> ChangeHandler() { return {this, &TChartBasicAxis::ElementChanged}; }

  // The scalar setters' rule: a new value is stored and reported, an equal one is neither.
  template <typename T> void StoreAndReport(T &AField, const std::type_identity_t<T> &AValue) {
    velloran::StoreAndReport(AField, AValue, [this] { ElementChanged(this); });
  }

private:
  std::unique_ptr<TChartArrow> FArrow;
  std::unique_ptr<TChartAxisGridPen> FGrid;
  std::unique_ptr<TCustomChartAxisMarks> FMarks;
  TColor FTickColor = clBlack;
  int32_t FTickInnerLength = 0;
  int32_t FTickLength;
  bool FVisible = true;
};

} // namespace velloran
