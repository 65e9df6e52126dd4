// platform/custom_control.h
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/cursor.h"
#include "platform/geometry_types.h"
#include "platform/shift_state.h"

namespace velloran {

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// A control that paints itself: a Qt widget that hands its paint, mouse, wheel, key and
// context-menu messages to virtual operations, and draws through its own Canvas() while Paint
// runs. Invalidate only asks for a paint; the toolkit merges requests and paints later.
//
// The background is never erased before a paint (the control paints every pixel itself), and
// the mouse is tracked without a button held, so MouseMove hears every move.
//
// The control is a component as well: its owner (TComponent) and its parent widget are set
// apart, and either may destroy it first.
class TCustomControl : public QWidget, public TComponent {
public:
  explicit TCustomControl(TComponent *AOwner = nullptr);
  ~TCustomControl() override;

  // Valid for drawing only while Paint runs.
  TCanvas *Canvas() const { return FCanvas.get(); }
  // Asks once per paint: while a request is pending, further ones are merged anyway, so they
  // are not passed on (a loader invalidates once per point it adds).
  void Invalidate() {
    if (FPaintRequested) return;
    FPaintRequested = isVisible() && updatesEnabled();
    update();
  }

  TRect ClientRect() const { return TRect(0, 0, width(), height()); }
  int32_t ClientWidth() const { return width(); }
  int32_t ClientHeight() const { return height(); }
  int32_t Left() const { return x(); }
  int32_t Top() const { return y(); }
  int32_t Width() const { return width(); }
  int32_t Height() const { return height(); }
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    setGeometry(ALeft, ATop, AWidth, AHeight);
  }
  void SetWidth(int32_t AValue) { resize(AValue, height()); }
  void SetHeight(int32_t AValue) { resize(width(), AValue); }
  TPoint ScreenToClient(TPoint APoint) const;
  TPoint ClientToScreen(TPoint APoint) const;

  // The background colour; Paint of this class fills the client area with it.
  TColor Color() const { return FColor; }
  virtual void SetColor(TColor AValue);

  TCursor Cursor() const { return FCursor; }
  virtual void SetCursor(TCursor AValue);

  // While captured, every mouse message goes to this control, wherever the pointer is. A press
  // of a button captures the mouse until its release in any case.
  bool MouseCapture() const;
  void SetMouseCapture(bool AValue);

  void SetFocus();
  bool Focused() const { return hasFocus(); }

  TBiDiMode BiDiMode() const { return FBiDiMode; }
  virtual void SetBiDiMode(TBiDiMode AValue);
  bool IsRightToLeft() const { return FBiDiMode != bdLeftToRight; }
  bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
  bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }

protected:
  virtual void Paint();
  // After the size has changed.
  virtual void Resize() {}
  // AShift holds the buttons down after the press, the pressed one included; the second press
  // of a double click also holds ssDouble.
  virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY);
  virtual void MouseMove(TShiftState AShift, int32_t AX, int32_t AY);
  // AShift holds the buttons still down: the released one is not among them.
  virtual void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY);
  // AWheelDelta: 120 per notch, positive when turned away from the user. AMousePos in client
  // coordinates. True: handled; false lets the message go on to the parent.
  virtual bool DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos);
  // A handler that consumes the key sets AKey to 0; any other key goes on to the parent.
  virtual void KeyDown(uint16_t &AKey, TShiftState AShift);
  virtual void KeyUp(uint16_t &AKey, TShiftState AShift);
  // AMousePos in client coordinates, (-1, -1) when asked for from the keyboard. Setting
  // AHandled swallows the request. A request of the mouse comes after the right button's
  // release, where it went up, whatever order the toolkit sends it in.
  virtual void DoContextPopup(TPoint AMousePos, bool &AHandled);

  void paintEvent(QPaintEvent *AEvent) override;
  void resizeEvent(QResizeEvent *AEvent) override;
  void mousePressEvent(QMouseEvent *AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
  void mouseMoveEvent(QMouseEvent *AEvent) override;
  void mouseReleaseEvent(QMouseEvent *AEvent) override;
  void wheelEvent(QWheelEvent *AEvent) override;
  void keyPressEvent(QKeyEvent *AEvent) override;
  void keyReleaseEvent(QKeyEvent *AEvent) override;
  void contextMenuEvent(QContextMenuEvent *AEvent) override;

private:
  void PressButton(QMouseEvent *AEvent, bool ADouble);

  std::unique_ptr<TCanvas> FCanvas;
  TColor FColor = clBtnFace;
  TCursor FCursor = crDefault;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FCaptured = false;
  bool FPaintRequested = false;
  bool FRightButtonDown = false;
  // The mouse asked for the context menu while the right button was down.
  bool FPopupDeferred = false;
};

// The shift state of Qt's modifier flags and mouse buttons (Qt::KeyboardModifiers and
// Qt::MouseButtons as integers).
TShiftState ShiftStateFromQt(int AModifiers, int AButtons);

} // namespace velloran
