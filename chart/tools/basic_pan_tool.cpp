#include "chart/tools/basic_pan_tool.h"

#include "chart/core/chart.h"

namespace velloran {

namespace {

// The shift ADelta of the view range AViewLo .. AViewHi, held so that with ALimitLo the view's
// low end does not pass below AFullLo, and with ALimitHi its high end not above AFullHi (a NaN
// comparison counts as passing the high end).
double LimitShift(double ADelta, double AViewLo, double AViewHi, double AFullLo, double AFullHi,
                  bool ALimitLo, bool ALimitHi) {
  if (ALimitLo && AFullLo > AViewLo + ADelta) ADelta = AFullLo - AViewLo;
  if (ALimitHi && !(AFullHi >= AViewHi + ADelta)) ADelta = AFullHi - AViewHi;
  return ADelta;
}

} // namespace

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
    // The picture moving right shifts the view towards smaller X, up towards smaller Y.
    const TDoubleRect full = FChart->ComputeFullExtent();
    dx = LimitShift(dx, view.A.X, view.B.X, full.A.X, full.B.X, FLimitToExtent.Contains(pdRight),
                    FLimitToExtent.Contains(pdLeft));
    dy = LimitShift(dy, view.A.Y, view.B.Y, full.A.Y, full.B.Y, FLimitToExtent.Contains(pdUp),
                    FLimitToExtent.Contains(pdDown));
  }
  FChart->SetViewExtent({{view.A.X + dx, view.A.Y + dy}, {view.B.X + dx, view.B.Y + dy}});
}

} // namespace velloran
