// chart/tools/reticule_tool.h
#pragma once

#include "chart/tools/chart_tool.h"

namespace velloran {

// Moves the chart's reticule to the data point nearest to the pointer. Does nothing while the
// chart's ReticuleMode is rmNone.
class TReticuleTool : public TChartTool {
public:
  using TChartTool::TChartTool;

  void MouseMove(TPoint APoint) override;
};

} // namespace velloran
