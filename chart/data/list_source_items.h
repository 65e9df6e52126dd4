// chart/data/list_source_items.h
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "chart/data/chart_data_item.h"

namespace velloran {

// The items of a list source, in blocks of a fixed number of items with an index of blocks.
// An item never moves while others are appended, so growth writes each page once and copies
// nothing; inserting or erasing in the middle moves the items behind it, as in an array.
// Position i is item i % BlockSize of block i / BlockSize: every block but the last is full.
// Items are moved as their X and Y values, a block's stretch at a time, with the extras of the
// few items that have any moved after them in the table of item extras.
class TListSourceItems {
public:
  static constexpr int kBlockShift = 13;
  static constexpr int32_t kBlockSize = int32_t{1} << kBlockShift; // 8192 items, 128 KiB
  static constexpr int32_t kBlockMask = kBlockSize - 1;
  // The blocks from this one on (from item 2^20, 16 MiB, on) come from the item block pool,
  // whose chunks are made resident whole, ahead of demand by a thread of the pool; the ones
  // before from operator new, whose pages become resident as items land on them. A small list
  // holds no more than its blocks; the pool's resident blocks not yet handed out, less than one
  // chunk besides the ready ones (under 6 MiB in all for all large lists together), are under
  // two fifths of the first large one.
  static constexpr int32_t kPooledFromBlock = 128;

  TListSourceItems() = default;
  TListSourceItems(const TListSourceItems &) = delete;
  TListSourceItems &operator=(const TListSourceItems &) = delete;
  ~TListSourceItems() { Clear(); }

  int32_t Count() const { return FCount; }
  TChartDataItem &operator[](int32_t AIndex) {
    return FBlocks[static_cast<size_t>(AIndex >> kBlockShift)][AIndex & kBlockMask];
  }
  const TChartDataItem &operator[](int32_t AIndex) const {
    return FBlocks[static_cast<size_t>(AIndex >> kBlockShift)][AIndex & kBlockMask];
  }
  // The items from AIndex to the end of its block (or of the list); AIndex must be valid.
  std::span<TChartDataItem> RunFrom(int32_t AIndex) {
    const int64_t blockEnd = int64_t{AIndex | kBlockMask} + 1;
    const int64_t end = std::min<int64_t>(FCount, blockEnd);
    return {&(*this)[AIndex], static_cast<size_t>(end - AIndex)};
  }
  std::span<const TChartDataItem> RunFrom(int32_t AIndex) const {
    return const_cast<TListSourceItems *>(this)->RunFrom(AIndex);
  }

  // The item at Count - 1; the list must not be empty.
  const TChartDataItem &Last() const { return FEnd[-1]; }

  // A new item at the end, plain or moved from AItem.
  TChartDataItem &Append(TChartDataItem &&AItem = TChartDataItem()) {
    if (FEnd == FBlockEnd) AddBlock();
    TChartDataItem *item = new (FEnd) TChartDataItem(std::move(AItem));
    ++FEnd;
    ++FCount;
    return *item;
  }
  // A new plain point at the end.
  TChartDataItem &Append(double AX, double AY, TChartColor AColor) {
    if (FEnd == FBlockEnd) AddBlock();
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
    // The pair in registers here: else GCC 12 may store the two values to a stack slot inlined
    // in a caller's loop and load the item back from it whole, which waits for both stores to
    // complete (1.4 ns a pair in BM_AddToShownSeries).
    asm("" : "+x"(AX), "+x"(AY));
#endif
    TChartDataItem *item = new (FEnd) TChartDataItem(AX, AY, AColor);
    ++FEnd;
    ++FCount;
    return *item;
  }
  // A new plain item at APosition (0 .. Count); the items from there on move up by one.
  TChartDataItem &Insert(int32_t APosition);
  void Erase(int32_t APosition);
  // Moves the item at AFrom to ATo; the items between shift by one to make room.
  void Move(int32_t AFrom, int32_t ATo);
  void Clear();

  // Puts the items in the order of ALess (a strict weak order); not stable.
  template <class TLess> void Sort(TLess ALess) {
    if (FCount <= 1) return;
    if (TItemExtrasTable::IsEmpty()) {
      // Items of one block lie side by side: sorted there, without the positions' arithmetic.
      if (FCount <= kBlockSize) {
        const std::span<TChartDataItem> run = RunFrom(0);
        std::sort(run.begin(), run.end(), ALess);
      } else {
        std::sort(begin(), end(), ALess);
      }
      return;
    }
    // While any item has extras, every move of an item looks in their table: the positions are
    // sorted instead, and then the items' values move once each, their extras after them.
    std::vector<int32_t> order(static_cast<size_t>(FCount));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [this, &ALess](int32_t A, int32_t B) { return ALess((*this)[A], (*this)[B]); });
    Permute(order);
  }

  // Positions as random-access iterators, for the algorithms that sort or search.
  // The iterator holds the block table itself: one load less per step than going through the
  // list. Only appending and removing invalidate it.
  template <typename TItem> class TIterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = TChartDataItem;
    using difference_type = std::ptrdiff_t;
    using pointer = TItem *;
    using reference = TItem &;

    TIterator() = default;
    TIterator(TChartDataItem *const *ABlocks, int32_t AIndex) : FBlocks(ABlocks), FIndex(AIndex) {}
    reference operator*() const { return At(FIndex); }
    pointer operator->() const { return &At(FIndex); }
    reference operator[](difference_type AN) const { return At(FIndex + static_cast<int32_t>(AN)); }
    TIterator &operator++() { return ++FIndex, *this; }
    TIterator &operator--() { return --FIndex, *this; }
    TIterator operator++(int) { return {FBlocks, FIndex++}; }
    TIterator operator--(int) { return {FBlocks, FIndex--}; }
    TIterator &operator+=(difference_type AN) { return FIndex += static_cast<int32_t>(AN), *this; }
    TIterator &operator-=(difference_type AN) { return FIndex -= static_cast<int32_t>(AN), *this; }
    friend TIterator operator+(TIterator AIt, difference_type AN) { return AIt += AN; }
    friend TIterator operator+(difference_type AN, TIterator AIt) { return AIt += AN; }
    friend TIterator operator-(TIterator AIt, difference_type AN) { return AIt -= AN; }
    friend difference_type operator-(const TIterator &A, const TIterator &B) {
      return A.FIndex - B.FIndex;
    }
    friend bool operator==(const TIterator &A, const TIterator &B) { return A.FIndex == B.FIndex; }
    friend auto operator<=>(const TIterator &A, const TIterator &B) {
      return A.FIndex <=> B.FIndex;
    }

  private:
    TItem &At(int32_t AIndex) const {
      return FBlocks[static_cast<size_t>(AIndex >> kBlockShift)][AIndex & kBlockMask];
    }

    TChartDataItem *const *FBlocks = nullptr;
    int32_t FIndex = 0;
  };
  using iterator = TIterator<TChartDataItem>;
  using const_iterator = TIterator<const TChartDataItem>;
  iterator begin() { return {FBlocks.data(), 0}; }
  iterator end() { return {FBlocks.data(), FCount}; }
  const_iterator begin() const { return {FBlocks.data(), 0}; }
  const_iterator end() const { return {FBlocks.data(), FCount}; }

private:
  void AddBlock();
  // Item i := item i - 1 for i from ALast down to AFirst + 1 (the item at AFirst is left moved
  // from), block by block.
  void ShiftUp(int32_t AFirst, int32_t ALast);
  // Item i := item i + 1 for i from AFirst up to ALast - 1.
  void ShiftDown(int32_t AFirst, int32_t ALast);
  void RemoveLast();
  // Item j := the item at AOrder[j] before, for every j; AOrder, a permutation of the positions,
  // is used up.
  void Permute(std::vector<int32_t> &AOrder);

  // One block per started kBlockSize items: ceil(Count / kBlockSize) of them.
  std::vector<TChartDataItem *> FBlocks;
  // One empty block kept back, so that adding and removing at a block's edge does not allocate
  // and free a block each time; it comes from where a block at FBlocks.size() comes from.
  TChartDataItem *FSpare = nullptr;
  int32_t FCount = 0;
  // Just past the last item, and the end of its block: both null while there are no items. An
  // append then needs neither the count nor the block table.
  TChartDataItem *FEnd = nullptr;
  TChartDataItem *FBlockEnd = nullptr;
};

} // namespace velloran
