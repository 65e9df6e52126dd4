// chart/data/item_extras_table.h
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "chart/data/chart_types.h"
#include "chart/data/compact_double_list.h"

namespace velloran {

// What an item holds beyond X and Y. Few items have any of it.
struct TChartItemExtras {
  TChartColor Color = ChartColorNone;
  std::string Text;
  TCompactDoubleList XList;
  TCompactDoubleList YList;

  bool IsEmpty() const {
    return Color == ChartColorNone && Text.empty() && XList.empty() && YList.empty();
  }
};

// The extras of every item that has some, found by the item's address, so that an item itself
// is X and Y alone and a source of millions of plain points holds 16 bytes a point. An entry
// lives as long as its item and moves with it: the item's copy and move operations and the
// stores that shift items in bulk keep the table in step. While no item has extras, the table
// is empty and every item operation costs one load of a counter beside its X and Y.
//
// The table is shared by the whole process and guarded by a lock; a reference to an entry stays
// valid until its item loses the entry (entries are nodes that never move in memory).
class TItemExtrasTable {
public:
  static bool IsEmpty() { return FEntries.load(std::memory_order_relaxed) == 0; }

  // The item's extras, which it owns; none when it has none.
  static TChartItemExtras *Find(const void *AItem);
  // The item's extras, made when it has none. The caller drops them again with DropIfEmpty
  // should it leave them empty.
  static TChartItemExtras &Ensure(const void *AItem);
  static void DropIfEmpty(const void *AItem);

  // ATo gets a copy of AFrom's extras, or none when AFrom has none.
  static void Copy(const void *AFrom, const void *ATo);
  // ATo gets AFrom's extras, or none when AFrom has none; AFrom is left with none.
  static void Move(const void *AFrom, const void *ATo);
  static void Erase(const void *AItem);
  // Every entry of an item in [ABegin, AEnd).
  static void EraseRange(const void *ABegin, const void *AEnd);
  // The items in [ABegin, AEnd) were copied ABytes further on: their extras follow, and the
  // items overwritten in the target range that were not themselves moved lose theirs.
  static void ShiftRange(const void *ABegin, const void *AEnd, std::ptrdiff_t ABytes);

  // The number of items in [ABegin, AEnd) that have extras.
  static size_t CountRange(const void *ABegin, const void *AEnd);
  // The entries of the items in [ABegin, AEnd), taken out of the table, with each item's
  // distance from ABegin in bytes, in ascending order. Putting an entry back allocates nothing,
  // so that extras taken out cannot be lost on the way back.
  using TEntry = std::map<uintptr_t, TChartItemExtras>::node_type;
  using TTaken = std::vector<std::pair<std::ptrdiff_t, TEntry>>;
  static void TakeRange(const void *ABegin, const void *AEnd, TTaken &AInto);
  // Gives the item at AItem (which has none) the extras of AEntry.
  static void Put(const void *AItem, TEntry &&AEntry);

private:
  class TLockedEntries;

  static inline std::atomic<size_t> FEntries{0};
};

} // namespace velloran
