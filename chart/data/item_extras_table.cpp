#include "chart/data/item_extras_table.h"

#include <iterator>
#include <mutex>

namespace velloran {

namespace {
using TKey = uintptr_t;
using TEntries = std::map<TKey, TChartItemExtras>;
static_assert(std::is_same_v<TEntries::node_type, TItemExtrasTable::TEntry>);

TKey KeyOf(const void *AItem) { return reinterpret_cast<TKey>(AItem); }

struct TState {
  std::mutex Lock;
  TEntries Entries;
};

// Never destroyed: items with static storage may go after any other static object.
TState &State() {
  static TState *state = new TState;
  return *state;
}
} // namespace

// The entries, locked while it lives; the count that IsEmpty reads is brought up to date when it
// goes.
class TItemExtrasTable::TLockedEntries {
public:
  TLockedEntries() : FState(State()), FGuard(FState.Lock) {}
  ~TLockedEntries() { FEntries.store(FState.Entries.size(), std::memory_order_relaxed); }
  TLockedEntries(const TLockedEntries &) = delete;
  TLockedEntries &operator=(const TLockedEntries &) = delete;
  TEntries &operator*() { return FState.Entries; }

private:
  TState &FState;
  std::lock_guard<std::mutex> FGuard;
};

TChartItemExtras *TItemExtrasTable::Find(const void *AItem) {
  TLockedEntries locked;
  TEntries &entries = *locked;
  const auto found = entries.find(KeyOf(AItem));
  return found == entries.end() ? nullptr : &found->second;
}

TChartItemExtras &TItemExtrasTable::Ensure(const void *AItem) {
  TLockedEntries locked;
  TEntries &entries = *locked;
  return entries.try_emplace(KeyOf(AItem)).first->second;
}

void TItemExtrasTable::DropIfEmpty(const void *AItem) {
  TLockedEntries locked;
  TEntries &entries = *locked;
  const auto found = entries.find(KeyOf(AItem));
  if (found != entries.end() && found->second.IsEmpty()) entries.erase(found);
}

void TItemExtrasTable::Copy(const void *AFrom, const void *ATo) {
  if (AFrom == ATo) return;
  TLockedEntries locked;
  TEntries &entries = *locked;
  const auto from = entries.find(KeyOf(AFrom));
  if (from == entries.end()) {
    entries.erase(KeyOf(ATo));
    return;
  }
  entries.insert_or_assign(KeyOf(ATo), from->second);
}

void TItemExtrasTable::Move(const void *AFrom, const void *ATo) {
  if (AFrom == ATo) return;
  TLockedEntries locked;
  TEntries &entries = *locked;
  entries.erase(KeyOf(ATo));
  auto node = entries.extract(KeyOf(AFrom));
  if (node.empty()) return;
  node.key() = KeyOf(ATo);
  entries.insert(std::move(node));
}

void TItemExtrasTable::Erase(const void *AItem) {
  TLockedEntries locked;
  TEntries &entries = *locked;
  entries.erase(KeyOf(AItem));
}

void TItemExtrasTable::EraseRange(const void *ABegin, const void *AEnd) {
  TLockedEntries locked;
  TEntries &entries = *locked;
  entries.erase(entries.lower_bound(KeyOf(ABegin)), entries.lower_bound(KeyOf(AEnd)));
}

void TItemExtrasTable::ShiftRange(const void *ABegin, const void *AEnd, std::ptrdiff_t ABytes) {
  TLockedEntries locked;
  TEntries &entries = *locked;
  const TKey begin = KeyOf(ABegin);
  const TKey end = KeyOf(AEnd);
  const auto first = entries.lower_bound(begin);
  const auto last = entries.lower_bound(end);
  std::vector<TEntries::node_type> moving;
  moving.reserve(static_cast<size_t>(std::distance(first, last))); // nothing taken out yet
  for (auto at = first; at != last;) moving.push_back(entries.extract(at++));
  // What is left in the target range belonged to items that were overwritten.
  const TKey targetBegin = begin + static_cast<TKey>(ABytes);
  const TKey targetEnd = end + static_cast<TKey>(ABytes);
  entries.erase(entries.lower_bound(targetBegin), entries.lower_bound(targetEnd));
  for (TEntries::node_type &node : moving) {
    node.key() += static_cast<TKey>(ABytes);
    entries.insert(std::move(node));
  }
}

size_t TItemExtrasTable::CountRange(const void *ABegin, const void *AEnd) {
  TLockedEntries locked;
  TEntries &entries = *locked;
  return static_cast<size_t>(
      std::distance(entries.lower_bound(KeyOf(ABegin)), entries.lower_bound(KeyOf(AEnd))));
}

void TItemExtrasTable::TakeRange(const void *ABegin, const void *AEnd, TTaken &AInto) {
  TLockedEntries locked;
  TEntries &entries = *locked;
  const TKey begin = KeyOf(ABegin);
  const auto first = entries.lower_bound(begin);
  const auto last = entries.lower_bound(KeyOf(AEnd));
  AInto.reserve(AInto.size() + static_cast<size_t>(std::distance(first, last)));
  for (auto at = first; at != last;) {
    const auto offset = static_cast<std::ptrdiff_t>(at->first - begin);
    AInto.emplace_back(offset, entries.extract(at++));
  }
}

void TItemExtrasTable::Put(const void *AItem, TEntry &&AEntry) {
  TLockedEntries locked;
  TEntries &entries = *locked;
  entries.erase(KeyOf(AItem));
  AEntry.key() = KeyOf(AItem);
  entries.insert(std::move(AEntry));
}

} // namespace velloran
