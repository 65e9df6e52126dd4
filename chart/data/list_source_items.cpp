#include "chart/data/list_source_items.h"

#include <algorithm>
#include <utility>

namespace velloran {

namespace {
constexpr size_t kBlockBytes = sizeof(TChartDataItem) * TListSourceItems::kBlockSize;

// Raw memory: an item is built in its place when it is appended, so a page is first written
// when an item lands on it.
TChartDataItem *NewBlock() { return static_cast<TChartDataItem *>(::operator new(kBlockBytes)); }
void DeleteBlock(TChartDataItem *ABlock) { ::operator delete(ABlock); }
} // namespace

void TListSourceItems::AddBlock() {
  if (FSpare == nullptr) FSpare = NewBlock();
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
  if (FSpare == nullptr)
    FSpare = emptied;
  else
    DeleteBlock(emptied);
}

void TListSourceItems::ShiftUp(int32_t AFirst, int32_t ALast) {
  int32_t to = ALast;
  while (to > AFirst) {
    const int32_t blockStart = to & ~kBlockMask;
    TChartDataItem *block = FBlocks[static_cast<size_t>(to >> kBlockShift)];
    // The lowest target whose source lies in this block.
    const int32_t low = std::max(AFirst, blockStart) + 1;
    if (to >= low) {
      std::move_backward(block + (low - 1 - blockStart), block + (to - blockStart),
                         block + (to - blockStart + 1));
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
      std::move(block + (to + 1 - blockStart), block + (high + 2 - blockStart),
                block + (to - blockStart));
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

void TListSourceItems::Clear() {
  for (int32_t i = 0; i < FCount; i += kBlockSize)
    std::destroy(RunFrom(i).begin(), RunFrom(i).end());
  for (TChartDataItem *block : FBlocks) DeleteBlock(block);
  FBlocks.clear();
  FBlocks.shrink_to_fit();
  if (FSpare != nullptr) DeleteBlock(std::exchange(FSpare, nullptr));
  FCount = 0;
  FEnd = nullptr;
  FBlockEnd = nullptr;
}

} // namespace velloran
