// platform/key_codes.h
#pragma once

#include <cstdint>

namespace velloran {

// Key codes of key events and IsKeyDown: the classic desktop's virtual key numbers. Letters
// and digits are their upper-case character codes ('A' .. 'Z', '0' .. '9').
constexpr uint16_t VK_UNKNOWN = 0;
constexpr uint16_t VK_BACK = 8;
constexpr uint16_t VK_TAB = 9;
constexpr uint16_t VK_RETURN = 13;
constexpr uint16_t VK_SHIFT = 16;
constexpr uint16_t VK_CONTROL = 17;
constexpr uint16_t VK_MENU = 18; // Alt
constexpr uint16_t VK_PAUSE = 19;
constexpr uint16_t VK_CAPITAL = 20;
constexpr uint16_t VK_ESCAPE = 27;
constexpr uint16_t VK_SPACE = 32;
constexpr uint16_t VK_PRIOR = 33; // Page Up
constexpr uint16_t VK_NEXT = 34;  // Page Down
constexpr uint16_t VK_END = 35;
constexpr uint16_t VK_HOME = 36;
constexpr uint16_t VK_LEFT = 37;
constexpr uint16_t VK_UP = 38;
constexpr uint16_t VK_RIGHT = 39;
constexpr uint16_t VK_DOWN = 40;
constexpr uint16_t VK_INSERT = 45;
constexpr uint16_t VK_DELETE = 46;
constexpr uint16_t VK_LWIN = 91;
constexpr uint16_t VK_APPS = 93;
constexpr uint16_t VK_NUMPAD0 = 96;
constexpr uint16_t VK_MULTIPLY = 106;
constexpr uint16_t VK_ADD = 107;
constexpr uint16_t VK_SUBTRACT = 109;
constexpr uint16_t VK_DECIMAL = 110;
constexpr uint16_t VK_DIVIDE = 111;
constexpr uint16_t VK_F1 = 112; // VK_F1 + n - 1 is F<n>, up to F24
constexpr uint16_t VK_NUMLOCK = 144;
constexpr uint16_t VK_SCROLL = 145;

// The key code of a Qt key (a Qt::Key value); VK_UNKNOWN for keys without one. AKeypad: the
// key is on the numeric keypad (digits and operators there have codes of their own).
uint16_t KeyCodeFromQtKey(int AQtKey, bool AKeypad = false);

} // namespace velloran
