/*
 * Shifts the chart's view by a pixel distance, converted to graph values and shortened where a
 * limited direction would carry the view past the full extent.
 */
#include "chart/core/basic_pan_tool.h"

#include "chart/core/chart.h"

namespace velloran {

TBasicPanTool::TBasicPanTool(TComponent *AOwner) : TChartTool(AOwner) {
  SetActiveCursor(crSizeAll);
}

void TBasicPanTool::PanBy(TPoint ADelta) {
  const TDoublePoint origin = FChart->PixelToGraph({0, 0});
  const TDoublePoint moved = FChart->PixelToGraph(ADelta);
  double dx = moved.X - origin.X;
  double dy = moved.Y - origin.Y;
  const TDoubleRect view = FChart->ViewExtent();
  if (!FLimitToExtent.Empty()) {
    const TDoubleRect full = FChart->ComputeFullExtent();
    // With full.A.X at 0, view.A.X at 2 and dx at -5, dx becomes -2, so the view's edge stops
    // exactly at 0.
    if (FLimitToExtent.Contains(pdRight) && full.A.X > view.A.X + dx) dx = full.A.X - view.A.X;
    if (FLimitToExtent.Contains(pdUp) && full.A.Y > view.A.Y + dy) dy = full.A.Y - view.A.Y;
    if (FLimitToExtent.Contains(pdLeft) && !(full.B.X >= view.B.X + dx)) dx = full.B.X - view.B.X;
    if (FLimitToExtent.Contains(pdDown) && !(full.B.Y >= view.B.Y + dy)) dy = full.B.Y - view.B.Y;
  }
  FChart->SetViewExtent({{view.A.X + dx, view.A.Y + dy}, {view.B.X + dx, view.B.Y + dy}});
}

} // namespace velloran
