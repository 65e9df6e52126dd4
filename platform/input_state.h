// platform/input_state.h
#pragma once

#include <cstdint>

#include "platform/geometry_types.h"

namespace velloran {

// The mouse pointer's position on the screen.
TPoint MouseCursorPos();

// Whether the key (a key code of key_codes.h) is held down now. Qt cannot ask the keyboard, so
// the application (TApplication) notes every key press and release before it delivers the
// event: inside a key-down handler its own key is already down. Keys count as released when
// the application loses the keyboard.
bool IsKeyDown(uint16_t AKey);

// The record IsKeyDown reads, kept by TApplication (and by tests that simulate keys).
void SetKeyDown(uint16_t AKey, bool ADown);
void ReleaseAllKeys();

} // namespace velloran
