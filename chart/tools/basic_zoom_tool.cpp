/*
 * Zooms a chart to a target extent, either at once or through a timer that interpolates between
 * the current view and the target. DoZoom records both extents and starts the timer; each tick of
 * OnTimer advances the step counter and sets the next view. The tool is activated for the run,
 * which keeps FChart bound between events, and the last tick deactivates it and lets the chart go.
 */
#include "chart/tools/basic_zoom_tool.h"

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

TDoubleRect TBasicZoomTool::StepExtent() const {
  // OnTimer calls this only while the step is below FAnimationSteps, so the divisor is not zero.
  // With 4 steps, step 1 gives t = 0.25, and an edge moving from 0 to 100 stands at 25.
  const double t = static_cast<double>(FCurrentStep) / FAnimationSteps;
  TDoubleRect extent;
  for (int i = 0; i < 4; ++i)
    extent.Coord(i) = (1 - t) * FExtentSrc.Coord(i) + t * FExtentDst.Coord(i);
  OrderCorners(extent);
  return extent;
}

void TBasicZoomTool::OnTimer(TObject *) {
  if (FChart == nullptr) { // idle meanwhile: deactivated from elsewhere, or the chart is gone
    FTimer->SetEnabled(false);
    return;
  }
  ++FCurrentStep;
  // AnimationSteps may have been lowered meanwhile (even to 0): that ends the animation too.
  const bool last = FCurrentStep >= FAnimationSteps;
  FTimer->SetEnabled(!last);
  if (last && FFullZoom) {
    // The next paint computes the full extent itself.
    FChart->ResetZoom(false);
  } else if (last) {
    FChart->SetViewExtent(FExtentDst);
  } else {
    FChart->SetViewExtent(StepExtent());
  }
  if (!last) return;
  Deactivate();
  FChart = nullptr;
}

} // namespace velloran
