/*
 * Maps Qt key values to the VK_ numbers by ranges and switches, keeping no state. A keypad key
 * tries its own table first and falls back to the general one, so the order of the two lookups
 * matters.
 */
#include "platform/key_codes.h"

#include <Qt>

namespace velloran {

namespace {

uint16_t KeypadKeyCode(int AQtKey) {
  // Relies on both digit ranges being consecutive: Key_7 gives 96 + 7 = 103.
  if (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9)
    return uint16_t(VK_NUMPAD0 + (AQtKey - Qt::Key_0));
  switch (AQtKey) {
  case Qt::Key_Asterisk:
    return VK_MULTIPLY;
  case Qt::Key_Plus:
    return VK_ADD;
  case Qt::Key_Minus:
    return VK_SUBTRACT;
  case Qt::Key_Period:
  // Some keyboard layouts put a comma on the keypad's decimal key.
  case Qt::Key_Comma:
    return VK_DECIMAL;
  case Qt::Key_Slash:
    return VK_DIVIDE;
  default:
    return VK_UNKNOWN;
  }
}

} // namespace

uint16_t KeyCodeFromQtKey(int AQtKey, bool AKeypad) {
  if (AKeypad) {
    const uint16_t code = KeypadKeyCode(AQtKey);
    // Keypad keys without a special code, such as Enter or the arrows, go on to the general lookup
    // below.
    if (code != VK_UNKNOWN) return code;
  }
  if ((AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z) || (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9))
    return uint16_t(AQtKey); // the same character codes
  // F5 gives 112 + 4 = 116; F24 gives 135, still below VK_NUMLOCK.
  if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F24) return uint16_t(VK_F1 + (AQtKey - Qt::Key_F1));
  switch (AQtKey) {
  case Qt::Key_Backspace:
    return VK_BACK;
  case Qt::Key_Tab:
  // Qt reports Shift+Tab as Key_Backtab, so both must give the same code.
  case Qt::Key_Backtab:
    return VK_TAB;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return VK_RETURN;
  case Qt::Key_Shift:
    return VK_SHIFT;
  case Qt::Key_Control:
    return VK_CONTROL;
  case Qt::Key_Alt:
  case Qt::Key_AltGr:
    return VK_MENU;
  case Qt::Key_Pause:
    return VK_PAUSE;
  case Qt::Key_CapsLock:
    return VK_CAPITAL;
  case Qt::Key_Escape:
    return VK_ESCAPE;
  case Qt::Key_Space:
    return VK_SPACE;
  case Qt::Key_PageUp:
    return VK_PRIOR;
  case Qt::Key_PageDown:
    return VK_NEXT;
  case Qt::Key_End:
    return VK_END;
  case Qt::Key_Home:
    return VK_HOME;
  case Qt::Key_Left:
    return VK_LEFT;
  case Qt::Key_Up:
    return VK_UP;
  case Qt::Key_Right:
    return VK_RIGHT;
  case Qt::Key_Down:
    return VK_DOWN;
  case Qt::Key_Insert:
    return VK_INSERT;
  case Qt::Key_Delete:
    return VK_DELETE;
  case Qt::Key_Meta:
  case Qt::Key_Super_L:
    return VK_LWIN;
  case Qt::Key_Menu:
    return VK_APPS;
  case Qt::Key_NumLock:
    return VK_NUMLOCK;
  case Qt::Key_ScrollLock:
    return VK_SCROLL;
  default:
    return VK_UNKNOWN;
  }
}

} // namespace velloran
