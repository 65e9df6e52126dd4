#include "chart/tools/pan_drag_tool.h"

#include <algorithm>

#include "chart/core/chart.h"

namespace velloran {

TPanDragTool::TPanDragTool(TComponent *AOwner) : TBasicPanTool(AOwner) {}

void TPanDragTool::MouseDown(TPoint APoint) {
  FOrigin = APoint;
  FPrevPoint = APoint;
  FPressed = true;
  if (FMinDragRadius != 0) return;
  Activate();
  Handled();
}

void TPanDragTool::MouseMove(TPoint APoint) {
  if (!IsActive()) {
    // Origin belongs to an earlier drag when the press was not ours (outside the plot area).
    if (!FPressed || WithinMinDragRadius(APoint)) return;
    Activate();
  }
  const TPoint delta = LimitToDirections(FPrevPoint - APoint);
  FPrevPoint = APoint;
  PanBy(delta);
  Handled();
}

void TPanDragTool::MouseUp(TPoint) {
  FPressed = false;
  if (!IsActive()) return;
  Deactivate();
  Handled();
}

void TPanDragTool::Cancel() {
  if (!IsActive()) return;
  MouseMove(FOrigin);
  Deactivate();
  FPressed = false;
}

bool TPanDragTool::WithinMinDragRadius(TPoint APoint) const {
  // Squares of 32-bit differences fit in 64 bits unsigned; the sum is capped before it could
  // overflow.
  constexpr uint64_t cap = 2147483647;
  const uint64_t dx = static_cast<uint64_t>(std::abs(int64_t{FOrigin.X} - APoint.X));
  const uint64_t dy = static_cast<uint64_t>(std::abs(int64_t{FOrigin.Y} - APoint.Y));
  const uint64_t d2 = std::min(std::min(dx * dx, cap) + std::min(dy * dy, cap), cap);
  return d2 < uint64_t{FMinDragRadius} * FMinDragRadius;
}

TPoint TPanDragTool::LimitToDirections(TPoint ADelta) const {
  if (!FDirections.Contains(pdLeft)) ADelta.X = std::max(ADelta.X, 0);
  if (!FDirections.Contains(pdRight)) ADelta.X = std::min(ADelta.X, 0);
  if (!FDirections.Contains(pdUp)) ADelta.Y = std::max(ADelta.Y, 0);
  if (!FDirections.Contains(pdDown)) ADelta.Y = std::min(ADelta.Y, 0);
  return ADelta;
}

} // namespace velloran
