// chart/tools/basic_pan_tool.h
#pragma once

#include "chart/tools/chart_tool.h"
#include "platform/enum_set.h"

namespace velloran {

enum TPanDirection { pdLeft, pdUp, pdRight, pdDown };
using TPanDirectionSet = TEnumSet<TPanDirection>;

// A tool that moves the view without zooming.
class TBasicPanTool : public TChartTool {
public:
  explicit TBasicPanTool(TComponent *AOwner = nullptr);

  // The directions of the picture's movement in which panning stops at the edge of the full
  // extent: with pdLeft, dragging the picture to the left stops when the full extent's right
  // edge reaches the view's right edge.
  TPanDirectionSet LimitToExtent() const { return FLimitToExtent; }
  void SetLimitToExtent(TPanDirectionSet AValue) { FLimitToExtent = AValue; }

protected:
  // Moves Chart's view by the pixel offset ADelta (the picture moves by -ADelta).
  void PanBy(TPoint ADelta);

private:
  TPanDirectionSet FLimitToExtent;
};

} // namespace velloran
