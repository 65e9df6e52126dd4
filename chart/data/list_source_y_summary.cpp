/*
 * Answers two questions about a range of items, where its smallest and largest Y are and which
 * item first or last passes a test, from a tree of summaries instead of item by item. Summarise
 * turns items into a node and Combine carries nodes upward. Appended items widen existing nodes
 * through FoldPending and FoldUp, values changed in place have their nodes recomputed by Changed,
 * and whatever was marked stale waits for Refresh. Both questions bring the tree up to date first,
 * then descend from its single top node, using a node whole where it lies inside the range and
 * splitting it where it does not.
 */
#include "chart/data/list_source_y_summary.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace velloran {

namespace {
constexpr size_t kItemsPerLeaf = TListSourceYSummary::kLeafSize;
constexpr size_t kFan = size_t{1} << TListSourceYSummary::kFanShift;

// Rounds up, so a partly filled last node counts: 65 items with a shift of 6 give (65 + 63) >> 6 =
// 2 leaves, and no items give 0.
size_t NodesFor(size_t AChildren, int AShift) {
  return (AChildren + (size_t{1} << AShift) - 1) >> AShift;
}
} // namespace

// The search's best candidates so far. Strict comparisons keep the first one met, and the
// pieces of the range are met in order.
struct TListSourceYSummary::TSearch {
  struct TBest {
    // Needed because Value starts at 0: without it a smallest value of 5 would never replace that
    // 0.
    bool Found = false;
    double Value = 0;
    int32_t Index = -1;
    void Take(double AValue, bool AMin, int64_t AIndex) {
      if (Found && !(AMin ? AValue < Value : AValue > Value)) return;
      Found = true;
      Value = AValue;
      Index = static_cast<int32_t>(AIndex);
    }
  };

  int32_t First = 0;
  int32_t Last = -1;
  // The number of items; it cuts off the nominal end of the last node, which may be only partly
  // filled.
  int32_t Count = 0;
  bool HasNaN = false;
  TBest Min;
  TBest Max;

  void TakeItem(double AY, int32_t AIndex) {
    if (std::isnan(AY)) {
      HasNaN = true;
      return;
    }
    Min.Take(AY, true, AIndex);
    Max.Take(AY, false, AIndex);
  }
  // The node's positions count from its own first item, so AStart turns them into item indices. A
  // node of NaN only passes on its flag and no candidate.
  void TakeNode(const TNode &ANode, int64_t AStart) {
    HasNaN = HasNaN || ANode.HasNaN;
    if (!ANode.HasNumbers()) return;
    Min.Take(ANode.Min, true, AStart + ANode.MinAt);
    Max.Take(ANode.Max, false, AStart + ANode.MaxAt);
  }
};

void TListSourceYSummary::Clear() {
  FLevels.clear();
  // One empty level stays, so FLevels[0] and FLevels.size() - 1 are valid even without items.
  FLevels.emplace_back();
  FStale = false;
  FSummarised = 0;
  FFolded = 0;
}

// The result lets FoldUp stop early, so a newly set NaN flag must count as a change too, even when
// both extremes stay.
bool TListSourceYSummary::Combine(TNode &ANode, const TNode &AChild, uint32_t AAt) {
  bool changed = AChild.HasNaN && !ANode.HasNaN;
  ANode.HasNaN = ANode.HasNaN || AChild.HasNaN;
  if (!AChild.HasNumbers()) return changed;
  // An empty node takes both extremes at once; its infinite starting values are no candidates, and
  // a child of infinities alone would not beat them strictly.
  if (!ANode.HasNumbers()) {
    ANode.Min = AChild.Min;
    ANode.Max = AChild.Max;
    ANode.MinAt = AAt + AChild.MinAt;
    ANode.MaxAt = AAt + AChild.MaxAt;
    return true;
  }
  if (AChild.Min < ANode.Min) {
    ANode.Min = AChild.Min;
    ANode.MinAt = AAt + AChild.MinAt;
    changed = true;
  }
  if (AChild.Max > ANode.Max) {
    ANode.Max = AChild.Max;
    ANode.MaxAt = AAt + AChild.MaxAt;
    changed = true;
  }
  return changed;
}

TListSourceYSummary::TNode TListSourceYSummary::Summarise(std::span<const TChartDataItem> ARun,
                                                          uint32_t AAt) {
  // The extremes' values first, four items a step in two pairs of SSE2 lanes: minpd and maxpd
  // keep the lane when the item is NaN or equal, as the strict comparisons of a fold item by item
  // do. Then where each first is: the first item equal to it (0 and -0 are equal), with its own
  // bits, which is what that fold keeps.
  const size_t n = ARun.size();
  // _mm_set_pd takes the high lane first, so item AIndex lands in the low lane; the search for the
  // first equal item below relies on that.
  const auto ys = [&ARun](size_t AIndex) { return _mm_set_pd(ARun[AIndex + 1].Y, ARun[AIndex].Y); };
  __m128d low0 = _mm_set1_pd(kInfinity);
  __m128d low1 = low0;
  __m128d high0 = _mm_set1_pd(-kInfinity);
  __m128d high1 = high0;
  __m128d nan = _mm_setzero_pd();
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128d a = ys(i);
    const __m128d b = ys(i + 2);
    // The order of the operands matters: on NaN or equality the instruction returns the second
    // one, so the running lane must stand there or a NaN would enter it.
    low0 = _mm_min_pd(a, low0);
    low1 = _mm_min_pd(b, low1);
    high0 = _mm_max_pd(a, high0);
    high1 = _mm_max_pd(b, high1);
    nan = _mm_or_pd(nan, _mm_or_pd(_mm_cmpunord_pd(a, a), _mm_cmpunord_pd(b, b)));
  }
  low0 = _mm_min_pd(low1, low0);
  high0 = _mm_max_pd(high1, high0);
  double low = std::min(_mm_cvtsd_f64(low0), _mm_cvtsd_f64(_mm_unpackhi_pd(low0, low0)));
  double high = std::max(_mm_cvtsd_f64(high0), _mm_cvtsd_f64(_mm_unpackhi_pd(high0, high0)));
  bool hasNaN = _mm_movemask_pd(nan) != 0;
  // The up to three items left over. A comparison with NaN is false, so these lines also keep the
  // old extreme.
  for (; i < n; ++i) {
    const double y = ARun[i].Y;
    low = y < low ? y : low;
    high = y > high ? y : high;
    hasNaN = hasNaN || y != y;
  }
  TNode node;
  node.HasNaN = hasNaN;
  // Still crossed at plus and minus infinity when no number was met: the run is empty or all NaN,
  // and the node keeps its defaults.
  if (!(low <= high)) return node;
  // Two items a step; the equal one is there, so the search ends.
  const auto first = [&](double AValue) {
    const __m128d value = _mm_set1_pd(AValue);
    size_t at = 0;
    for (; at + 2 <= n; at += 2)
      if (const int equal = _mm_movemask_pd(_mm_cmpeq_pd(ys(at), value)))
        return static_cast<uint32_t>(at + ((equal & 1) != 0 ? 0 : 1));
    // Reached only with an odd number of items, when no pair matched: the match is then the last
    // item, which has no partner.
    return static_cast<uint32_t>(at);
  };
  const uint32_t lowAt = first(low);
  const uint32_t highAt = first(high);
  node.Min = ARun[lowAt].Y;
  node.MinAt = AAt + lowAt;
  node.Max = ARun[highAt].Y;
  node.MaxAt = AAt + highAt;
  return node;
}

TListSourceYSummary::TNode TListSourceYSummary::LeafOf(const TListSourceItems &AItems,
                                                       size_t ALeaf) const {
  const int32_t first = static_cast<int32_t>(ALeaf * kItemsPerLeaf);
  // A leaf lies inside one block of items.
  const std::span<const TChartDataItem> run = AItems.RunFrom(first);
  return Summarise(run.first(std::min(run.size(), kItemsPerLeaf)), 0);
}

// Each child's offset is its place among its siblings times the items it spans: on level 1, child
// 18 belongs to node 1 and starts (18 - 16) << 6 = 128 items into it.
TListSourceYSummary::TNode TListSourceYSummary::ParentOf(size_t ALevel, size_t ANode) const {
  const TNodes &children = FLevels[ALevel - 1];
  const size_t end = std::min(children.size(), (ANode + 1) * kFan);
  TNode node;
  for (size_t c = ANode * kFan; c < end; ++c)
    Combine(node, children[c], static_cast<uint32_t>((c - ANode * kFan) << Shift(ALevel - 1)));
  return node;
}

void TListSourceYSummary::FoldPending(const TListSourceItems &AItems) {
  if (FStale) return; // the rebuild of the rest will take them
  const int32_t count = AItems.Count();
  while (FFolded < count) {
    // Each round stops at the next leaf boundary. With 70 of 200 items folded, 70 | 63 is 127, so
    // items 70 to 127 go into leaf 1 from offset 6, then 128 to 191, then 192 to 199. The 64-bit
    // sum keeps the + 1 from overflowing at the largest index.
    const int32_t first = FFolded;
    const int32_t leafEnd =
        static_cast<int32_t>(std::min<int64_t>(count, int64_t{first | int32_t{kLeafSize - 1}} + 1));
    const uint32_t at = static_cast<uint32_t>(first) & (kLeafSize - 1);
    const TNode part =
        Summarise(AItems.RunFrom(first).first(static_cast<size_t>(leafEnd - first)), at);
    FoldUp(first, static_cast<size_t>(first) >> kLeafShift, part);
    // Moved on only after FoldUp succeeded; until then the part counts as not folded.
    FFolded = leafEnd;
  }
}

void TListSourceYSummary::FoldUp(int32_t AFirst, size_t ALeaf, const TNode &APart) {
  // Stale until done: should a node fail to be allocated, the next question rebuilds.
  StaleFrom(AFirst);
  // The part's positions count from the start of its leaf, so each level adds where that leaf lies
  // in the node: leaf 17 starts at item 1088, which is offset 64 in its level 1 node.
  const uint32_t leafStart = static_cast<uint32_t>(AFirst) & ~(kLeafSize - 1);
  size_t index = ALeaf;
  for (size_t level = 0;; ++level) {
    TNodes &nodes = FLevels[level];
    // At most one node is missing per level, since parts arrive in item order. A part holds at
    // least one item and so always changes a fresh node, which means the early exit below cannot
    // skip a parent that has yet to be created.
    if (index == nodes.size()) nodes.emplace_back();
    // A node that the part does not change leaves every node above it as it was.
    const uint32_t at = leafStart & ((uint32_t{1} << Shift(level)) - 1);
    const bool changed = Combine(nodes[index], APart, at);
    if (level + 1 == FLevels.size()) {
      if (nodes.size() > 1) {
        // The top level got its second node: a new top over both.
        TNode top;
        for (size_t n = 0; n < nodes.size(); ++n)
          Combine(top, nodes[n], static_cast<uint32_t>(n << Shift(level)));
        TNodes above;
        above.push_back(top);
        // This may move the levels in memory, so the reference nodes must not be used after it.
        FLevels.push_back(std::move(above));
      }
      break;
    }
    if (!changed) break;
    index >>= kFanShift;
  }
  FStale = false;
}

// Recomputes the nodes from their items or children, since an overwritten extreme may have to
// shrink and Combine can only widen. AFirst must not be negative; ALast is cut to the known items.
// Changing items 1000 to 1100 redoes leaves 15 to 17, then nodes 0 and 1 on level 1.
void TListSourceYSummary::Changed(const TListSourceItems &AItems, int32_t AFirst, int32_t ALast) {
  FoldPending(AItems);
  // Nodes past a stale prefix wait for the rebuild.
  const int32_t known = FStale ? FSummarised : AItems.Count();
  if (AFirst >= known) return;
  size_t lo = static_cast<size_t>(AFirst) >> kLeafShift;
  size_t hi = static_cast<size_t>(std::min(ALast, known - 1)) >> kLeafShift;
  for (size_t j = lo; j <= hi; ++j) FLevels[0][j] = LeafOf(AItems, j);
  // Upward, because each parent reads the children just redone.
  for (size_t level = 1; level < FLevels.size(); ++level) {
    lo >>= kFanShift;
    hi >>= kFanShift;
    for (size_t j = lo; j <= hi; ++j) FLevels[level][j] = ParentOf(level, j);
  }
}

// Rebuilds level by level from the first leaf not fully known. With 3000 items of which 2000 are
// known, leaves 31 to 46 are redone, then nodes 1 and 2 on level 1, then the top.
void TListSourceYSummary::Refresh(const TListSourceItems &AItems) {
  if (!FStale) return;
  const int32_t count = AItems.Count();
  size_t stale = static_cast<size_t>(FSummarised) >> kLeafShift;
  size_t size = NodesFor(static_cast<size_t>(count), kLeafShift);
  size_t level = 0;
  for (;;) {
    TNodes &nodes = FLevels[level];
    // Nodes that do not exist yet are built as well, even if they come before the stale position.
    const size_t from = std::min(stale, nodes.size());
    nodes.resize(size);
    for (size_t j = from; j < size; ++j)
      nodes[j] = level == 0 ? LeafOf(AItems, j) : ParentOf(level, j);
    if (size <= 1) break;
    stale = from >> kFanShift;
    size = NodesFor(size, kFanShift);
    if (++level == FLevels.size()) FLevels.emplace_back();
  }
  // Drops levels left over from a longer list, so that the last level is again the one with a
  // single node.
  FLevels.resize(level + 1);
  // Cleared last: if an allocation fails above, the nodes stay stale and the next question starts
  // over.
  FStale = false;
  FFolded = count;
}

// For items 100 to 300 under node 0 of level 1, the leaves are 100 >> 6 = 1 up to 300 >> 6 = 4,
// returned as [1, 5).
std::pair<size_t, size_t> TListSourceYSummary::ChildrenMeeting(size_t ALevel, size_t ANode,
                                                               int32_t AFirst,
                                                               int32_t ALast) const {
  const int childShift = Shift(ALevel - 1);
  const size_t from = std::max(ANode * kFan, static_cast<size_t>(AFirst) >> childShift);
  const size_t to = std::min({FLevels[ALevel - 1].size(), (ANode + 1) * kFan,
                              (static_cast<size_t>(ALast) >> childShift) + 1});
  return {from, to};
}

// Over items 100 to 300 of 1000, leaves 2 and 3 are taken whole, while 100 to 127 and 256 to 300
// are read item by item. Pieces must be met in ascending order, or the first of equal extremes
// would not win.
void TListSourceYSummary::Visit(const TListSourceItems &AItems, TSearch &ASearch, size_t ALevel,
                                size_t ANode) const {
  const int shift = Shift(ALevel);
  const int64_t start = static_cast<int64_t>(ANode) << shift;
  // Cut to the item count, so a partly filled last node can still lie wholly inside the range. 64
  // bits, as the nominal end may exceed an int32_t.
  const int64_t end = std::min<int64_t>(ASearch.Count, start + (int64_t{1} << shift));
  if (end <= ASearch.First || start > ASearch.Last) return;
  if (ASearch.First <= start && end - 1 <= ASearch.Last) {
    ASearch.TakeNode(FLevels[ALevel][ANode], start);
    return;
  }
  if (ALevel == 0) {
    const auto lo = static_cast<int32_t>(std::max<int64_t>(ASearch.First, start));
    const auto hi = static_cast<int32_t>(std::min<int64_t>(ASearch.Last, end - 1));
    const std::span<const TChartDataItem> run = AItems.RunFrom(lo);
    for (int32_t i = lo; i <= hi; ++i) ASearch.TakeItem(run[static_cast<size_t>(i - lo)].Y, i);
    return;
  }
  const auto [from, to] = ChildrenMeeting(ALevel, ANode, ASearch.First, ASearch.Last);
  for (size_t c = from; c < to; ++c) Visit(AItems, ASearch, ALevel - 1, c);
}

TCustomChartSource::TYExtremes TListSourceYSummary::Find(const TListSourceItems &AItems,
                                                         int32_t AFirst, int32_t ALast) {
  // Exactly one of these two has work to do: FoldPending returns at once on stale nodes, Refresh
  // on current ones. After both, the nodes cover every item.
  FoldPending(AItems);
  Refresh(AItems);
  TCustomChartSource::TYExtremes result;
  TSearch search;
  search.First = std::max(AFirst, 0);
  search.Last = std::min(ALast, AItems.Count() - 1);
  search.Count = AItems.Count();
  // Also catches an empty list, whose top level has no node to visit.
  if (search.First > search.Last) return result;
  Visit(AItems, search, FLevels.size() - 1, 0);
  result.MinIndex = search.Min.Index;
  result.MaxIndex = search.Max.Index;
  result.HasNaN = search.HasNaN;
  return result;
}

// The fixed part of one FindPassing call. Test is a reference, so this must not outlive that call.
struct TListSourceYSummary::TPassingSearch {
  int32_t First;
  int32_t Last;
  const TCustomChartSource::TYTest &Test;
  bool FromEnd;
};

int64_t TListSourceYSummary::Passing(const TListSourceItems &AItems, const TPassingSearch &ASearch,
                                     size_t ALevel, size_t ANode) const {
  const int shift = Shift(ALevel);
  const int64_t start = static_cast<int64_t>(ANode) << shift;
  const int64_t end = std::min<int64_t>(AItems.Count(), start + (int64_t{1} << shift));
  if (end <= ASearch.First || start > ASearch.Last) return -1;
  // Skipping is right only for a test that NaN fails and that no value between two failing
  // extremes passes. A node that is not skipped is still descended into, since its extremes tell
  // that an item passes but not which one comes first.
  if (ASearch.First <= start && end - 1 <= ASearch.Last) {
    const TNode &node = FLevels[ALevel][ANode];
    if (!node.HasNumbers() || !(ASearch.Test.Passes(node.Min) || ASearch.Test.Passes(node.Max)))
      return -1;
  }
  if (ALevel == 0) {
    const auto lo = static_cast<int32_t>(std::max<int64_t>(ASearch.First, start));
    const auto hi = static_cast<int32_t>(std::min<int64_t>(ASearch.Last, end - 1));
    const std::span<const TChartDataItem> run = AItems.RunFrom(lo);
    const auto passes = [&](int32_t AIndex) {
      return ASearch.Test.Passes(run[static_cast<size_t>(AIndex - lo)].Y);
    };
    if (ASearch.FromEnd) {
      for (int32_t i = hi; i >= lo; --i)
        if (passes(i)) return i;
    } else {
      for (int32_t i = lo; i <= hi; ++i)
        if (passes(i)) return i;
    }
    return -1;
  }
  const auto [from, to] = ChildrenMeeting(ALevel, ANode, ASearch.First, ASearch.Last);
  // Children are tried from the side the search starts on, so the first hit is the answer and the
  // rest are left unread.
  for (size_t k = 0; from + k < to; ++k) {
    const size_t c = ASearch.FromEnd ? to - 1 - k : from + k;
    if (const int64_t found = Passing(AItems, ASearch, ALevel - 1, c); found >= 0) return found;
  }
  return -1;
}

int32_t TListSourceYSummary::FindPassing(const TListSourceItems &AItems, int32_t AFirst,
                                         int32_t ALast, const TCustomChartSource::TYTest &ATest,
                                         bool AFromEnd) {
  FoldPending(AItems);
  Refresh(AItems);
  const TPassingSearch search{std::max(AFirst, 0), std::min(ALast, AItems.Count() - 1), ATest,
                              AFromEnd};
  if (search.First > search.Last) return -1;
  return static_cast<int32_t>(Passing(AItems, search, FLevels.size() - 1, 0));
}

} // namespace velloran
