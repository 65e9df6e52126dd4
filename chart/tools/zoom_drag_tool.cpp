#include "chart/tools/zoom_drag_tool.h"

#include <cstdint>

#include "chart/core/chart.h"
#include "chart/draw/drawer.h"
#include "chart/draw/geometry.h"
#include "chart/draw/numeric_helpers.h"
#include "platform/scope_guard.h"

namespace velloran {

TZoomDragTool::TZoomDragTool(TComponent *AOwner)
    : TBasicZoomTool(AOwner), FBrush(std::make_unique<TClearBrush>()),
      FFrame(std::make_unique<TChartPen>()) {}

TZoomDragTool::~TZoomDragTool() = default;

void TZoomDragTool::SetBrush(const TClearBrush &AValue) { FBrush->Assign(AValue); }

void TZoomDragTool::SetFrame(const TChartPen &AValue) { FFrame->Assign(AValue); }

void TZoomDragTool::MouseDown(TPoint APoint) {
  if (!FChart->AllowZoom()) return;
  Activate();
  FSelectionRect = TRect(APoint, APoint);
  Handled();
}

void TZoomDragTool::MouseMove(TPoint APoint) {
  if (!IsActive()) return;
  SetSelectionRect(TRect(FSelectionRect.TopLeft(), APoint));
  Handled();
}

// The canvas draws only inside a paint, so the rectangle moves with the next paint in both
// drawing modes (in XOR mode it is drawn inverted there).
void TZoomDragTool::SetSelectionRect(const TRect &AValue) {
  if (AValue == FSelectionRect || !IsActive() || IsAnimating()) return;
  FSelectionRect = AValue;
  FChart->ElementChanged(this);
}

void TZoomDragTool::MouseUp(TPoint) {
  if (!IsActive()) return;
  // The next paint no longer shows the rectangle, whether the view changes or not (a click
  // that restores nothing, a view outside ExtentSizeLimit).
  FChart->ElementChanged(this);
  // A failing full-extent computation must not leave the drag running without a button.
  UndoOnFailure([this] { FinishDrag(); },
                [this] {
                  if (IsActive()) Deactivate();
                });
}

void TZoomDragTool::FinishDrag() {
  const TRestoreExtentOn gesture = Gesture();
  if (Restores(gesture)) {
    FLastZoomGesture = zreDifferentDrag;
    DoZoom(FChart->ComputeFullExtent(), true);
    Handled();
    return;
  }
  if (gesture == zreClick) {
    Deactivate();
    return;
  }
  FLastZoomGesture = gesture;
  DoZoom(CalculateNewExtent(), false);
  Handled();
}

void TZoomDragTool::Cancel() {
  if (!IsActive()) return;
  FChart->ElementChanged(this);
  Deactivate();
  Handled();
}

TRestoreExtentOn TZoomDragTool::Gesture() const {
  const int64_t dx = int64_t{FSelectionRect.Right} - FSelectionRect.Left;
  const int64_t dy = int64_t{FSelectionRect.Bottom} - FSelectionRect.Top;
  if (dx == 0 || dy == 0) return zreClick;
  if (dx < 0) return dy < 0 ? zreDragTopLeft : zreDragBottomLeft;
  return dy < 0 ? zreDragTopRight : zreDragBottomRight;
}

bool TZoomDragTool::Restores(TRestoreExtentOn AGesture) const {
  if (FRestoreExtentOn.Contains(AGesture)) return true;
  // A drag in another direction than the previous zoom's.
  return FRestoreExtentOn.Contains(zreDifferentDrag) && AGesture != zreClick &&
         FLastZoomGesture != AGesture && FLastZoomGesture != zreDifferentDrag;
}

TDoubleRect TZoomDragTool::CalculateNewExtent() const {
  TDoubleRect extent{FChart->PixelToGraph(FSelectionRect.TopLeft()),
                     FChart->PixelToGraph(FSelectionRect.BottomRight())};
  OrderCorners(extent);
  switch (FRatioLimit) {
  case zrlNone:
    break;
  case zrlProportional: {
    // Widen the selection in one direction until it has the ratio of the current view.
    const double dx = extent.B.X - extent.A.X;
    const double dy = extent.B.Y - extent.A.Y;
    const TDoubleRect &view = FChart->ViewExtent();
    const double c = (view.B.X - view.A.X) * dy;
    if (c == 0) break;
    const double r = (view.B.Y - view.A.Y) * dx / c;
    if (r == 0) break;
    if (r > 1)
      WidenRange(extent.A.Y, extent.B.Y, (r - 1) / 2);
    else
      WidenRange(extent.A.X, extent.B.X, (1 / r - 1) / 2);
    break;
  }
  case zrlFixedX: {
    const TDoubleRect full = FChart->ComputeFullExtent();
    extent.A.X = full.A.X;
    extent.B.X = full.B.X;
    break;
  }
  case zrlFixedY: {
    const TDoubleRect full = FChart->ComputeFullExtent();
    extent.A.Y = full.A.Y;
    extent.B.Y = full.B.Y;
    break;
  }
  }
  return extent;
}

TRect TZoomDragTool::ShownRect() const {
  if (!FAdjustSelection || FRatioLimit == zrlNone) return FSelectionRect;
  const TDoubleRect extent = CalculateNewExtent();
  return TRect(FChart->GraphToPixel(extent.A), FChart->GraphToPixel(extent.B));
}

void TZoomDragTool::Draw(TChart &AChart, IChartDrawer &ADrawer) {
  if (FChart != &AChart || !IsActive() || IsAnimating()) return;
  TBasicZoomTool::Draw(AChart, ADrawer);
  const bool xorMode = EffectiveDrawingMode() == tdmXor;
  if (!xorMode) ADrawer.SetTransparency(Transparency());
  ADrawer.SetXorMode(xorMode);
  if (FFrame->Visible())
    ADrawer.SetPen(FFrame.get());
  else
    ADrawer.SetPenStyleColor(psClear, ChartColorNone);
  ADrawer.SetBrush(*FBrush);
  ADrawer.Rectangle(ShownRect());
  ADrawer.SetXorMode(false);
  ADrawer.SetTransparency(0);
}

} // namespace velloran
