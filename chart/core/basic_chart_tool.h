// chart/core/basic_chart_tool.h
#pragma once

#include "chart/data/indexed_component.h"
#include "platform/geometry_types.h"

namespace velloran {

class TChart;

// What the chart and its tool set know of a tool: the chart it works on and the activation
// protocol. A tool is active while the chart's CapturingToolIndex names it; an active tool has
// the mouse and receives every event of the chart first.
class TBasicChartTool : public TIndexedComponent {
public:
  using TIndexedComponent::TIndexedComponent;

  // The chart of the event being handled, or of the operation the tool is in while active;
  // nullptr between events of an idle tool. Not owned.
  TChart *Chart() const { return FChart; }
  // The pointer's screen position when the tool was activated.
  TPoint PressPoint() const { return FPressPoint; }

  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // Whether ending the operation now should swallow the context menu the same mouse release
  // would open.
  virtual bool SuppressesContextMenu() const = 0;

protected:
  TChart *FChart = nullptr;
  TPoint FPressPoint;
};

} // namespace velloran
