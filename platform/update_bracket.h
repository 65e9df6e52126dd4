// platform/update_bracket.h
#pragma once

#include "platform/scope_guard.h"

namespace velloran {

// Runs AWork inside one BeginUpdate/EndUpdate bracket of AObject, closed also when AWork fails.
template <class TUpdatable, class TWork> void InsideUpdate(TUpdatable &AObject, TWork AWork) {
  AObject.BeginUpdate();
  RunThenUndo(AWork, [&AObject] { AObject.EndUpdate(); });
}

} // namespace velloran
