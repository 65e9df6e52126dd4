// platform/shift_state.h
#pragma once

#include "platform/enum_set.h"

namespace velloran {

enum TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

// The keys and mouse buttons held during an input event. ssDouble marks the second press of a
// double click.
enum TShiftStateEnum {
  ssShift,
  ssAlt,
  ssCtrl,
  ssLeft,
  ssRight,
  ssMiddle,
  ssDouble,
  ssMeta,
  ssSuper,
  ssHyper,
  ssAltGr,
  ssCaps,
  ssNum,
  ssScroll,
  ssTriple,
  ssQuad,
  ssExtra1,
  ssExtra2
};
using TShiftState = TEnumSet<TShiftStateEnum>;

} // namespace velloran
