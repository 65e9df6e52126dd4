// chart/element/custom_chart.h
#pragma once

#include <cstdint>
#include <optional>

#include "chart/data/chart_types.h"
#include "chart/element/chart_element_owner.h"
#include "platform/custom_control.h"

namespace velloran {

class TChartAxis;

// The kinds of QueryChartData.
enum TChartDataQuery : int32_t {
  // The union of the data bounds, in axis values, of the active series bound to the axis.
  cdqAxisDataBounds = 0
};

// The chart as its elements, axes and series know it before the concrete chart is declared.
// TChart (chart/core/chart.h) is the only implementation; code that needs more than these three
// operations includes chart.h.
class TCustomChart : public TCustomControl, public IChartElementOwner {
public:
  using TCustomControl::TCustomControl;

  // A general query. For cdqAxisDataBounds: FStart is the minimum and FEnd the maximum, starting
  // at (+infinity, -infinity) when no series has data on AAxis. Other kinds answer nothing.
  virtual std::optional<TDoubleInterval> QueryChartData(int32_t AKind, TChartAxis *AAxis) = 0;
  // Something that affects the picture changed: invalidate and broadcast, never draw.
  void ElementChanged(TObject *ASender) override = 0;
  // Leaves the zoomed view; with AImmediate the view extent is recomputed at once.
  virtual void ResetZoom(bool AImmediate) = 0;
};

} // namespace velloran
