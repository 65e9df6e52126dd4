#include "chart/data/item_block_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

// Under AddressSanitizer the blocks not handed out are poisoned, so that a use after Give is
// reported as one of freed heap memory would be: the chunks come from mmap, which it does not
// watch.
#if defined(__SANITIZE_ADDRESS__)
#define VELLORAN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLORAN_ASAN 1
#endif
#endif
#ifdef VELLORAN_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace velloran {

namespace {

constexpr std::size_t kChunkBytes = TItemBlockPool::kChunkBytes;
constexpr std::size_t kBlockBytes = TItemBlockPool::kBlockBytes;
constexpr int kBlocksPerChunk = TItemBlockPool::kBlocksPerChunk;
constexpr uint32_t kAllFree = (uint32_t{1} << kBlocksPerChunk) - 1;
static_assert(kChunkBytes % kBlockBytes == 0 && kBlocksPerChunk <= 32);

// A huge page that takes longer than this to be given costs more than the 512 small pages it
// replaces (about 0.7-0.9 ms for 2 MiB where it was measured); a huge page the kernel has at
// hand takes well under 0.1 ms. One that the hypervisor of a virtual machine has taken back
// (free page reporting) took 3-6 ms there.
constexpr std::chrono::microseconds kSlowHugePage{1000};
// After a slow huge page, this many chunks get small pages before a huge one is asked for again;
// one is asked for again as soon as a chunk has gone back to the system, whose pages are then
// the kernel's freshest.
constexpr int kSmallPageChunksBeforeAsking = 256;

struct TChunk {
  std::uintptr_t Base;
  uint32_t FreeMask; // bit k: the block at Base + k * kBlockBytes is free
};

// The chunks held, by ascending address. Every chunk before SearchFrom has no free block.
struct TPoolState {
  std::mutex Lock;
  std::vector<TChunk> Chunks;
  std::size_t SearchFrom = 0;
  std::size_t BlocksOut = 0;
  // The chunks to map with small pages before huge ones are asked for again.
  int SmallPageChunks = 0;
};

// Never destroyed: a list that a static object owns may give its blocks back after the
// destructors of other statics have run.
TPoolState &State() {
  static TPoolState *const state = new TPoolState;
  return *state;
}

void Poison(void *AAddress, std::size_t ABytes) {
#ifdef VELLORAN_ASAN
  __asan_poison_memory_region(AAddress, ABytes);
#else
  (void)AAddress;
  (void)ABytes;
#endif
}

void Unpoison(void *AAddress, std::size_t ABytes) {
#ifdef VELLORAN_ASAN
  __asan_unpoison_memory_region(AAddress, ABytes);
#else
  (void)AAddress;
  (void)ABytes;
#endif
}

void *MapAnonymous(std::size_t ABytes) {
  void *memory =
      ::mmap(nullptr, ABytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return memory == MAP_FAILED ? nullptr : memory;
}

// kChunkBytes of fresh memory aligned to kChunkBytes; nullptr when the system has none.
void *MapChunk() {
  // Recent kernels align a mapping of a multiple of the huge page size by themselves.
  void *memory = MapAnonymous(kChunkBytes);
  if (memory == nullptr) return nullptr;
  if (reinterpret_cast<std::uintptr_t>(memory) % kChunkBytes != 0) {
    // Otherwise twice the size, and the parts before and after an aligned chunk unmapped.
    ::munmap(memory, kChunkBytes);
    auto *wide = static_cast<char *>(MapAnonymous(2 * kChunkBytes));
    if (wide == nullptr) return nullptr;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(wide);
    const std::size_t head = (kChunkBytes - at % kChunkBytes) % kChunkBytes;
    if (head > 0) ::munmap(wide, head);
    ::munmap(wide + head + kChunkBytes, kChunkBytes - head);
    memory = wide + head;
  }
  return memory;
}

// Makes the pages of a fresh chunk resident at once, in one call instead of a fault a page:
// one huge page unless the last one came slowly. A kernel without transparent huge pages refuses
// the advice, and one without the populating call refuses that: the pages are then faulted in
// as they are written, as those of operator new are.
void PopulateChunk(TPoolState &AState, void *AChunk) {
  if (AState.SmallPageChunks > 0) {
    --AState.SmallPageChunks;
    (void)::madvise(AChunk, kChunkBytes, MADV_NOHUGEPAGE);
    (void)::madvise(AChunk, kChunkBytes, MADV_POPULATE_WRITE);
    return;
  }
  if (::madvise(AChunk, kChunkBytes, MADV_HUGEPAGE) != 0) return;
  const auto start = std::chrono::steady_clock::now();
  if (::madvise(AChunk, kChunkBytes, MADV_POPULATE_WRITE) == 0 &&
      std::chrono::steady_clock::now() - start > kSlowHugePage)
    AState.SmallPageChunks = kSmallPageChunksBeforeAsking;
}

} // namespace

void *TItemBlockPool::Take() {
  TPoolState &state = State();
  const std::lock_guard lock(state.Lock);
  std::vector<TChunk> &chunks = state.Chunks;
  std::size_t at = state.SearchFrom;
  while (at < chunks.size() && chunks[at].FreeMask == 0) ++at;
  if (at == chunks.size()) {
    // Every chunk is full: a new one, in its place by address. The room in the table first, so
    // that nothing fails once the chunk is mapped.
    if (chunks.size() == chunks.capacity())
      chunks.reserve(std::max<std::size_t>(16, 2 * chunks.size()));
    void *memory = MapChunk();
    if (memory == nullptr) throw std::bad_alloc();
    PopulateChunk(state, memory);
    Poison(memory, kChunkBytes);
    const TChunk chunk{reinterpret_cast<std::uintptr_t>(memory), kAllFree};
    const auto place = std::lower_bound(
        chunks.begin(), chunks.end(), chunk.Base,
        [](const TChunk &AChunk, std::uintptr_t ABase) { return AChunk.Base < ABase; });
    at = static_cast<std::size_t>(chunks.insert(place, chunk) - chunks.begin());
  }
  state.SearchFrom = at;
  TChunk &chunk = chunks[at];
  const int index = std::countr_zero(chunk.FreeMask);
  chunk.FreeMask &= chunk.FreeMask - 1;
  ++state.BlocksOut;
  void *block =
      reinterpret_cast<void *>(chunk.Base + static_cast<std::size_t>(index) * kBlockBytes);
  Unpoison(block, kBlockBytes);
  return block;
}

void TItemBlockPool::Give(void *ABlock) noexcept {
  if (ABlock == nullptr) return;
  const auto address = reinterpret_cast<std::uintptr_t>(ABlock);
  const std::uintptr_t base = address & ~(std::uintptr_t{kChunkBytes} - 1);
  TPoolState &state = State();
  const std::lock_guard lock(state.Lock);
  std::vector<TChunk> &chunks = state.Chunks;
  const auto found = std::lower_bound(
      chunks.begin(), chunks.end(), base,
      [](const TChunk &AChunk, std::uintptr_t ABase) { return AChunk.Base < ABase; });
  // Only blocks that Take handed out come here.
  const std::size_t at = static_cast<std::size_t>(found - chunks.begin());
  found->FreeMask |= uint32_t{1} << ((address - base) / kBlockBytes);
  --state.BlocksOut;
  if (found->FreeMask != kAllFree) {
    Poison(ABlock, kBlockBytes);
    state.SearchFrom = std::min(state.SearchFrom, at);
    return;
  }
  // Its last block is back: the chunk goes back to the system.
  Unpoison(reinterpret_cast<void *>(base), kChunkBytes);
  ::munmap(reinterpret_cast<void *>(base), kChunkBytes);
  chunks.erase(found);
  if (state.SearchFrom > at) --state.SearchFrom;
  state.SmallPageChunks = 0;
}

std::size_t TItemBlockPool::Chunks() {
  TPoolState &state = State();
  const std::lock_guard lock(state.Lock);
  return state.Chunks.size();
}

std::size_t TItemBlockPool::BlocksOut() {
  TPoolState &state = State();
  const std::lock_guard lock(state.Lock);
  return state.BlocksOut;
}

} // namespace velloran
