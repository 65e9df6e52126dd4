// platform/scope_guard.h
#pragma once

namespace velloran {

// The one way to undo a step whatever happens next. Not a destructor: an undo may notify, and a
// handler it reaches may raise, which would end the program during unwinding. A failure of the
// undo replaces the failure of the work.

// Runs AWork, then AUndo, also when AWork fails; the failure travels on.
template <class TWork, class TUndo> void RunThenUndo(TWork &&AWork, TUndo &&AUndo) {
  try {
    AWork();
  } catch (...) {
    AUndo();
    throw;
  }
  AUndo();
}

// Runs AWork; when it fails, AUndo runs and the failure travels on.
template <class TWork, class TUndo> void UndoOnFailure(TWork &&AWork, TUndo &&AUndo) {
  try {
    AWork();
  } catch (...) {
    AUndo();
    throw;
  }
}

} // namespace velloran
