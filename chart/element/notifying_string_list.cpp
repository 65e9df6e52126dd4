/*
 * Runs each edit through TStringList first and reports it afterwards, so the handler sees the list
 * already changed. While an update bracket is open, Changed only sets a flag, which SetUpdateState
 * turns into one call.
 */
#include "chart/element/notifying_string_list.h"

namespace velloran {

void TNotifyingStringList::Put(int32_t AIndex, const std::string &AValue) {
  TStringList::Put(AIndex, AValue);
  Changed();
}

void TNotifyingStringList::Insert(int32_t AIndex, const std::string &AValue) {
  TStringList::Insert(AIndex, AValue);
  Changed();
}

void TNotifyingStringList::Delete(int32_t AIndex) {
  TStringList::Delete(AIndex);
  Changed();
}

void TNotifyingStringList::Clear() {
  if (GetCount() == 0) return;
  TStringList::Clear();
  Changed();
}

int32_t TNotifyingStringList::Add(const std::string &AValue) {
  const int32_t index = TStringList::Add(AValue);
  Changed();
  return index;
}

void TNotifyingStringList::SetUpdateState(bool AUpdating) {
  if (AUpdating || !FChangedInUpdate) return;
  // Cleared before the call, so edits made by the handler are tracked afresh.
  FChangedInUpdate = false;
  if (FOnChange) FOnChange(this);
}

void TNotifyingStringList::Changed() {
  if (UpdateCount() > 0) {
    FChangedInUpdate = true;
    return;
  }
  if (FOnChange) FOnChange(this);
}

} // namespace velloran
