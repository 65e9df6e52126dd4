/*
 * Takes the mouse position from Qt and the key states from one shared bitset, which SetKeyDown and
 * ReleaseAllKeys maintain.
 */
#include "platform/input_state.h"

#include <QCursor>
#include <bitset>

namespace velloran {

namespace {
std::bitset<256> &KeysDown() {
  static std::bitset<256> keys;
  return keys;
}
} // namespace

TPoint MouseCursorPos() {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

// Codes from 256 up count as released; test would throw on them.
bool IsKeyDown(uint16_t AKey) { return AKey < 256 && KeysDown().test(AKey); }

void SetKeyDown(uint16_t AKey, bool ADown) {
  if (AKey < 256) KeysDown().set(AKey, ADown);
}

void ReleaseAllKeys() { KeysDown().reset(); }

} // namespace velloran
