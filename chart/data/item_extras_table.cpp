#include "chart/data/item_extras_table.h"

#include <iterator>
#include <mutex>

namespace velloran {

namespace {
using TKey = uintptr_t;
using TEntries = std::map<TKey, TChartItemExtras>;
static_assert(std::is_same_v<TEntries::node_type, TItemExtrasTable::TEntry>);

TKey KeyOf(const void *AItem) { return reinterpret_cast<TKey>(AItem); }

// The entries, and the last key looked for with where it was: the looks at one item come in
// runs (a colour and then a text set, a temporary moved into a source and then destroyed), and
// each look saved is a descent of a tree of perhaps millions of entries.
class TState {
public:
  std::mutex Lock;
  TEntries Entries;

  TEntries::iterator Lookup(TKey AKey) {
    if (FLastKey != AKey || !FRemembers) Remember(AKey, Entries.find(AKey));
    return FLastAt;
  }
  // AKey's entry is at AAt (Entries.end() for none).
  void Remember(TKey AKey, TEntries::iterator AAt) {
    FLastKey = AKey;
    FLastAt = AAt;
    FRemembers = true;
  }
  // For the changes that are not made through Lookup and Remember.
  void Forget() { FRemembers = false; }

private:
  bool FRemembers = false;
  TKey FLastKey = 0;
  TEntries::iterator FLastAt;
};

// Never destroyed: items with static storage may go after any other static object.
TState &State() {
  static TState *state = new TState;
  return *state;
}
} // namespace

// The table, locked while it lives; the count that IsEmpty reads is brought up to date when it
// goes.
class TItemExtrasTable::TLockedEntries {
public:
  TLockedEntries() : FState(State()), FGuard(FState.Lock) {}
  ~TLockedEntries() { FEntries.store(FState.Entries.size(), std::memory_order_relaxed); }
  TLockedEntries(const TLockedEntries &) = delete;
  TLockedEntries &operator=(const TLockedEntries &) = delete;
  TState &operator*() { return FState; }

private:
  TState &FState;
  std::lock_guard<std::mutex> FGuard;
};

TChartItemExtras *TItemExtrasTable::Find(const void *AItem) {
  TLockedEntries locked;
  TState &state = *locked;
  const auto found = state.Lookup(KeyOf(AItem));
  return found == state.Entries.end() ? nullptr : &found->second;
}

TChartItemExtras &TItemExtrasTable::Ensure(const void *AItem) {
  TLockedEntries locked;
  TState &state = *locked;
  const TKey key = KeyOf(AItem);
  auto found = state.Lookup(key);
  if (found == state.Entries.end()) {
    found = state.Entries.try_emplace(key).first;
    state.Remember(key, found);
  }
  return found->second;
}

void TItemExtrasTable::DropIfEmpty(const void *AItem) {
  TLockedEntries locked;
  TState &state = *locked;
  const TKey key = KeyOf(AItem);
  const auto found = state.Lookup(key);
  if (found == state.Entries.end() || !found->second.IsEmpty()) return;
  state.Entries.erase(found);
  state.Remember(key, state.Entries.end());
}

void TItemExtrasTable::Copy(const void *AFrom, const void *ATo) {
  if (AFrom == ATo) return;
  TLockedEntries locked;
  TState &state = *locked;
  TEntries &entries = state.Entries;
  state.Forget();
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
  TState &state = *locked;
  TEntries &entries = state.Entries;
  const TKey from = KeyOf(AFrom);
  const TKey to = KeyOf(ATo);
  const auto found = state.Lookup(from);
  if (found == entries.end()) {
    entries.erase(to); // AFrom stays the key remembered, so this leaves nothing stale
    return;
  }
  auto node = entries.extract(found);
  // AFrom, left with none, is what is looked at next when it is a temporary that goes.
  state.Remember(from, entries.end());
  node.key() = to;
  // One descent of the tree whether or not ATo had extras before.
  const auto placed = entries.insert(std::move(node));
  if (!placed.inserted) placed.position->second = std::move(placed.node.mapped());
}

void TItemExtrasTable::Erase(const void *AItem) {
  TLockedEntries locked;
  TState &state = *locked;
  const TKey key = KeyOf(AItem);
  const auto found = state.Lookup(key);
  if (found == state.Entries.end()) return;
  state.Entries.erase(found);
  state.Remember(key, state.Entries.end());
}

void TItemExtrasTable::EraseRange(const void *ABegin, const void *AEnd) {
  TLockedEntries locked;
  TState &state = *locked;
  TEntries &entries = state.Entries;
  state.Forget();
  entries.erase(entries.lower_bound(KeyOf(ABegin)), entries.lower_bound(KeyOf(AEnd)));
}

void TItemExtrasTable::ShiftRange(const void *ABegin, const void *AEnd, std::ptrdiff_t ABytes) {
  TLockedEntries locked;
  TState &state = *locked;
  TEntries &entries = state.Entries;
  state.Forget();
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
  TEntries &entries = (*locked).Entries;
  return static_cast<size_t>(
      std::distance(entries.lower_bound(KeyOf(ABegin)), entries.lower_bound(KeyOf(AEnd))));
}

void TItemExtrasTable::TakeRange(const void *ABegin, const void *AEnd, TTaken &AInto) {
  TLockedEntries locked;
  TState &state = *locked;
  TEntries &entries = state.Entries;
  state.Forget();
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
  TState &state = *locked;
  TEntries &entries = state.Entries;
  state.Forget();
  entries.erase(KeyOf(AItem));
  AEntry.key() = KeyOf(AItem);
  entries.insert(std::move(AEntry));
}

} // namespace velloran
