// platform/update_bracket.h
#pragma once

namespace velloran {

// Runs AWork inside one BeginUpdate/EndUpdate bracket of AObject, closed also when AWork fails.
// (Not a destructor: closing the bracket may notify, and a handler may raise.)
template <class TUpdatable, class TWork> void InsideUpdate(TUpdatable &AObject, TWork AWork) {
  AObject.BeginUpdate();
  try {
    AWork();
  } catch (...) {
    AObject.EndUpdate();
    throw;
  }
  AObject.EndUpdate();
}

} // namespace velloran
