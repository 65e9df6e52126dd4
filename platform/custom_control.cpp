/*
 * Translates Qt's widget events into the control's own virtual operations, which do nothing by
 * default except Paint, which fills the background. Each event handler converts buttons, modifiers
 * and positions, then calls the operation inside ReportErrors. Wheel, key and context-menu
 * operations answer whether they consumed the message, and that decides whether Qt passes it on to
 * the parent. Right-button presses, releases and context-menu requests share two flags, through
 * which a request made during a press waits for the release.
 */
#include "platform/custom_control.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/application.h"
#include "platform/key_codes.h"

namespace velloran {

namespace {

// False for a button without a counterpart; AResult is then left unset, and the callers drop the
// event.
bool ButtonFromQt(Qt::MouseButton AButton, TMouseButton &AResult) {
  switch (AButton) {
  case Qt::LeftButton:
    AResult = mbLeft;
    return true;
  case Qt::RightButton:
    AResult = mbRight;
    return true;
  case Qt::MiddleButton:
    AResult = mbMiddle;
    return true;
  case Qt::XButton1:
    AResult = mbExtra1;
    return true;
  case Qt::XButton2:
    AResult = mbExtra2;
    return true;
  default:
    return false;
  }
}

Qt::CursorShape CursorShape(TCursor ACursor) {
  switch (ACursor) {
  case crNone:
    return Qt::BlankCursor;
  case crCross:
    return Qt::CrossCursor;
  case crIBeam:
    return Qt::IBeamCursor;
  case crSizeNESW:
    return Qt::SizeBDiagCursor;
  case crSizeNS:
    return Qt::SizeVerCursor;
  case crSizeNWSE:
    return Qt::SizeFDiagCursor;
  case crSizeWE:
    return Qt::SizeHorCursor;
  case crUpArrow:
    return Qt::UpArrowCursor;
  case crHourGlass:
  case crSQLWait:
    return Qt::WaitCursor;
  case crDrag:
  case crMultiDrag:
    return Qt::DragCopyCursor;
  case crNoDrop:
  case crNo:
    return Qt::ForbiddenCursor;
  case crHSplit:
    return Qt::SplitHCursor;
  case crVSplit:
    return Qt::SplitVCursor;
  case crAppStart:
    return Qt::BusyCursor;
  case crHelp:
    return Qt::WhatsThisCursor;
  case crHandPoint:
    return Qt::PointingHandCursor;
  case crSizeAll:
    return Qt::SizeAllCursor;
  // Values not listed above show the arrow. crDefault doesn't get this far, as SetCursor handles
  // it.
  default:
    return Qt::ArrowCursor;
  }
}

TShiftState KeyShiftState(const QKeyEvent *AEvent) {
  // A key event carries no mouse buttons, so they are taken from the application's current state.
  return ShiftStateFromQt(static_cast<int>(AEvent->modifiers()),
                          static_cast<int>(QGuiApplication::mouseButtons()));
}

// Ends the canvas's part in a paint however Paint ends.
class TPaintingScope {
public:
  TPaintingScope(TCanvas &ACanvas, QPainter &APainter) : FCanvas(ACanvas) {
    FCanvas.BeginPainting(&APainter);
  }
  ~TPaintingScope() { FCanvas.EndPainting(); }
  TPaintingScope(const TPaintingScope &) = delete;
  TPaintingScope &operator=(const TPaintingScope &) = delete;

private:
  TCanvas &FCanvas;
};

} // namespace

// ssDouble can't be told from the flags; PressButton adds it.
TShiftState ShiftStateFromQt(int AModifiers, int AButtons) {
  TShiftState result;
  if (AModifiers & Qt::ShiftModifier) result.Include(ssShift);
  if (AModifiers & Qt::ControlModifier) result.Include(ssCtrl);
  if (AModifiers & Qt::AltModifier) result.Include(ssAlt);
  if (AModifiers & Qt::MetaModifier) result.Include(ssMeta);
  if (AButtons & Qt::LeftButton) result.Include(ssLeft);
  if (AButtons & Qt::RightButton) result.Include(ssRight);
  if (AButtons & Qt::MiddleButton) result.Include(ssMiddle);
  if (AButtons & Qt::XButton1) result.Include(ssExtra1);
  if (AButtons & Qt::XButton2) result.Include(ssExtra2);
  return result;
}

TCustomControl::TCustomControl(TComponent *AOwner)
    : TComponent(AOwner), FCanvas(std::make_unique<TCanvas>()) {
  FCanvas->SetDevice(this);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // A click gives the control the focus, the Tab key does not.
  setFocusPolicy(Qt::ClickFocus);
}

TCustomControl::~TCustomControl() = default;

TPoint TCustomControl::ScreenToClient(TPoint APoint) const {
  const QPoint p = mapFromGlobal(QPoint(APoint.X, APoint.Y));
  return {p.x(), p.y()};
}

TPoint TCustomControl::ClientToScreen(TPoint APoint) const {
  const QPoint p = mapToGlobal(QPoint(APoint.X, APoint.Y));
  return {p.x(), p.y()};
}

void TCustomControl::SetColor(TColor AValue) {
  if (FColor == AValue) return;
  FColor = AValue;
  Invalidate();
}

void TCustomControl::SetCursor(TCursor AValue) {
  FCursor = AValue;
  // Unsetting is not the same as setting an arrow: the widget then shows its parent's cursor.
  if (AValue == crDefault)
    unsetCursor();
  else
    setCursor(QCursor(CursorShape(AValue)));
}

// The flag counts as well as the real grab, so a control that asked for the capture while hidden
// reports it too.
bool TCustomControl::MouseCapture() const { return FCaptured || mouseGrabber() == this; }

void TCustomControl::SetMouseCapture(bool AValue) {
  FCaptured = AValue;
  if (AValue) {
    // Qt can grab the mouse only for a visible widget.
    if (isVisible()) grabMouse();
    return;
  }
  // Only its own grab is released; one held by another widget stays.
  if (mouseGrabber() == this) releaseMouse();
}

void TCustomControl::SetFocus() { setFocus(Qt::OtherFocusReason); }

void TCustomControl::SetBiDiMode(TBiDiMode AValue) {
  if (FBiDiMode == AValue) return;
  FBiDiMode = AValue;
  Invalidate();
}

void TCustomControl::Paint() {
  // FillRect depends on the brush, which an earlier paint may have left in another style. The
  // brush keeps these settings afterwards, so an override that calls this first starts with a
  // solid brush in the background colour.
  FCanvas->Brush()->SetStyle(bsSolid);
  FCanvas->Brush()->SetColor(FColor);
  FCanvas->FillRect(ClientRect());
}

void TCustomControl::MouseDown(TMouseButton, TShiftState, int32_t, int32_t) {}
void TCustomControl::MouseMove(TShiftState, int32_t, int32_t) {}
void TCustomControl::MouseUp(TMouseButton, TShiftState, int32_t, int32_t) {}
bool TCustomControl::DoMouseWheel(TShiftState, int32_t, TPoint) { return false; }
void TCustomControl::KeyDown(uint16_t &, TShiftState) {}
void TCustomControl::KeyUp(uint16_t &, TShiftState) {}
void TCustomControl::DoContextPopup(TPoint, bool &) {}

void TCustomControl::paintEvent(QPaintEvent *) {
  // Cleared before Paint, not after, so that an Invalidate from within Paint is passed on to Qt
  // instead of being taken for a request still pending.
  FPaintRequested = false;
  ReportErrors([this] {
    QPainter painter(this);
    // Declared after the painter and so destroyed before it: EndPainting runs while the painter
    // still exists, even if Paint throws.
    TPaintingScope scope(*FCanvas, painter);
    Paint();
  });
}

void TCustomControl::resizeEvent(QResizeEvent *) {
  ReportErrors([this] { Resize(); });
}

void TCustomControl::PressButton(QMouseEvent *AEvent, bool ADouble) {
  TMouseButton button;
  if (!ButtonFromQt(AEvent->button(), button)) return;
  TShiftState shift =
      ShiftStateFromQt(static_cast<int>(AEvent->modifiers()), static_cast<int>(AEvent->buttons()));
  if (ADouble) shift.Include(ssDouble);
  const QPoint p = AEvent->position().toPoint();
  // Set before MouseDown runs, so that a menu request arriving during the handler is already held.
  // A new press also drops a request left over from an earlier one.
  if (AEvent->button() == Qt::RightButton) {
    FRightButtonDown = true;
    FPopupDeferred = false;
  }
  ReportErrors([&] { MouseDown(button, shift, p.x(), p.y()); });
}

void TCustomControl::mousePressEvent(QMouseEvent *AEvent) { PressButton(AEvent, false); }

// Qt sends this in place of the second press. Forwarding it gives a double click two MouseDown
// calls, the second with ssDouble.
void TCustomControl::mouseDoubleClickEvent(QMouseEvent *AEvent) { PressButton(AEvent, true); }

void TCustomControl::mouseMoveEvent(QMouseEvent *AEvent) {
  const QPoint p = AEvent->position().toPoint();
  const TShiftState shift =
      ShiftStateFromQt(static_cast<int>(AEvent->modifiers()), static_cast<int>(AEvent->buttons()));
  ReportErrors([&] { MouseMove(shift, p.x(), p.y()); });
}

void TCustomControl::mouseReleaseEvent(QMouseEvent *AEvent) {
  TMouseButton button;
  if (!ButtonFromQt(AEvent->button(), button)) return;
  const QPoint p = AEvent->position().toPoint();
  const TShiftState shift =
      ShiftStateFromQt(static_cast<int>(AEvent->modifiers()), static_cast<int>(AEvent->buttons()));
  // MouseUp comes before the held menu request, so the handler sees the end of a drag before
  // DoContextPopup is asked.
  ReportErrors([&] { MouseUp(button, shift, p.x(), p.y()); });
  if (AEvent->button() != Qt::RightButton) return;
  // Has to be cleared before the request is sent below, or contextMenuEvent would hold that one as
  // well.
  FRightButtonDown = false;
  if (!FPopupDeferred) return;
  FPopupDeferred = false;
  // Asked again where the button went up; unhandled, it goes on to the parent as Qt's would.
  QContextMenuEvent request(QContextMenuEvent::Mouse, p, AEvent->globalPosition().toPoint(),
                            AEvent->modifiers());
  QCoreApplication::sendEvent(this, &request);
}

void TCustomControl::wheelEvent(QWheelEvent *AEvent) {
  const int delta = AEvent->angleDelta().y();
  const QPoint p = AEvent->position().toPoint();
  const TShiftState shift =
      ShiftStateFromQt(static_cast<int>(AEvent->modifiers()), static_cast<int>(AEvent->buttons()));
  bool handled = false;
  // A purely horizontal scroll has a vertical delta of 0; it skips the handler and goes on to the
  // parent.
  if (delta != 0) ReportErrors([&] { handled = DoMouseWheel(shift, delta, {p.x(), p.y()}); });
  if (handled)
    AEvent->accept();
  else
    AEvent->ignore();
}

void TCustomControl::keyPressEvent(QKeyEvent *AEvent) {
  const uint16_t code = KeyCodeFromQtKey(AEvent->key(), AEvent->modifiers() & Qt::KeypadModifier);
  // The handler gets a copy it may change, while code still tells whether the key was known. Only
  // 0 counts as consumed: a handler that swaps the key for another value still leaves the event to
  // QWidget, which lets it go on to the parent.
  uint16_t key = code;
  if (code != VK_UNKNOWN) ReportErrors([&] { KeyDown(key, KeyShiftState(AEvent)); });
  if (code != VK_UNKNOWN && key == 0)
    AEvent->accept();
  else
    QWidget::keyPressEvent(AEvent);
}

void TCustomControl::keyReleaseEvent(QKeyEvent *AEvent) {
  const uint16_t code = KeyCodeFromQtKey(AEvent->key(), AEvent->modifiers() & Qt::KeypadModifier);
  uint16_t key = code;
  // A release is judged by itself: consuming the press in KeyDown does not consume the release.
  if (code != VK_UNKNOWN) ReportErrors([&] { KeyUp(key, KeyShiftState(AEvent)); });
  if (code != VK_UNKNOWN && key == 0)
    AEvent->accept();
  else
    QWidget::keyReleaseEvent(AEvent);
}

void TCustomControl::contextMenuEvent(QContextMenuEvent *AEvent) {
  const bool fromKeyboard = AEvent->reason() == QContextMenuEvent::Keyboard;
  // Qt on X11 asks right after the right button's press. The request is held until the
  // release, so that what the press starts (a drag) may still swallow it.
  if (!fromKeyboard && FRightButtonDown) {
    FPopupDeferred = true;
    // Accepted although nothing has been shown yet, so that the parent doesn't open its own menu
    // during the press.
    AEvent->accept();
    return;
  }
  const TPoint pos = fromKeyboard ? TPoint{-1, -1} : TPoint{AEvent->pos().x(), AEvent->pos().y()};
  bool handled = false;
  ReportErrors([&] { DoContextPopup(pos, handled); });
  if (handled)
    AEvent->accept();
  else
    AEvent->ignore();
}

} // namespace velloran
