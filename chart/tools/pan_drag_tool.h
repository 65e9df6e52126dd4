// chart/tools/pan_drag_tool.h
#pragma once

#include <cstdint>

#include "chart/tools/basic_pan_tool.h"

namespace velloran {

constexpr TPanDirectionSet PanDirectionsAll{pdLeft, pdUp, pdRight, pdDown};

// Pans the view with the pointer while the button is down: the picture follows the pointer.
class TPanDragTool : public TBasicPanTool {
public:
  explicit TPanDragTool(TComponent *AOwner = nullptr);

  // The directions in which the view may move.
  TPanDirectionSet Directions() const { return FDirections; }
  void SetDirections(TPanDirectionSet AValue) { FDirections = AValue; }
  // Pixels the pointer must move with the button down before panning starts.
  uint32_t MinDragRadius() const { return FMinDragRadius; }
  void SetMinDragRadius(uint32_t AValue) { FMinDragRadius = AValue; }

  // Pans back to where the drag started.
  void Cancel() override;
  void MouseDown(TPoint APoint) override;
  void MouseMove(TPoint APoint) override;
  void MouseUp(TPoint APoint) override;

private:
  bool WithinMinDragRadius(TPoint APoint) const;
  TPoint LimitToDirections(TPoint ADelta) const;

  TPanDirectionSet FDirections = PanDirectionsAll;
  uint32_t FMinDragRadius = 0;
  TPoint FOrigin;
  TPoint FPrevPoint;
  // A press reached the tool and its release has not yet.
  bool FPressed = false;
};

} // namespace velloran
