/*
 * Holds back change notifications while update brackets are open and sends one when the outermost
 * closes.
 */
#include "platform/graphics_object.h"

namespace velloran {

void TGraphicsObject::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  if (FUpdateCount > 0 || !FChangedInUpdate) return;
  // Cleared before notifying, so that a bracket the handler opens starts without an old change.
  FChangedInUpdate = false;
  Changed();
}

void TGraphicsObject::Changed() {
  if (FUpdateCount > 0) {
    FChangedInUpdate = true;
    return;
  }
  if (FOnChange) FOnChange(this);
}

} // namespace velloran
