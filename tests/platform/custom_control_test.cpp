/*
 * Sends Qt input to a TCustomControl and checks which virtual handlers run, in what order and with
 * what arguments. RecordingControl overrides the handlers and writes the input messages as text
 * into log, so a test sends its events and then compares the whole log. The fixture shows a 40 by
 * 30 control and empties the log before the test body runs, and flags on the control choose what
 * its handlers answer. Further tests cover painting, cursor, focus, text direction, coordinates
 * and destruction by either owner or parent.
 */
#include "platform/custom_control.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/key_codes.h"

namespace velloran {
namespace {

// Writes down every message it receives.
class RecordingControl : public TCustomControl {
public:
  using TCustomControl::TCustomControl;

  std::vector<std::string> log;
  // Handed back by DoContextPopup as AHandled; true makes the control accept the context menu
  // event.
  bool swallowPopup = false;
  // Result of DoMouseWheel; with false the handler still runs and logs, but the event stays
  // unaccepted.
  bool handleWheel = true;
  // When true, the key handlers set the key to 0, which tells the control that the key was used
  // and the event is to be accepted.
  bool consumeKeys = true;
  int paints = 0;
  int resizes = 0;
  TSize paintSize;

protected:
  // Joins the names of the states in the set with "+", so Shift and Left give "[Shift+Left]" and
  // an empty set gives "[]".
  static std::string Shift(TShiftState AShift) {
    // Indexed by enumerator value, so the order has to match TShiftStateEnum, with ssDouble last.
    static const char *names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
    std::string s;
    for (int i = 0; i <= ssDouble; ++i)
      if (AShift.Contains(TShiftStateEnum(i))) s += std::string(s.empty() ? "" : "+") + names[i];
    return "[" + s + "]";
  }
  void Paint() override {
    ++paints;
    paintSize = {Canvas()->Width(), Canvas()->Height()};
    // The fill has to come first: it covers the whole client area and would hide the line.
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(ClientRect());
    Canvas()->Pen()->SetColor(clBlue);
    Canvas()->Line(0, 2, 10, 2);
  }
  void Resize() override { ++resizes; }
  void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override {
    log.push_back("down " + std::to_string(AButton) + " " + Shift(AShift) + " " +
                  std::to_string(AX) + "," + std::to_string(AY));
  }
  void MouseMove(TShiftState AShift, int32_t AX, int32_t AY) override {
    log.push_back("move " + Shift(AShift) + " " + std::to_string(AX) + "," + std::to_string(AY));
  }
  void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override {
    log.push_back("up " + std::to_string(AButton) + " " + Shift(AShift) + " " + std::to_string(AX) +
                  "," + std::to_string(AY));
  }
  bool DoMouseWheel(TShiftState AShift, int32_t ADelta, TPoint APos) override {
    log.push_back("wheel " + Shift(AShift) + " " + std::to_string(ADelta) + " " +
                  std::to_string(APos.X) + "," + std::to_string(APos.Y));
    return handleWheel;
  }
  void KeyDown(uint16_t &AKey, TShiftState AShift) override {
    log.push_back("keydown " + std::to_string(AKey) + " " + Shift(AShift));
    if (consumeKeys) AKey = 0;
  }
  void KeyUp(uint16_t &AKey, TShiftState AShift) override {
    log.push_back("keyup " + std::to_string(AKey) + " " + Shift(AShift));
    if (consumeKeys) AKey = 0;
  }
  void DoContextPopup(TPoint APos, bool &AHandled) override {
    log.push_back("popup " + std::to_string(APos.X) + "," + std::to_string(APos.Y));
    AHandled = swallowPopup;
  }
};

class CustomControlTest : public ::testing::Test {
protected:
  void SetUp() override {
    control.resize(40, 30);
    control.show();
    // A failure here is fatal to the set-up, and googletest then skips the test body.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    // Showing the window may already have delivered messages, which would spoil the exact
    // comparisons. The counters paints and resizes are not reset, so tests ask for at least one
    // rather than an exact number.
    control.log.clear();
  }
  RecordingControl control;
};

TEST_F(CustomControlTest, PaintDrawsThroughTheCanvas) {
  // grab() renders the widget into a pixmap and so runs Paint at once, without waiting for a
  // screen update.
  const QImage image = control.grab().toImage();
  EXPECT_GE(control.paints, 1);
  EXPECT_EQ(control.paintSize, (TSize{40, 30}));
  EXPECT_EQ(image.pixelColor(5, 10), QColor(255, 0, 0));
  // Drawn from x = 0 to x = 10 on row 2, the line has its last pixel at x = 9.
  EXPECT_EQ(image.pixelColor(9, 2), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(10, 2), QColor(255, 0, 0)); // the line leaves out its end
  EXPECT_FALSE(control.Canvas()->Painting());
  // Drawing needs a paint in progress; outside one the canvas raises instead of ignoring the call.
  EXPECT_THROW(control.Canvas()->Line(0, 0, 5, 5), Exception);
  EXPECT_EQ(control.Canvas()->Width(), 40); // the size is known outside a paint too
}

TEST_F(CustomControlTest, TheBaseClassPaintsItsColour) {
  // A plain instance is needed because RecordingControl replaces the base class's Paint.
  TCustomControl plain;
  plain.resize(10, 10);
  EXPECT_EQ(plain.Color(), clBtnFace);
  plain.SetColor(clTeal);
  EXPECT_EQ(plain.grab().toImage().pixelColor(5, 5), QColor(0, 128, 128));
  // With this attribute Qt does not erase the background before a paint, so Paint has to cover the
  // whole area itself.
  EXPECT_TRUE(plain.testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_EQ(plain.ClientRect(), TRect(0, 0, 10, 10));
}

TEST_F(CustomControlTest, MouseMessagesCarryButtonAndShiftState) {
  // The shift state lists the buttons held after the event. A press therefore includes its own
  // button, "down 0 [Shift+Left]", and the release no longer does, "up 0 [Shift]". Button 0 is the
  // left one and 1 the right one.
  QTest::mousePress(&control, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
  QTest::mouseRelease(&control, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 8));
  QTest::mousePress(&control, Qt::RightButton, Qt::ControlModifier, QPoint(1, 2));
  QTest::mouseRelease(&control, Qt::RightButton, Qt::NoModifier, QPoint(1, 2));
  QTest::mouseMove(&control, QPoint(12, 13));
  const std::vector<std::string> expected = {"down 0 [Shift+Left] 5,6", "up 0 [Shift] 7,8",
                                             "down 1 [Ctrl+Right] 1,2", "up 1 [] 1,2",
                                             "move [] 12,13"};
  EXPECT_EQ(control.log, expected);
}

TEST_F(CustomControlTest, TheSecondPressOfADoubleClickIsMarked) {
  // The messages of a double click as the window system sends them.
  const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                   QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
  // Qt sends MouseButtonDblClick in place of the second press, so the control has to turn it into
  // a MouseDown too, or that press would be missing before its release.
  for (QEvent::Type type : sequence) {
    const bool down = type != QEvent::MouseButtonRelease;
    // The first button is the one that changed; the next argument holds those still down, hence
    // none for a release.
    QMouseEvent e(type, QPointF(3, 4), control.mapToGlobal(QPointF(3, 4)), Qt::LeftButton,
                  down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the event can live on the stack and the log is complete
    // after the loop.
    QCoreApplication::sendEvent(&control, &e);
  }
  const std::vector<std::string> expected = {"down 0 [Left] 3,4", "up 0 [] 3,4",
                                             "down 0 [Left+Double] 3,4", "up 0 [] 3,4"};
  EXPECT_EQ(control.log, expected);
}

TEST_F(CustomControlTest, WheelDeltaIsSigned) {
  for (int delta : {120, -240}) {
    QWheelEvent wheel(QPointF(4, 5), control.mapToGlobal(QPointF(4, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::AltModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&control, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
  }
  control.handleWheel = false;
  QWheelEvent wheel(QPointF(4, 5), control.mapToGlobal(QPointF(4, 5)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&control, &wheel);
  EXPECT_FALSE(wheel.isAccepted()); // goes on to the parent
  const std::vector<std::string> expected = {"wheel [Alt] 120 4,5", "wheel [Alt] -240 4,5",
                                             "wheel [] 120 4,5"};
  EXPECT_EQ(control.log, expected);
}

TEST_F(CustomControlTest, KeysArriveAsKeyCodes) {
  // Sends one key event and returns whether it was accepted, which shows if the handler consumed
  // the key.
  const auto send = [&](QEvent::Type AType, int AKey, Qt::KeyboardModifiers AModifiers) {
    QKeyEvent e(AType, AKey, AModifiers);
    QCoreApplication::sendEvent(&control, &e);
    return e.isAccepted();
  };
  EXPECT_TRUE(send(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  EXPECT_TRUE(send(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
  send(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  send(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
  // The keypad plus arrives as 107, and the keypad modifier adds nothing to the shift state.
  send(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier);
  send(QEvent::KeyPress, Qt::Key_Backslash, Qt::NoModifier); // no code: not offered
  const std::vector<std::string> expected = {"keydown 27 []", "keyup 27 []", "keydown 65 [Ctrl]",
                                             "keydown 37 [Shift]", "keydown 107 []"};
  EXPECT_EQ(control.log, expected);

  control.consumeKeys = false;
  EXPECT_FALSE(send(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier)); // goes on to the parent
  EXPECT_EQ(control.log.back(), "keydown 113 []");
}

TEST_F(CustomControlTest, AContextMenuRequestMayBeSwallowed) {
  // swallowPopup is still false here: the handler is asked, but the event stays unaccepted.
  QContextMenuEvent byMouse(QContextMenuEvent::Mouse, QPoint(9, 8),
                            control.mapToGlobal(QPoint(9, 8)));
  QCoreApplication::sendEvent(&control, &byMouse);
  EXPECT_FALSE(byMouse.isAccepted());
  control.swallowPopup = true;
  // A request from the keyboard has no mouse position, so the handler gets -1,-1 and not the
  // event's 20,15.
  QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(20, 15),
                          control.mapToGlobal(QPoint(20, 15)));
  QCoreApplication::sendEvent(&control, &byKey);
  EXPECT_TRUE(byKey.isAccepted());
  EXPECT_EQ(control.log, (std::vector<std::string>{"popup 9,8", "popup -1,-1"}));
}

TEST_F(CustomControlTest, TheMouseAsksForTheContextMenuAfterTheRightButtonsRelease) {
  // Through the window, as Qt delivers a user's input: on X11 and offscreen Qt asks for the
  // context menu right after the press, before the drag ends.
  QWindow *window = control.windowHandle();
  QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
  QTest::mouseMove(window, QPoint(15, 16));
  QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, QPoint(15, 16));
  // A request from the keyboard, and one while the left button is down, come when they come.
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
  QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(20, 15),
                          control.mapToGlobal(QPoint(20, 15)));
  QCoreApplication::sendEvent(&control, &byKey);
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
  // A move comes before each press because the pointer has jumped to a new place. The right
  // button's popup follows its "up" and carries the release point 15,16, not the press point 5,6.
  // The keyboard's popup is not held back and lands between the left button's "down" and "up".
  const std::vector<std::string> expected = {
      "move [] 5,6", "down 1 [Right] 5,6", "move [Right] 15,16", "up 1 [] 15,16", "popup 15,16",
      "move [] 2,3", "down 0 [Left] 2,3",  "popup -1,-1",        "up 0 [] 2,3"};
  EXPECT_EQ(control.log, expected);
}

TEST_F(CustomControlTest, CaptureCursorFocusAndDirection) {
  EXPECT_FALSE(control.MouseCapture());
  control.SetMouseCapture(true);
  EXPECT_TRUE(control.MouseCapture());
  control.SetMouseCapture(false);
  EXPECT_FALSE(control.MouseCapture());

  control.SetCursor(crSizeAll);
  EXPECT_EQ(control.Cursor(), crSizeAll);
  EXPECT_EQ(control.cursor().shape(), Qt::SizeAllCursor);
  control.SetCursor(crCross);
  EXPECT_EQ(control.cursor().shape(), Qt::CrossCursor);
  control.SetCursor(crDefault);
  EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);

  // Qt gives the keyboard focus only within the active window, so activation has to be complete
  // before SetFocus can be checked.
  control.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
  control.SetFocus();
  EXPECT_TRUE(control.Focused());

  EXPECT_FALSE(control.UseRightToLeftReading());
  control.SetBiDiMode(bdRightToLeft);
  EXPECT_TRUE(control.UseRightToLeftReading());
  EXPECT_TRUE(control.UseRightToLeftAlignment());
  // In this mode the text reads right to left while the alignment stays as it was, so the two
  // queries differ.
  control.SetBiDiMode(bdRightToLeftReadingOnly);
  EXPECT_TRUE(control.IsRightToLeft());
  EXPECT_FALSE(control.UseRightToLeftAlignment());
}

TEST_F(CustomControlTest, ScreenAndClientCoordinates) {
  // The screen point depends on where the window stands, so only the round trip back to 3,4 is
  // compared.
  const TPoint screen = control.ClientToScreen({3, 4});
  EXPECT_EQ(control.ScreenToClient(screen), (TPoint{3, 4}));
  control.SetBounds(0, 0, 50, 60);
  EXPECT_EQ(control.Width(), 50);
  EXPECT_EQ(control.Height(), 60);
  EXPECT_GE(control.resizes, 1);
}

// The control can be deleted by its TComponent owner or by its QWidget parent. Whichever goes
// first has to take the control along and leave no entry with the other, which would otherwise
// delete it a second time.
TEST(CustomControl, OwnerOrParentMayDestroyItFirst) {
  {
    TComponent owner;
    auto *parent = new QWidget();
    auto *control = new TCustomControl(&owner);
    control->setParent(parent);
    delete parent; // the widget parent goes first
    // The control has left the owner's list, so the owner finds nothing to delete when the block
    // ends.
    EXPECT_EQ(owner.ComponentCount(), 0);
  }
  {
    QWidget parent;
    auto *owner = new TComponent();
    auto *control = new TCustomControl(owner);
    control->setParent(&parent);
    delete owner; // the owner goes first
    EXPECT_TRUE(parent.findChildren<QWidget *>().isEmpty());
  }
}

} // namespace
} // namespace velloran
