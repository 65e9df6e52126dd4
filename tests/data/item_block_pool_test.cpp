#include "chart/data/item_block_pool.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "chart/data/list_source.h"
#include "chart/data/list_source_items.h"
#include "tests/support/child_process.h"

namespace velloran {
namespace {

constexpr int32_t kBlock = TListSourceItems::kBlockSize;
// The first item whose block comes from the pool.
constexpr int32_t kPooledFrom = TListSourceItems::kPooledFromBlock * kBlock;

double YOf(int32_t AI) { return static_cast<double>((uint32_t(AI) * 2654435761u) % 1000003u); }

// The items' values beside a plain copy of what they should be.
class PooledItems : public ::testing::Test {
protected:
  void Append(int32_t ACount) {
    for (int32_t k = 0; k < ACount; ++k) {
      const auto i = static_cast<int32_t>(FModel.size());
      FItems.Append(i, YOf(i), ChartColorNone);
      FModel.emplace_back(i, YOf(i));
    }
  }
  void Insert(int32_t APosition, double AX) {
    TChartDataItem &item = FItems.Insert(APosition);
    item.X = AX;
    item.Y = -AX;
    FModel.insert(FModel.begin() + APosition, {AX, -AX});
  }
  void Erase(int32_t APosition) {
    FItems.Erase(APosition);
    FModel.erase(FModel.begin() + APosition);
  }
  void ExpectSame() {
    ASSERT_EQ(FItems.Count(), static_cast<int32_t>(FModel.size()));
    for (int32_t i = 0; i < FItems.Count(); ++i)
      if (FItems[i].X != FModel[i].first || FItems[i].Y != FModel[i].second) {
        ADD_FAILURE() << "item " << i << " is " << FItems[i].X << ", " << FItems[i].Y
                      << " instead of " << FModel[i].first << ", " << FModel[i].second;
        return;
      }
  }
  // The blocks of ACount items that come from the pool, with the spare.
  static size_t PooledBlocks(int32_t ACount) {
    const int32_t blocks = (ACount + kBlock - 1) / kBlock;
    return static_cast<size_t>(std::max(blocks - TListSourceItems::kPooledFromBlock, 0));
  }

  TListSourceItems FItems;
  std::vector<std::pair<double, double>> FModel;
};

TEST_F(PooledItems, AcrossTheThresholdEveryEditKeepsTheValues) {
  ASSERT_EQ(TItemBlockPool::BlocksOut(), 0u);
  Append(kPooledFrom - 10);
  EXPECT_EQ(TItemBlockPool::BlocksOut(), 0u); // a list below the threshold takes none
  Append(2 * kBlock + 110);
  EXPECT_EQ(TItemBlockPool::BlocksOut(), PooledBlocks(FItems.Count()));
  EXPECT_EQ(TItemBlockPool::Chunks(), 1u);
  ExpectSame();

  // Items of a pooled block move into the blocks before it and back, one with a colour.
  FItems[FItems.Count() - 50].SetColor(0x123456);
  for (int k = 0; k < 2 * kBlock + 300; ++k) Erase(FItems.Count() - 120);
  EXPECT_LT(FItems.Count(), kPooledFrom);
  EXPECT_EQ(FItems[FItems.Count() - 50].Color(), 0x123456);
  EXPECT_EQ(TItemBlockPool::BlocksOut(), 1u); // the first pooled block, kept back as the spare
  for (int k = 0; k < kBlock + 400; ++k) Insert(FItems.Count() - 60, 0.5 + k);
  EXPECT_EQ(TItemBlockPool::BlocksOut(), PooledBlocks(FItems.Count()));
  ExpectSame();
  // Across the whole list, from the front.
  Insert(3, -1);
  Erase(1);
  Erase(kPooledFrom);
  ExpectSame();

  // Sorted by Y: the positions move, the coloured item's colour goes with it.
  const TChartDataItem coloured = FItems[FItems.Count() - 50];
  FItems.Sort([](const TChartDataItem &A, const TChartDataItem &B) {
    return A.Y < B.Y || (A.Y == B.Y && A.X < B.X);
  });
  std::sort(FModel.begin(), FModel.end(), [](const auto &A, const auto &B) {
    return std::pair(A.second, A.first) < std::pair(B.second, B.first);
  });
  ExpectSame();
  int32_t colouredItems = 0;
  for (int32_t i = 0; i < FItems.Count(); ++i)
    if (FItems[i].Color() == 0x123456) {
      ++colouredItems;
      EXPECT_EQ(FItems[i].X, coloured.X);
      EXPECT_EQ(FItems[i].Y, coloured.Y);
    }
  EXPECT_EQ(colouredItems, 1);

  FItems.Clear();
  FModel.clear();
  EXPECT_EQ(TItemBlockPool::BlocksOut(), 0u);
  EXPECT_EQ(TItemBlockPool::Chunks(), 0u);
  Append(kPooledFrom + 1); // and again after the clearing
  EXPECT_EQ(TItemBlockPool::BlocksOut(), 1u);
  ExpectSame();
}

// Every item of every list, checked where it is.
void ExpectValues(const TListChartSource &ASource, double AOffset) {
  ASSERT_GT(ASource.Count(), 0);
  for (int32_t i = 0; i < ASource.Count(); ++i)
    if (ASource.Item(i).X != i || ASource.Item(i).Y != YOf(i) + AOffset) {
      ADD_FAILURE() << "item " << i << " of the source with offset " << AOffset;
      return;
    }
}

TEST(ItemBlockPool, SourcesShareChunksAndOneGrowsIntoWhatAnotherFreed) {
  auto first = std::make_unique<TListChartSource>();
  TListChartSource second;
  for (int32_t i = 0; i < kPooledFrom; ++i) {
    first->Add(i, YOf(i));
    second.Add(i, YOf(i) + 1);
  }
  EXPECT_EQ(TItemBlockPool::BlocksOut(), 0u);
  // In turns a block each: the chunks hold blocks of both.
  for (int32_t i = kPooledFrom; i < kPooledFrom + 12 * kBlock; ++i) {
    first->Add(i, YOf(i));
    second.Add(i, YOf(i) + 1);
  }
  EXPECT_EQ(TItemBlockPool::BlocksOut(), 24u);
  EXPECT_EQ(TItemBlockPool::Chunks(), 2u);
  ExpectValues(*first, 0);
  ExpectValues(second, 1);
  // The Y summary of a large source against a scan (its leaves outgrow the heap's piece).
  TCustomChartSource::TYExtremes found;
  second.FindYExtremes(100, second.Count() - 7, found);
  double low = YOf(100) + 1, high = low;
  for (int32_t i = 100; i <= second.Count() - 7; ++i) {
    low = std::min(low, YOf(i) + 1);
    high = std::max(high, YOf(i) + 1);
  }
  EXPECT_EQ(second.Item(found.MinIndex).Y, low);
  EXPECT_EQ(second.Item(found.MaxIndex).Y, high);

  // The first goes; the second grows into the blocks it left before any new chunk.
  first.reset();
  EXPECT_EQ(TItemBlockPool::BlocksOut(), 12u);
  EXPECT_EQ(TItemBlockPool::Chunks(), 2u);
  for (int32_t i = second.Count(); i < kPooledFrom + 20 * kBlock; ++i) second.Add(i, YOf(i) + 1);
  EXPECT_EQ(TItemBlockPool::BlocksOut(), 20u);
  EXPECT_EQ(TItemBlockPool::Chunks(), 2u);
  ExpectValues(second, 1);
  // Emptied from the end, a chunk goes back once its last block does.
  while (second.Count() > kPooledFrom + kBlock) second.Delete(second.Count() - 1);
  EXPECT_EQ(TItemBlockPool::BlocksOut(), 2u); // the last block and the spare
  EXPECT_LE(TItemBlockPool::Chunks(), 2u);
  ExpectValues(second, 1);
  second.Clear();
  EXPECT_EQ(TItemBlockPool::Chunks(), 0u);
}

TEST(ItemBlockPool, SourcesOnTwoThreadsTakeAndGiveAtOnce) {
  const auto fill = [](double AOffset, bool &AOk) {
    for (int round = 0; round < 2; ++round) {
      TListChartSource source;
      for (int32_t i = 0; i < kPooledFrom + 40 * kBlock; ++i) source.Add(i, YOf(i) + AOffset);
      AOk = source.Count() == kPooledFrom + 40 * kBlock;
      for (int32_t i = 0; AOk && i < source.Count(); ++i)
        AOk = source.Item(i).X == i && source.Item(i).Y == YOf(i) + AOffset;
      while (source.Count() > kPooledFrom) source.Delete(source.Count() - 1);
    }
  };
  bool ok[2] = {false, false};
  std::thread other(fill, 2.0, std::ref(ok[1]));
  fill(3.0, ok[0]);
  other.join();
  EXPECT_TRUE(ok[0]);
  EXPECT_TRUE(ok[1]);
  EXPECT_EQ(TItemBlockPool::BlocksOut(), 0u);
  EXPECT_EQ(TItemBlockPool::Chunks(), 0u);
}

TEST(ItemBlockPool, BlocksAreAlignedAndDistinctAndChunksGoBackWhenEmpty) {
  std::vector<void *> blocks;
  for (int i = 0; i < 2 * TItemBlockPool::kBlocksPerChunk + 1; ++i)
    blocks.push_back(TItemBlockPool::Take());
  EXPECT_EQ(TItemBlockPool::Chunks(), 3u);
  std::set<void *> distinct(blocks.begin(), blocks.end());
  EXPECT_EQ(distinct.size(), blocks.size());
  for (void *block : blocks) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % TItemBlockPool::kBlockBytes, 0u);
    static_cast<char *>(block)[0] = 1; // writable, first and last byte
    static_cast<char *>(block)[TItemBlockPool::kBlockBytes - 1] = 1;
  }
  // Every other block back: the chunk of the one block alone goes, and the block taken next
  // is the lowest of those given back.
  for (size_t i = 0; i < blocks.size(); i += 2) TItemBlockPool::Give(blocks[i]);
  EXPECT_EQ(TItemBlockPool::Chunks(), 2u);
  uintptr_t lowest = UINTPTR_MAX;
  for (size_t i = 0; i + 1 < blocks.size(); i += 2)
    lowest = std::min(lowest, reinterpret_cast<uintptr_t>(blocks[i]));
  void *again = TItemBlockPool::Take();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(again), lowest);
  TItemBlockPool::Give(again);
  for (size_t i = 1; i < blocks.size(); i += 2) TItemBlockPool::Give(blocks[i]);
  EXPECT_EQ(TItemBlockPool::Chunks(), 0u);
  EXPECT_EQ(TItemBlockPool::BlocksOut(), 0u);
  TItemBlockPool::Give(nullptr);
}

// The pool's thread runs where the process may use more than one core.
bool PoolHasThread() {
  cpu_set_t cores;
  return sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 1;
}

constexpr int32_t kChunkItems = TItemBlockPool::kBlocksPerChunk * kBlock;

TEST_F(PooledItems, GrowingAcrossManyChunksFindsEachReadyAndHoldsNoMoreThanTheReadyAhead) {
  if (!PoolHasThread()) GTEST_SKIP() << "one core: no thread of the pool";
  const size_t onDemand = TItemBlockPool::ChunksMappedOnDemand();
  // With the thread given time after each chunk, not one chunk is mapped by the list's thread,
  // the first pooled one included, and the ready chunks are exactly those allowed.
  Append(kPooledFrom);
  for (int chunk = 0; chunk < 6; ++chunk) {
    TItemBlockPool::Settle();
    EXPECT_EQ(TItemBlockPool::ReadyChunks(), TItemBlockPool::kReadyChunks);
    Append(kChunkItems);
  }
  EXPECT_EQ(TItemBlockPool::ChunksMappedOnDemand(), onDemand);
  // Racing the thread: the ready chunks stay within bounds at every block.
  for (int block = 0; block < 30 * TItemBlockPool::kBlocksPerChunk; ++block) {
    Append(kBlock);
    ASSERT_LE(TItemBlockPool::ReadyChunks(), TItemBlockPool::kReadyChunks);
  }
  EXPECT_EQ(TItemBlockPool::BlocksOut(), PooledBlocks(FItems.Count()));
  ExpectSame();
  FItems.Clear();
  TItemBlockPool::Settle();
  EXPECT_EQ(TItemBlockPool::ReadyChunks(), 0u); // with the last pooled block
  EXPECT_EQ(TItemBlockPool::Chunks(), 0u);
}

TEST(ItemBlockPool, ReadyChunksServeTwoSourcesAndGoWhenTheLastOneDoes) {
  if (!PoolHasThread()) GTEST_SKIP() << "one core: no thread of the pool";
  auto first = std::make_unique<TListChartSource>();
  TListChartSource second;
  const size_t onDemand = TItemBlockPool::ChunksMappedOnDemand();
  for (int32_t i = 0; i < kPooledFrom + 8 * kChunkItems; ++i) {
    if (i % (kChunkItems / 2) == 0) TItemBlockPool::Settle(); // both take a chunk's worth
    first->Add(i, YOf(i));
    second.Add(i, YOf(i) + 1);
  }
  EXPECT_EQ(TItemBlockPool::ChunksMappedOnDemand(), onDemand);
  ExpectValues(*first, 0);
  ExpectValues(second, 1);
  // One goes: its chunks become ready up to the bound, the rest go back to the system.
  first.reset();
  TItemBlockPool::Settle();
  EXPECT_EQ(TItemBlockPool::ReadyChunks(), TItemBlockPool::kReadyChunks);
  second.Clear();
  TItemBlockPool::Settle();
  EXPECT_EQ(TItemBlockPool::ReadyChunks(), 0u);
  EXPECT_EQ(TItemBlockPool::Chunks(), 0u);
}

TEST(ItemBlockPool, ASourceDestroyedWhileTheThreadPopulatesLeavesNothingBehind) {
  // Each source takes the ready chunks and is gone while the thread replaces them: the chunks
  // it was populating are dropped, not kept ready nor left mapped.
  // The virtual size: a chunk dropped but never unmapped stays in it.
  const long before = MappedBytes();
  for (int round = 0; round < 12; ++round) {
    {
      TListChartSource source;
      for (int32_t i = 0; i < kPooledFrom + 2 * kChunkItems + 1; ++i) source.Add(i, YOf(i));
    }
    TItemBlockPool::Settle();
    ASSERT_EQ(TItemBlockPool::ReadyChunks(), 0u) << "round " << round;
    ASSERT_EQ(TItemBlockPool::Chunks(), 0u);
  }
  // A chunk a round left mapped would be 24 MiB more. (AddressSanitizer keeps the freed heap
  // blocks of every round mapped in its quarantine.)
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(MappedBytes() - before, long{16} << 20);
#else
  (void)before;
#endif
}

// Grows a list into the pool and lets it go; at the process's exit, after the pool's thread has
// been stopped.
struct TGrowAtExit {
  ~TGrowAtExit() {
    TListSourceItems items;
    for (int32_t i = 0; i < kPooledFrom + 3 * kChunkItems; ++i)
      items.Append(i, YOf(i), ChartColorNone);
  }
};

// The process exits while the thread populates: lists destroyed before and after the thread is
// stopped give their blocks back, and one grows into the pool after it.
TEST(ItemBlockPoolDeathTest, TheProcessExitsCleanlyWithTheThreadAlive) {
  GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, whose pool is unused
  EXPECT_EXIT(
      {
        // Destroyed after the thread is stopped: built before the pool's first use.
        static TGrowAtExit growAtExit;
        static TListSourceItems early;
        for (int32_t i = 0; i < kPooledFrom + kChunkItems; ++i)
          early.Append(i, YOf(i), ChartColorNone);
        // Destroyed while the thread still runs.
        static TListSourceItems late;
        for (int32_t i = 0; i < kPooledFrom + 2 * kChunkItems; ++i)
          late.Append(i, YOf(i), ChartColorNone);
        std::exit(TItemBlockPool::BlocksOut() > 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

#if !defined(__SANITIZE_ADDRESS__)
// No room for a chunk under an address-space limit, in a child process: the list's append raises
// std::bad_alloc as operator new would, and the list stays as it was. The pool is in use before
// the fork, so the child has no thread of the pool's to get a chunk ready before the limit.
TEST(ItemBlockPool, WithoutRoomForAChunkAnAppendRaisesBadAllocAndChangesNothing) {
  ASSERT_EQ(TItemBlockPool::BlocksOut(), 0u);
  ExpectSucceedsInChild([] {
    TListSourceItems items;
    for (int32_t i = 0; i < kPooledFrom; ++i) items.Append(i, YOf(i), ChartColorNone);
    if (!LimitAddressSpace(1 << 20)) return 10;
    try {
      items.Append(kPooledFrom, 0, ChartColorNone);
      return 11;
    } catch (const std::bad_alloc &) {
    }
    if (items.Count() != kPooledFrom || items.Last().X != kPooledFrom - 1) return 12;
    if (TItemBlockPool::Chunks() != 0 || TItemBlockPool::BlocksOut() != 0 ||
        TItemBlockPool::ReadyChunks() != 0)
      return 13;
    return 0;
  });
}
#endif

} // namespace
} // namespace velloran
