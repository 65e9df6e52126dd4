#include "chart/data/item_block_pool.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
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
constexpr std::size_t kReadyChunks = TItemBlockPool::kReadyChunks;
constexpr uint32_t kAllFree = (uint32_t{1} << kBlocksPerChunk) - 1;
static_assert(kChunkBytes % kBlockBytes == 0 && kBlocksPerChunk <= 32);

// Ready chunks go back to the system when no block has been taken for this long.
constexpr std::chrono::seconds kIdleBeforeGivingBack{1};

struct TChunk {
  std::uintptr_t Base;
  uint32_t FreeMask; // bit k: the block at Base + k * kBlockBytes is free
};

enum class EThread { None, Running, Stopped, Unavailable };

// The chunks handed out of, by ascending address: every chunk before SearchFrom has no free
// block. The ready chunks are poisoned whole and not in that table.
struct TPoolState {
  std::mutex Lock;
  std::condition_variable Wake;    // the thread waits here for work
  std::condition_variable Settled; // Settle waits here for the thread
  std::vector<TChunk> Chunks;
  std::size_t SearchFrom = 0;
  std::size_t BlocksOut = 0;
  std::vector<void *> Ready;
  // A list started on a chunk (or will soon): the thread fills Ready up, then clears this.
  bool Wanted = false;
  // The thread is populating a chunk outside the lock.
  bool Busy = false;
  // Counts the times the ready chunks were dropped: a chunk populated across a drop is not kept.
  uint64_t Drops = 0;
  uint64_t Takes = 0;
  std::size_t MappedOnDemand = 0;
  EThread Thread = EThread::None;
  bool Stopping = false;
  pthread_t Handle{};
};

TPoolState &State();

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

// kChunkBytes of resident memory aligned to kChunkBytes, poisoned; nullptr when the system has
// none. Small pages: on a virtual machine whose hypervisor takes back the kernel's free memory,
// a huge page came at several times the cost of the 512 small pages, and with the population off
// the lists' threads the fewer TLB misses of a huge page gained nothing measurable.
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
  (void)::madvise(memory, kChunkBytes, MADV_NOHUGEPAGE);
  // In one call instead of a fault a page. A kernel without the call refuses it: the pages are
  // then faulted in as they are written, as those of operator new are.
  (void)::madvise(memory, kChunkBytes, MADV_POPULATE_WRITE);
  Poison(memory, kChunkBytes);
  return memory;
}

void UnmapChunk(void *AChunk) {
  Unpoison(AChunk, kChunkBytes);
  ::munmap(AChunk, kChunkBytes);
}

// Chunks to unmap once the lock is let go: one freed or populated chunk and the ready ones. A
// plain array, as neither Give nor the thread may fail for want of memory.
struct TUnmapping {
  void *Chunks[kReadyChunks + 1];
  std::size_t Count = 0;

  void Add(void *AChunk) { Chunks[Count++] = AChunk; }
  void UnmapAll() {
    for (std::size_t i = 0; i < Count; ++i) UnmapChunk(Chunks[i]);
    Count = 0;
  }
};

bool ThreadHasWork(const TPoolState &AState) {
  return AState.Wanted && AState.Ready.size() < kReadyChunks;
}

// Drops the ready chunks into AOut, under the lock; they are unmapped after it.
void DropReady(TPoolState &AState, TUnmapping &AOut) {
  ++AState.Drops;
  AState.Wanted = false;
  for (void *chunk : AState.Ready) AOut.Add(chunk);
  AState.Ready.clear();
}

void *ThreadMain(void *) {
  TPoolState &state = State();
  std::unique_lock lock(state.Lock);
  TUnmapping unmapping;
  while (!state.Stopping) {
    if (ThreadHasWork(state)) {
      const uint64_t drops = state.Drops;
      state.Busy = true;
      lock.unlock();
      void *chunk = MapChunk();
      lock.lock();
      state.Busy = false;
      if (chunk != nullptr && drops == state.Drops && !state.Stopping &&
          state.Ready.size() < kReadyChunks)
        state.Ready.push_back(chunk);
      else if (chunk != nullptr)
        unmapping.Add(chunk);
      // Out of memory: no more tries until a list starts on a chunk again.
      if (chunk == nullptr || state.Ready.size() >= kReadyChunks) state.Wanted = false;
    } else if (state.Ready.empty()) {
      state.Settled.notify_all();
      state.Wake.wait(lock, [&] { return state.Stopping || ThreadHasWork(state); });
    } else {
      state.Settled.notify_all();
      const uint64_t takes = state.Takes;
      const bool woken = state.Wake.wait_for(lock, kIdleBeforeGivingBack, [&] {
        return state.Stopping || ThreadHasWork(state) || state.Takes != takes;
      });
      if (!woken) DropReady(state, unmapping);
    }
    if (unmapping.Count > 0) {
      lock.unlock();
      unmapping.UnmapAll();
      lock.lock();
    }
  }
  state.Settled.notify_all();
  return nullptr;
}

// Under the lock: the thread started if it has not been. It takes no signal meant for the
// process. When it cannot start, or the process may run on one core only (where it would take
// the list's thread's own time, and a switch to it more), the takers map their own chunks.
void StartThread(TPoolState &AState) {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) <= 1) {
    AState.Thread = EThread::Unavailable;
    return;
  }
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  const bool started = pthread_create(&AState.Handle, nullptr, ThreadMain, nullptr) == 0;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  AState.Thread = started ? EThread::Running : EThread::Unavailable;
  if (started) pthread_setname_np(AState.Handle, "velloran-pages");
}

// Under the lock: asks for a ready chunk; true when the thread is to be woken after the lock.
bool Want(TPoolState &AState) {
  AState.Wanted = true;
  if (AState.Thread == EThread::None) StartThread(AState);
  return AState.Thread == EThread::Running && ThreadHasWork(AState);
}

// At exit: the thread stops and is joined before the process's last destructors run. Lists that
// outlive it (statics destroyed after this) take and give blocks as without the thread.
void StopThread() {
  TPoolState &state = State();
  std::unique_lock lock(state.Lock);
  if (state.Thread != EThread::Running) {
    if (state.Thread == EThread::None) state.Thread = EThread::Stopped;
    return;
  }
  state.Stopping = true;
  lock.unlock();
  state.Wake.notify_all();
  pthread_join(state.Handle, nullptr);
  lock.lock();
  state.Thread = EThread::Stopped;
}

// Around fork: the state is consistent in the child; the thread is not copied, so the child
// has none (its lists map their own chunks) and drops the ready chunks it shares with the parent.
void BeforeFork() { State().Lock.lock(); }
void AfterForkInParent() { State().Lock.unlock(); }
void AfterForkInChild() {
  TPoolState &state = State();
  if (state.Thread != EThread::Stopped) state.Thread = EThread::Unavailable;
  state.Busy = false;
  state.Wanted = false;
  for (void *chunk : state.Ready) UnmapChunk(chunk);
  state.Ready.clear();
  state.Lock.unlock();
}

// Never destroyed: a list that a static object owns may give its blocks back after the
// destructors of other statics have run.
TPoolState &State() {
  static TPoolState *const state = [] {
    auto *created = new TPoolState;
    created->Ready.reserve(kReadyChunks);
    std::atexit(StopThread);
    pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
    return created;
  }();
  return *state;
}

// What ARead reads of the state, under the lock.
template <typename TRead> std::size_t UnderLock(TRead ARead) {
  TPoolState &state = State();
  const std::lock_guard lock(state.Lock);
  return ARead(state);
}

// The first chunk of AChunks (by address) at or after ABase.
std::vector<TChunk>::iterator ChunkFrom(std::vector<TChunk> &AChunks, std::uintptr_t ABase) {
  return std::lower_bound(
      AChunks.begin(), AChunks.end(), ABase,
      [](const TChunk &AChunk, std::uintptr_t AAt) { return AChunk.Base < AAt; });
}

} // namespace

void *TItemBlockPool::Take() {
  TPoolState &state = State();
  std::unique_lock lock(state.Lock);
  std::vector<TChunk> &chunks = state.Chunks;
  std::size_t at = state.SearchFrom;
  while (at < chunks.size() && chunks[at].FreeMask == 0) ++at;
  bool wake = false;
  if (at == chunks.size()) {
    // Every chunk is full: a ready one, else a new one, in its place by address. The room in the
    // table first, so that nothing fails once the chunk is mapped.
    if (chunks.size() == chunks.capacity())
      chunks.reserve(std::max<std::size_t>(16, 2 * chunks.size()));
    void *memory = nullptr;
    if (!state.Ready.empty()) {
      memory = state.Ready.back();
      state.Ready.pop_back();
    } else {
      memory = MapChunk();
      if (memory == nullptr) throw std::bad_alloc();
      ++state.MappedOnDemand;
    }
    const TChunk chunk{reinterpret_cast<std::uintptr_t>(memory), kAllFree};
    at = static_cast<std::size_t>(chunks.insert(ChunkFrom(chunks, chunk.Base), chunk) -
                                  chunks.begin());
    wake = Want(state);
  }
  state.SearchFrom = at;
  TChunk &chunk = chunks[at];
  const int index = std::countr_zero(chunk.FreeMask);
  chunk.FreeMask &= chunk.FreeMask - 1;
  ++state.BlocksOut;
  ++state.Takes;
  void *block =
      reinterpret_cast<void *>(chunk.Base + static_cast<std::size_t>(index) * kBlockBytes);
  Unpoison(block, kBlockBytes);
  lock.unlock();
  if (wake) state.Wake.notify_one();
  return block;
}

void TItemBlockPool::Give(void *ABlock) noexcept {
  if (ABlock == nullptr) return;
  const auto address = reinterpret_cast<std::uintptr_t>(ABlock);
  const std::uintptr_t base = address & ~(std::uintptr_t{kChunkBytes} - 1);
  TPoolState &state = State();
  std::unique_lock lock(state.Lock);
  std::vector<TChunk> &chunks = state.Chunks;
  // Only blocks that Take handed out come here.
  const auto found = ChunkFrom(chunks, base);
  const std::size_t at = static_cast<std::size_t>(found - chunks.begin());
  found->FreeMask |= uint32_t{1} << ((address - base) / kBlockBytes);
  --state.BlocksOut;
  Poison(ABlock, kBlockBytes);
  if (found->FreeMask != kAllFree) {
    state.SearchFrom = std::min(state.SearchFrom, at);
    return;
  }
  // Its last block is back: the chunk, resident and poisoned whole, is ready for the next list
  // if there is room and any list still holds pooled blocks; otherwise it goes back, and with
  // the last pooled block the ready chunks go too.
  chunks.erase(found);
  if (state.SearchFrom > at) --state.SearchFrom;
  if (state.BlocksOut > 0 && state.Ready.size() < kReadyChunks) {
    state.Ready.push_back(reinterpret_cast<void *>(base));
    return;
  }
  TUnmapping unmapping;
  unmapping.Add(reinterpret_cast<void *>(base));
  if (state.BlocksOut == 0) DropReady(state, unmapping);
  lock.unlock();
  unmapping.UnmapAll();
}

void TItemBlockPool::Expect() noexcept {
  TPoolState &state = State();
  std::unique_lock lock(state.Lock);
  if (state.Ready.size() >= kReadyChunks || state.Thread == EThread::Stopped) return;
  const bool wake = Want(state);
  lock.unlock();
  if (wake) state.Wake.notify_one();
}

void TItemBlockPool::Rest() noexcept {
  TPoolState &state = State();
  std::unique_lock lock(state.Lock);
  TUnmapping unmapping;
  DropReady(state, unmapping);
  lock.unlock();
  unmapping.UnmapAll();
}

std::size_t TItemBlockPool::Chunks() {
  return UnderLock([](const TPoolState &AState) { return AState.Chunks.size(); });
}

std::size_t TItemBlockPool::BlocksOut() {
  return UnderLock([](const TPoolState &AState) { return AState.BlocksOut; });
}

std::size_t TItemBlockPool::ReadyChunks() {
  return UnderLock([](const TPoolState &AState) { return AState.Ready.size(); });
}

std::size_t TItemBlockPool::ChunksMappedOnDemand() {
  return UnderLock([](const TPoolState &AState) { return AState.MappedOnDemand; });
}

void TItemBlockPool::Settle() {
  TPoolState &state = State();
  std::unique_lock lock(state.Lock);
  state.Settled.wait(lock, [&] {
    return state.Thread != EThread::Running || state.Stopping ||
           (!state.Busy && !ThreadHasWork(state));
  });
}

} // namespace velloran
