/*
 * Builds whole-list operations on a handful of virtual primitives, with one vector-backed
 * implementation of them. SetText and Assign clear the list and refill it through Add, whose base
 * form goes through GetCount and Insert. Both run inside an update bracket, so a descendant's
 * SetUpdateState sees one start and one end however many lines change.
 */
#include "platform/strings.h"

#include "platform/exception.h"
#include "platform/update_bracket.h"

namespace velloran {

int32_t TStrings::Add(const std::string &AValue) {
  const int32_t index = GetCount();
  Insert(index, AValue);
  return index;
}

void TStrings::BeginUpdate() {
  // Called before the count rises, so if it throws, the bracket does not count as open.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  if (FUpdateCount <= 0) return;
  --FUpdateCount;
  if (FUpdateCount == 0) SetUpdateState(false);
}

std::string TStrings::Text() const {
  std::string result;
  const int32_t count = GetCount();
  for (int32_t i = 0; i < count; ++i) {
    result += Get(i);
    result += '\n';
  }
  return result;
}

void TStrings::SetText(std::string_view AValue) {
  InsideUpdate(*this, [&] {
    Clear();
    std::size_t start = 0;
    // "a\r\n\nb" gives "a", "" and "b": CR LF is consumed as one line end, and the LF after it
    // closes an empty line.
    while (start < AValue.size()) {
      std::size_t end = start;
      while (end < AValue.size() && AValue[end] != '\r' && AValue[end] != '\n') ++end;
      Add(std::string(AValue.substr(start, end - start)));
      if (end == AValue.size()) break;
      const bool carriageReturn = AValue[end] == '\r';
      ++end;
      if (carriageReturn && end < AValue.size() && AValue[end] == '\n') ++end;
      start = end;
    }
  });
}

void TStrings::Assign(const TStrings &ASource) {
  if (&ASource == this) return;
  InsideUpdate(*this, [&] {
    Clear();
    const int32_t count = ASource.GetCount();
    for (int32_t i = 0; i < count; ++i) Add(ASource.Get(i));
  });
}

void TStrings::SetUpdateState(bool) {}

void TStringList::CheckIndex(int32_t AIndex, int32_t ALimit) const {
  if (AIndex < 0 || AIndex >= ALimit) throw EListError(AIndex);
}

std::string TStringList::Get(int32_t AIndex) const {
  CheckIndex(AIndex, GetCount());
  return FLines[AIndex];
}

void TStringList::Put(int32_t AIndex, const std::string &AValue) {
  CheckIndex(AIndex, GetCount());
  FLines[AIndex] = AValue;
}

int32_t TStringList::GetCount() const { return static_cast<int32_t>(FLines.size()); }

void TStringList::Insert(int32_t AIndex, const std::string &AValue) {
  // The limit is one above the count, so an index equal to the count passes and inserts at the
  // end.
  CheckIndex(AIndex, GetCount() + 1);
  FLines.insert(FLines.begin() + AIndex, AValue);
}

void TStringList::Delete(int32_t AIndex) {
  CheckIndex(AIndex, GetCount());
  FLines.erase(FLines.begin() + AIndex);
}

void TStringList::Clear() { FLines.clear(); }

int32_t TStringList::Add(const std::string &AValue) {
  FLines.push_back(AValue);
  return GetCount() - 1;
}

} // namespace velloran
