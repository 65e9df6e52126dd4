// chart/tools/basic_zoom_tool.h
#pragma once

#include <cstdint>
#include <memory>

#include "chart/data/chart_types.h"
#include "chart/tools/chart_tool.h"

namespace velloran {

class TTimer;

// A tool that zooms, either at once or animated in AnimationSteps steps, one every
// AnimationInterval milliseconds. The tool stays active while the animation runs.
class TBasicZoomTool : public TChartTool {
public:
  explicit TBasicZoomTool(TComponent *AOwner = nullptr);
  ~TBasicZoomTool() override;

  uint32_t AnimationInterval() const { return FAnimationInterval; }
  void SetAnimationInterval(uint32_t AValue) { FAnimationInterval = AValue; }
  uint32_t AnimationSteps() const { return FAnimationSteps; }
  void SetAnimationSteps(uint32_t AValue) { FAnimationSteps = AValue; }

  // Also stops a running animation.
  void Deactivate() override;

protected:
  // Zooms Chart to AExtent; AFullZoom leaves the zoom instead (the full extent is recomputed
  // by the next paint), which the last step of an animation does too.
  void DoZoom(const TDoubleRect &AExtent, bool AFullZoom);
  bool IsAnimating() const;

private:
  void OnTimer(TObject *ASender);
  // The view between source and target at the current step, corners ordered.
  TDoubleRect StepExtent() const;

  uint32_t FAnimationInterval = 0;
  uint32_t FAnimationSteps = 0;
  std::unique_ptr<TTimer> FTimer;
  TDoubleRect FExtentSrc;
  TDoubleRect FExtentDst;
  bool FFullZoom = false;
  uint32_t FCurrentStep = 0;
};

} // namespace velloran
