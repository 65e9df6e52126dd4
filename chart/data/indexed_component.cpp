/*
 * Keeps component pointers in order, a position being the plain offset into FItems; taking an
 * entry out drops the pointer and does not destroy the component.
 */
#include "chart/data/indexed_component.h"

#include <algorithm>

#include "platform/exception.h"

namespace velloran {

// ALimit itself is accepted: Count() - 1 admits existing items and, being -1 on an empty list,
// rejects every index, while Insert passes Count() to allow the end.
void TIndexedComponentList::CheckIndex(int32_t AIndex, int32_t ALimit) const {
  if (AIndex < 0 || AIndex > ALimit) throw EListError(AIndex);
}

TIndexedComponent *TIndexedComponentList::Items(int32_t AIndex) const {
  CheckIndex(AIndex, Count() - 1);
  return FItems[static_cast<size_t>(AIndex)];
}

int32_t TIndexedComponentList::IndexOf(const TIndexedComponent *AItem) const {
  auto it = std::find(FItems.begin(), FItems.end(), AItem);
  return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

int32_t TIndexedComponentList::Add(TIndexedComponent *AItem) {
  FItems.push_back(AItem);
  return Count() - 1;
}

void TIndexedComponentList::Insert(int32_t AIndex, TIndexedComponent *AItem) {
  CheckIndex(AIndex, Count());
  FItems.insert(FItems.begin() + AIndex, AItem);
}

void TIndexedComponentList::Delete(int32_t AIndex) {
  CheckIndex(AIndex, Count() - 1);
  FItems.erase(FItems.begin() + AIndex);
}

// Takes out the first match only; returns the position it had, or -1 with the list unchanged.
int32_t TIndexedComponentList::Remove(const TIndexedComponent *AItem) {
  const int32_t index = IndexOf(AItem);
  if (index >= 0) Delete(index);
  return index;
}

void TIndexedComponentList::Move(int32_t ACurIndex, int32_t ANewIndex) {
  CheckIndex(ACurIndex, Count() - 1);
  // Both checks precede the erase, so a bad index leaves the list whole.
  CheckIndex(ANewIndex, Count() - 1);
  TIndexedComponent *item = FItems[static_cast<size_t>(ACurIndex)];
  FItems.erase(FItems.begin() + ACurIndex);
  // ANewIndex is the final position, with no shift for the erased slot: 0 to 2 in A, B, C gives B,
  // C, A.
  FItems.insert(FItems.begin() + ANewIndex, item);
}

} // namespace velloran
