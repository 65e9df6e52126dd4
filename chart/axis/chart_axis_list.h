// chart/axis/chart_axis_list.h
#pragma once

#include <cstdint>
#include <vector>

#include "chart/axis/axis_alignment.h"
#include "chart/axis/axis_group.h"
#include "chart/axis/chart_axis.h"
#include "chart/axis/owned_axes.h"
#include "chart/data/chart_types.h"
#include "chart/element/chart_source_visitor.h"
#include "platform/delegate.h"
#include "platform/geometry_types.h"
#include "platform/object.h"

namespace velloran {

class TChartAxisTransformations;
class TCustomChart;

// The axes of a chart, which owns the list; the list owns the axes. Besides the axes in
// collection order it keeps the group order (by Group, then ZPosition, then the later axis
// first), the groups built from it, and the Z order (by ZPosition, then the later axis first).
class TChartAxisList : public TObject {
public:
  // AChart may be null for a list outside any chart.
  explicit TChartAxisList(TCustomChart *AChart);
  ~TChartAxisList() override;

  TChartAxisList(const TChartAxisList &) = delete;
  TChartAxisList &operator=(const TChartAxisList &) = delete;

  TCustomChart *Chart() const { return FChart; }

  int32_t Count() const { return FItems.Count(); }
  // Raises EListError outside 0 .. Count - 1.
  TChartAxis *Axes(int32_t AIndex) const { return FItems.At(AIndex); }
  TChartAxis *operator[](int32_t AIndex) const { return Axes(AIndex); }
  int32_t IndexOf(const TChartAxis *AItem) const { return FItems.IndexOf(AItem); }
  // In collection order.
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

  // A new axis at the end (calLeft, like every new axis).
  TChartAxis &Add();
  void Delete(int32_t AIndex);
  void Clear();
  // Makes this list a copy of ASource: as many axes, each with all the settings of its
  // counterpart (alignment, position, sizes, arrow, intervals and minors included).
  void Assign(const TChartAxisList &ASource);

  // The first axis in collection order on side AAlign, or null.
  TChartAxis *AxisOnSide(TChartAxisAlignment AAlign) const;
  // Copies AValue into the axis on side AAlign (a new one when there is none), then puts it
  // on that side.
  void SetAxisOnSide(TChartAxisAlignment AAlign, const TChartAxis &AValue);
  // The chain of the axis at AIndex; the identity chain for an index outside the list or an
  // axis without a chain.
  TChartAxisTransformations &ChainForIndex(int32_t AIndex) const;
  // Applies the Range bounds in use of the axis at AIndex; nothing for an invalid index.
  void ClampToAxisRange(int32_t AIndex, double &AMin, double &AMax) const;

  // Recomputes the group order, the groups and each axis's group index.
  void BuildGroups();
  // Measures every axis for the plot extent AExtent (graph units) and gives the room each side
  // of the plot area needs, indexed by alignment. ADepth: the chart's scaled depth. An axis
  // whose measuring fails is hidden before the error goes on.
  void Measure(const TDoubleRect &AExtent, int32_t ADepth, TRect &AMargins);
  // Fixes the axis and title rectangles in the final plot rectangle, and the Z order.
  void Place(const TRect &AClipRect);
  // Draws the axes of the Z order from AIndex on while their ZPosition is not above ACurrentZ,
  // advancing AIndex. An axis that fails to draw is hidden before the error goes on.
  void Draw(int32_t ACurrentZ, int32_t &AIndex);

  // The chart's reading direction has changed: left and right axes swap sides (their titles'
  // font orientation negated), top and bottom axes turn their arrows.
  void UpdateBiDiMode();

  const std::vector<TChartAxisGroup> &Groups() const { return FGroups; }
  const std::vector<TChartAxis *> &GroupOrder() const { return FGroupOrder; }
  const std::vector<TChartAxis *> &ZOrder() const { return FZOrder; }

  // The hook for visiting the data sources of the chart's series; set by the chart.
  const TChartOnVisitSources &OnVisitSources() const { return FOnVisitSources; }
  void SetOnVisitSources(const TChartOnVisitSources &AValue) { FOnVisitSources = AValue; }

  // An axis of the list has changed: the chart repaints.
  void ItemChanged(TObject *ASender);

private:
  // The orders hold pointers into the list; they are dropped whenever the list changes.
  void ForgetOrders();

  TCustomChart *FChart;
  TOwnedAxes<TChartAxis> FItems;
  std::vector<TChartAxis *> FGroupOrder;
  std::vector<TChartAxisGroup> FGroups;
  std::vector<TChartAxis *> FZOrder;
  TChartOnVisitSources FOnVisitSources;
};

} // namespace velloran
