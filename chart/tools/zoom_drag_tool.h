// chart/tools/zoom_drag_tool.h
#pragma once

#include <memory>

#include "chart/element/chart_brush.h"
#include "chart/element/chart_pen.h"
#include "chart/tools/basic_zoom_tool.h"
#include "platform/enum_set.h"

namespace velloran {

// The shape of a drag, by the direction from the press to the release point. A drag without
// width or height is a click.
enum TRestoreExtentOn {
  zreDragTopLeft,
  zreDragTopRight,
  zreDragBottomLeft,
  zreDragBottomRight,
  zreClick,
  zreDifferentDrag
};
using TRestoreExtentOnSet = TEnumSet<TRestoreExtentOn>;

enum TZoomRatioLimit { zrlNone, zrlProportional, zrlFixedX, zrlFixedY };

// Zooms into the rectangle dragged with the mouse. The gestures in RestoreExtentOn return to
// the full extent instead; a click that restores nothing leaves the event to others.
class TZoomDragTool : public TBasicZoomTool {
public:
  explicit TZoomDragTool(TComponent *AOwner = nullptr);
  ~TZoomDragTool() override;

  // With a ratio limit, the rectangle shown while dragging is the limited one.
  bool AdjustSelection() const { return FAdjustSelection; }
  void SetAdjustSelection(bool AValue) { FAdjustSelection = AValue; }
  // Fill and outline of the selection rectangle; the setters copy.
  TClearBrush &Brush() const { return *FBrush; }
  void SetBrush(const TClearBrush &AValue);
  TChartPen &Frame() const { return *FFrame; }
  void SetFrame(const TChartPen &AValue);
  TZoomRatioLimit RatioLimit() const { return FRatioLimit; }
  void SetRatioLimit(TZoomRatioLimit AValue) { FRatioLimit = AValue; }
  // RatioLimit = zrlProportional; false sets zrlNone.
  bool Proportional() const { return FRatioLimit == zrlProportional; }
  void SetProportional(bool AValue) { FRatioLimit = AValue ? zrlProportional : zrlNone; }
  TRestoreExtentOnSet RestoreExtentOn() const { return FRestoreExtentOn; }
  void SetRestoreExtentOn(TRestoreExtentOnSet AValue) { FRestoreExtentOn = AValue; }

  // Client coordinates: Left and Top where the drag started, Right and Bottom at the pointer.
  const TRect &SelectionRect() const { return FSelectionRect; }
  // The direction of the last zoom; zreDifferentDrag before the first one and after a restore.
  TRestoreExtentOn LastZoomGesture() const { return FLastZoomGesture; }

  // Abandons the drag, leaving the view as it is.
  void Cancel() override;
  void MouseDown(TPoint APoint) override;
  void MouseMove(TPoint APoint) override;
  void MouseUp(TPoint APoint) override;
  // The selection rectangle while a drag on AChart is in progress.
  void Draw(TChart &AChart, IChartDrawer &ADrawer) override;

private:
  void SetSelectionRect(const TRect &AValue);
  // The release: restore, zoom, or (a click that restores nothing) just end the drag.
  void FinishDrag();
  // SelectionRect, or with AdjustSelection and a ratio limit, the limited extent in pixels.
  TRect ShownRect() const;
  // The graph rectangle of SelectionRect, corners ordered, under RatioLimit.
  TDoubleRect CalculateNewExtent() const;
  TRestoreExtentOn Gesture() const;
  bool Restores(TRestoreExtentOn AGesture) const;

  bool FAdjustSelection = true;
  std::unique_ptr<TClearBrush> FBrush;
  std::unique_ptr<TChartPen> FFrame;
  TZoomRatioLimit FRatioLimit = zrlNone;
  TRestoreExtentOnSet FRestoreExtentOn{zreDragTopLeft, zreDragTopRight, zreDragBottomLeft,
                                       zreClick};
  TRect FSelectionRect;
  TRestoreExtentOn FLastZoomGesture = zreDifferentDrag;
};

} // namespace velloran
