#include "chart/data/list_source_items.h"

#include <algorithm>
#include <utility>

#include "chart/data/item_block_pool.h"

namespace velloran {

namespace {
constexpr size_t kBlockBytes = sizeof(TChartDataItem) * TListSourceItems::kBlockSize;
static_assert(kBlockBytes == TItemBlockPool::kBlockBytes);

// Whether the block at AIndex of the block table comes from the pool.
bool Pooled(size_t AIndex) { return AIndex >= size_t{TListSourceItems::kPooledFromBlock}; }

// Raw memory: an item is built in its place when it is appended, so a page is first written
// when an item lands on it.
TChartDataItem *NewBlock(size_t AIndex) {
  // A chunk's worth of blocks before the first pooled one, the pool's thread is asked to get a
  // chunk ready, so that even the list's first pooled block finds one.
  if (AIndex + TItemBlockPool::kBlocksPerChunk == size_t{TListSourceItems::kPooledFromBlock})
    TItemBlockPool::Expect();
  return static_cast<TChartDataItem *>(Pooled(AIndex) ? TItemBlockPool::Take()
                                                      : ::operator new(kBlockBytes));
}
void DeleteBlock(TChartDataItem *ABlock, size_t AIndex) {
  if (Pooled(AIndex))
    TItemBlockPool::Give(ABlock);
  else
    ::operator delete(ABlock);
}

// The items [AFrom, AFrom + ACount) of one block take the places [ATo, ATo + ACount); the ranges
// may overlap. The items overwritten and not themselves moved lose their extras.
void MoveWithinBlock(TChartDataItem *AFrom, TChartDataItem *ATo, int32_t ACount) {
  if (ACount <= 0 || AFrom == ATo) return;
  if (ATo > AFrom) {
    for (int32_t j = ACount - 1; j >= 0; --j) {
      ATo[j].X = AFrom[j].X;
      ATo[j].Y = AFrom[j].Y;
    }
  } else {
    for (int32_t j = 0; j < ACount; ++j) {
      ATo[j].X = AFrom[j].X;
      ATo[j].Y = AFrom[j].Y;
    }
  }
  if (!TItemExtrasTable::IsEmpty())
    TItemExtrasTable::ShiftRange(
        AFrom, AFrom + ACount, (ATo - AFrom) * static_cast<std::ptrdiff_t>(sizeof(TChartDataItem)));
}
} // namespace

void TListSourceItems::AddBlock() {
  if (FSpare == nullptr) FSpare = NewBlock(FBlocks.size());
  FBlocks.push_back(FSpare); // when this fails, the block stays the spare
  FEnd = std::exchange(FSpare, nullptr);
  FBlockEnd = FEnd + kBlockSize;
}

void TListSourceItems::RemoveLast() {
  --FCount;
  (--FEnd)->~TChartDataItem();
  if ((FCount & kBlockMask) != 0) return;
  TChartDataItem *emptied = FBlocks.back();
  FBlocks.pop_back();
  // The block before, if any, is full.
  FBlockEnd = FBlocks.empty() ? nullptr : FBlocks.back() + kBlockSize;
  FEnd = FBlockEnd;
  // The emptied block is the spare now, as it comes from where the next block must; the old
  // spare came from where the block after it would.
  if (FSpare != nullptr) DeleteBlock(FSpare, FBlocks.size() + 1);
  FSpare = emptied;
}

void TListSourceItems::ShiftUp(int32_t AFirst, int32_t ALast) {
  int32_t to = ALast;
  while (to > AFirst) {
    const int32_t blockStart = to & ~kBlockMask;
    TChartDataItem *block = FBlocks[static_cast<size_t>(to >> kBlockShift)];
    // The lowest target whose source lies in this block.
    const int32_t low = std::max(AFirst, blockStart) + 1;
    if (to >= low) {
      MoveWithinBlock(block + (low - 1 - blockStart), block + (low - blockStart), to - low + 1);
      to = low - 1;
    }
    if (to > AFirst) { // the block's first item comes from the end of the block before
      block[0] = std::move((*this)[to - 1]);
      --to;
    }
  }
}

void TListSourceItems::ShiftDown(int32_t AFirst, int32_t ALast) {
  int32_t to = AFirst;
  while (to < ALast) {
    const int32_t blockStart = to & ~kBlockMask;
    TChartDataItem *block = FBlocks[static_cast<size_t>(to >> kBlockShift)];
    // The highest target whose source lies in this block.
    const int32_t high = std::min(ALast, blockStart + kBlockMask) - 1;
    if (to <= high) {
      MoveWithinBlock(block + (to + 1 - blockStart), block + (to - blockStart), high - to + 1);
      to = high + 1;
    }
    if (to < ALast) { // the block's last item comes from the start of the block after
      block[kBlockMask] = std::move((*this)[to + 1]);
      ++to;
    }
  }
}

TChartDataItem &TListSourceItems::Insert(int32_t APosition) {
  Append();
  ShiftUp(APosition, FCount - 1);
  TChartDataItem &item = (*this)[APosition];
  item = TChartDataItem();
  return item;
}

void TListSourceItems::Erase(int32_t APosition) {
  ShiftDown(APosition, FCount - 1);
  RemoveLast();
}

void TListSourceItems::Move(int32_t AFrom, int32_t ATo) {
  if (AFrom == ATo) return;
  TChartDataItem moving = std::move((*this)[AFrom]);
  if (AFrom < ATo)
    ShiftDown(AFrom, ATo);
  else
    ShiftUp(ATo, AFrom);
  (*this)[ATo] = std::move(moving);
}

void TListSourceItems::Permute(std::vector<int32_t> &AOrder) {
  // The extras leave the table while the values move, and come back under the new places. All
  // the memory is taken first: once out of the table, no extras may be lost.
  size_t count = 0;
  for (int32_t first = 0; first < FCount; first += kBlockSize) {
    const std::span<TChartDataItem> run = RunFrom(first);
    count += TItemExtrasTable::CountRange(run.data(), run.data() + run.size());
  }
  TItemExtrasTable::TTaken extras; // by old position, ascending
  extras.reserve(count);
  std::vector<int32_t> newPositions(count);
  std::vector<bool> hasExtras(static_cast<size_t>(FCount));
  for (int32_t first = 0; first < FCount; first += kBlockSize) {
    const std::span<TChartDataItem> run = RunFrom(first);
    const size_t taken = extras.size();
    TItemExtrasTable::TakeRange(run.data(), run.data() + run.size(), extras);
    // From distances in bytes within the block to positions in the list.
    for (size_t e = taken; e < extras.size(); ++e) {
      extras[e].first =
          first + extras[e].first / static_cast<std::ptrdiff_t>(sizeof(TChartDataItem));
      hasExtras[static_cast<size_t>(extras[e].first)] = true;
    }
  }
  for (int32_t j = 0; j < FCount && !extras.empty(); ++j) {
    const int32_t old = AOrder[static_cast<size_t>(j)];
    if (!hasExtras[static_cast<size_t>(old)]) continue;
    const auto found =
        std::lower_bound(extras.begin(), extras.end(), old,
                         [](const auto &AEntry, int32_t AAt) { return AEntry.first < AAt; });
    newPositions[static_cast<size_t>(found - extras.begin())] = j;
  }
  // Cycle by cycle: every item's values are written once.
  for (int32_t i = 0; i < FCount; ++i) {
    if (AOrder[static_cast<size_t>(i)] == i) continue;
    const double x = (*this)[i].X;
    const double y = (*this)[i].Y;
    int32_t j = i;
    for (;;) {
      const int32_t from = std::exchange(AOrder[static_cast<size_t>(j)], j);
      TChartDataItem &item = (*this)[j];
      if (from == i) {
        item.X = x;
        item.Y = y;
        break;
      }
      item.X = (*this)[from].X;
      item.Y = (*this)[from].Y;
      j = from;
    }
  }
  for (size_t e = 0; e < extras.size(); ++e)
    TItemExtrasTable::Put(&(*this)[newPositions[e]], std::move(extras[e].second));
}

void TListSourceItems::Clear() {
  // Items hold nothing but their values; only the extras of some need going.
  if (!TItemExtrasTable::IsEmpty())
    for (int32_t i = 0; i < FCount; i += kBlockSize) {
      const std::span<TChartDataItem> run = RunFrom(i);
      TItemExtrasTable::EraseRange(run.data(), run.data() + run.size());
    }
  for (size_t b = 0; b < FBlocks.size(); ++b) DeleteBlock(FBlocks[b], b);
  if (FSpare != nullptr) DeleteBlock(std::exchange(FSpare, nullptr), FBlocks.size());
  FBlocks.clear();
  FBlocks.shrink_to_fit();
  FCount = 0;
  FEnd = nullptr;
  FBlockEnd = nullptr;
}

} // namespace velloran
