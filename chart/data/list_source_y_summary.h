// chart/data/list_source_y_summary.h
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "chart/data/custom_chart_source.h"
#include "chart/data/list_source_items.h"
#include "chart/data/mapped_array.h"
#include "platform/special_values.h"

namespace velloran {

// The smallest and largest Y of a list source's items over runs of 64 items, and over runs of
// 16 of those on each level above, up to one node for all; each node also knows where its
// extremes first are. A range's extremes then take the two partial runs at its ends and at most
// 15 nodes on each side per level, so O(log N) reads. About half a byte per item.
//
// The nodes describe a prefix of the items: appending extends it a leaf at a time (a question
// in between takes in the appended items first), while an insertion or removal in the middle,
// or anything the source cannot follow, shortens it, and the next question rebuilds what is
// missing.
class TListSourceYSummary {
public:
  TListSourceYSummary() { Clear(); }

  void Clear();
  // After the item at the end (position AItems.Count() - 1) was appended. The items are folded
  // in a leaf at a time, when it is full, in one pass without a branch per item; a question or a
  // change folds the rest first.
  void Appended(const TListSourceItems &AItems) {
    if ((static_cast<uint32_t>(AItems.Count()) & (kLeafSize - 1)) == 0) FoldPending(AItems);
  }
  // After the Y values at AFirst .. ALast changed in place.
  void Changed(const TListSourceItems &AItems, int32_t AFirst, int32_t ALast);
  // After the items from AFirst on moved or changed in ways not told.
  void StaleFrom(int32_t AFirst) {
    FSummarised = std::min(FStale ? FSummarised : FFolded, AFirst);
    FStale = true;
  }

  // The extremes over AFirst .. ALast, clamped to the items; an empty range gives no extremes.
  TCustomChartSource::TYExtremes Find(const TListSourceItems &AItems, int32_t AFirst,
                                      int32_t ALast);
  // The first of the items AFirst .. ALast (clamped) whose Y passes ATest, the last with
  // AFromEnd; -1 when none does. A node whose two extremes both fail is passed over whole.
  int32_t FindPassing(const TListSourceItems &AItems, int32_t AFirst, int32_t ALast,
                      const TCustomChartSource::TYTest &ATest, bool AFromEnd);

  static constexpr int kLeafShift = 6; // 64 items per leaf
  static constexpr int kFanShift = 4;  // 16 children per node
  static constexpr uint32_t kLeafSize = uint32_t{1} << kLeafShift;

private:
  // The extremes of a node's items and where they first are, counted from its first item.
  struct TNode {
    double Min = kInfinity;
    double Max = -kInfinity;
    uint32_t MinAt = 0;
    uint32_t MaxAt = 0;
    bool HasNaN = false;
    bool HasNumbers() const { return Min <= Max; }
  };

  static int Shift(size_t ALevel) { return kLeafShift + kFanShift * static_cast<int>(ALevel); }
  // The node of ARun, whose first item is AAt items after the node's first.
  static TNode Summarise(std::span<const TChartDataItem> ARun, uint32_t AAt);
  // Folds the items appended since the last fold into the leaves and on up.
  void FoldPending(const TListSourceItems &AItems);
  // Widens leaf ALeaf by APart, the node of the items from AFirst on, and the nodes above it as
  // far as that changes them.
  void FoldUp(int32_t AFirst, size_t ALeaf, const TNode &APart);
  // Widens ANode by a child whose first item is AAt items after its own; whether that changed
  // it. Strict comparisons keep the first of equal extremes.
  static bool Combine(TNode &ANode, const TNode &AChild, uint32_t AAt);
  TNode LeafOf(const TListSourceItems &AItems, size_t ALeaf) const;
  TNode ParentOf(size_t ALevel, size_t ANode) const;
  // Makes the nodes describe every item.
  void Refresh(const TListSourceItems &AItems);

  // The children of node ANode on level ALevel that meet the items AFirst .. ALast, as
  // [first, end) on the level below.
  std::pair<size_t, size_t> ChildrenMeeting(size_t ALevel, size_t ANode, int32_t AFirst,
                                            int32_t ALast) const;
  struct TSearch;
  void Visit(const TListSourceItems &AItems, TSearch &ASearch, size_t ALevel, size_t ANode) const;
  struct TPassingSearch;
  int64_t Passing(const TListSourceItems &AItems, const TPassingSearch &ASearch, size_t ALevel,
                  size_t ANode) const;

  // FLevels[0] are the leaves; the last level has one node. The leaves of a large list grow
  // as its items do, without copies and without leaving the outgrown pieces on the heap.
  using TNodes = TMappedArray<TNode>;
  std::vector<TNodes> FLevels;
  // When stale, only the nodes of the items 0 .. FSummarised - 1 are known to be right; else
  // the nodes describe the items 0 .. FFolded - 1, and the items after them are still to be
  // folded in.
  bool FStale = false;
  int32_t FSummarised = 0;
  int32_t FFolded = 0;
};

} // namespace velloran
