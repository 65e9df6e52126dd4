// chart/data/list_source_y_summary.h
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "chart/data/custom_chart_source.h"
#include "chart/data/list_source_items.h"
#include "platform/special_values.h"

namespace velloran {

// The smallest and largest Y of a list source's items over runs of 64 items, and over runs of
// 16 of those on each level above, up to one node for all; each node also knows where its
// extremes first are. A range's extremes then take the two partial runs at its ends and at most
// 15 nodes on each side per level, so O(log N) reads. About half a byte per item.
//
// The nodes describe a prefix of the items: appending extends it at once, while an insertion or
// removal in the middle, or anything the source cannot follow, shortens it, and the next
// question rebuilds what is missing.
class TListSourceYSummary {
public:
  TListSourceYSummary() { Clear(); }

  void Clear();
  // After the item at the end (position AItems.Count() - 1) was appended. Most values change
  // no extreme of their leaf, and then nothing above it either.
  void Appended(const TListSourceItems &AItems) {
    const int32_t index = AItems.Count() - 1;
    Appended(index, AItems[index].Y);
  }
  // The same, told the new last item's position and Y.
  void Appended(int32_t AIndex, double AY) {
    if (FStale) return; // the rebuild of the rest will take it
    const size_t leaf = static_cast<size_t>(AIndex) >> kLeafShift;
    std::vector<TNode> &leaves = FLevels[0];
    if (leaf == leaves.size()) {
      AppendedAt(AIndex, 0, leaf, AY);
      return;
    }
    if (!Fold(leaves[leaf], AY, static_cast<uint32_t>(AIndex) & (kLeafSize - 1)) ||
        FLevels.size() == 1)
      return;
    AppendedAt(AIndex, 1, leaf >> kFanShift, AY);
  }
  // After the Y values at AFirst .. ALast changed in place.
  void Changed(const TListSourceItems &AItems, int32_t AFirst, int32_t ALast);
  // After the items from AFirst on moved or changed in ways not told.
  void StaleFrom(int32_t AFirst) {
    FSummarised = FStale ? std::min(FSummarised, AFirst) : AFirst;
    FStale = true;
  }

  // The extremes over AFirst .. ALast, clamped to the items; an empty range gives no extremes.
  TCustomChartSource::TYExtremes Find(const TListSourceItems &AItems, int32_t AFirst,
                                      int32_t ALast);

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
  // Widens ANode by AY, AAt items after its first; whether that changed it. Strict comparisons
  // keep the first of equal extremes.
  static bool Fold(TNode &ANode, double AY, uint32_t AAt) {
    if (std::isnan(AY)) return !std::exchange(ANode.HasNaN, true);
    if (!ANode.HasNumbers()) { // the first number, infinite or not, is both extremes
      ANode.Min = ANode.Max = AY;
      ANode.MinAt = ANode.MaxAt = AAt;
      return true;
    }
    bool changed = false;
    if (AY < ANode.Min) {
      ANode.Min = AY;
      ANode.MinAt = AAt;
      changed = true;
    }
    if (AY > ANode.Max) {
      ANode.Max = AY;
      ANode.MaxAt = AAt;
      changed = true;
    }
    return changed;
  }
  // Folds AY, the Y of item AIndex, into node ANode of ALevel and on up as far as it changes
  // something.
  void AppendedAt(int32_t AIndex, size_t ALevel, size_t ANode, double AY);
  // Widens ANode by a child whose first item is AAt items after its own.
  static void Combine(TNode &ANode, const TNode &AChild, uint32_t AAt);
  TNode LeafOf(const TListSourceItems &AItems, size_t ALeaf) const;
  TNode ParentOf(size_t ALevel, size_t ANode) const;
  // Makes the nodes describe every item.
  void Refresh(const TListSourceItems &AItems);

  struct TSearch;
  void Visit(const TListSourceItems &AItems, TSearch &ASearch, size_t ALevel, size_t ANode) const;

  // FLevels[0] are the leaves; the last level has one node.
  std::vector<std::vector<TNode>> FLevels;
  // When stale, only the nodes of the items 0 .. FSummarised - 1 are known to be right; else
  // every node is.
  bool FStale = false;
  int32_t FSummarised = 0;
};

} // namespace velloran
