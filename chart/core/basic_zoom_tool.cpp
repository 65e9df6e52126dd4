/*
 * Brings the chart to a new extent, either at once or in timer steps. For the stepped way DoZoom
 * stores the start and target, and OnTimer sets a blend of the two until the step count is
 * reached, then ends the operation.
 */
#include "chart/core/basic_zoom_tool.h"

#include "chart/core/chart.h"
#include "chart/draw/geometry.h"
#include "platform/timer.h"

namespace velloran {

TBasicZoomTool::TBasicZoomTool(TComponent *AOwner)
    : TChartTool(AOwner), FTimer(std::make_unique<TTimer>()) {
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer({this, &TBasicZoomTool::OnTimer});
}

TBasicZoomTool::~TBasicZoomTool() = default;

void TBasicZoomTool::Deactivate() {
  FTimer->SetEnabled(false);
  TChartTool::Deactivate();
}

bool TBasicZoomTool::IsAnimating() const { return FTimer->Enabled(); }

void TBasicZoomTool::DoZoom(const TDoubleRect &AExtent, bool AFullZoom) {
  if (FAnimationInterval != 0 && FAnimationSteps != 0) {
    if (!IsActive()) Activate();
    FExtentSrc = FChart->ViewExtent();
    FExtentDst = AExtent;
    FFullZoom = AFullZoom;
    FCurrentStep = 0;
    FTimer->SetInterval(FAnimationInterval);
    FTimer->SetEnabled(true);
    return;
  }
  if (AFullZoom)
    FChart->ResetZoom(false);
  else
    FChart->SetViewExtent(AExtent);
  if (IsActive()) Deactivate();
}

void TBasicZoomTool::OnTimer(TObject *) {
  if (FChart == nullptr) { // deactivated from elsewhere meanwhile
    FTimer->SetEnabled(false);
    return;
  }
  ++FCurrentStep;
  // The timer's enabled state doubles as the "more steps to come" flag for the tests below: with 4
  // steps, calls 1 to 3 leave it on and call 4 turns it off.
  FTimer->SetEnabled(FCurrentStep < FAnimationSteps);
  if (!FFullZoom || FTimer->Enabled()) {
    const double t = static_cast<double>(FCurrentStep) / FAnimationSteps;
    TDoubleRect extent;
    for (int i = 0; i < 4; ++i)
      extent.Coord(i) = (1 - t) * FExtentSrc.Coord(i) + t * FExtentDst.Coord(i);
    OrderCorners(extent);
    FChart->SetViewExtent(extent);
  } else {
    // The last step of a full zoom: the next paint computes the full extent itself.
    FChart->ResetZoom(false);
  }
  if (FTimer->Enabled()) return;
  Deactivate();
  FChart = nullptr;
}

} // namespace velloran
