// chart/core/basic_chart_toolset.h
#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/geometry_types.h"
#include "platform/shift_state.h"

namespace velloran {

class IChartDrawer;
class TChart;

// The input events a chart offers to its tool set, in the order that also indexes a tool's
// before and after events.
enum TChartToolEventKind {
  tekKeyDown,
  tekKeyUp,
  tekMouseDown,
  tekMouseMove,
  tekMouseUp,
  tekMouseWheelDown,
  tekMouseWheelUp
};

// What a chart dispatches its mouse and key events to, and lets draw at the end of a paint.
class TBasicChartToolset : public TComponent {
public:
  using TComponent::TComponent;

  // Offers one event; true when a tool handled it. APoint is in the chart's client coordinates.
  virtual bool Dispatch(TChart &AChart, TChartToolEventKind AEventKind, TShiftState AShift,
                        TPoint APoint) = 0;
  // Every tool's feedback, during the chart's drawing pass.
  virtual void Draw(TChart &AChart, IChartDrawer &ADrawer) = 0;
};

// Creates the tool set every chart starts with (AChart is the chart it serves). The built-in
// tools install their factory here; without one a chart has no built-in tool set.
using TBuiltinToolsetFactory = std::unique_ptr<TBasicChartToolset> (*)(TChart &AChart);

// The process-wide factory (defined with the built-in tools); nullptr or a factory that answers
// nullptr means no tool set.
TBuiltinToolsetFactory &BuiltinToolsetFactory();

} // namespace velloran
