// chart/data/item_block_pool.h
#pragma once

#include <cstddef>

namespace velloran {

// Blocks of 128 KiB for the items of large lists, carved from chunks of 2 MiB aligned to 2 MiB.
// Every chunk is resident whole before its first block is handed out, so a growing list takes
// no page fault of its own, where blocks from operator new take one a 4 KiB page.
//
// The kernel's work of making a chunk resident (allocating, charging and zeroing 512 pages) is
// done ahead of demand by a thread of the pool: when a list starts on a chunk, the thread gets
// chunks ready up to kReadyChunks, so that the list's thread (the GUI thread during a load)
// finds resident memory. Nobody waits for it: a list that needs a chunk while none is ready
// maps and populates one itself. The ready chunks go back to the system with the last pooled
// block, when no list has taken a block for a second, or at Rest. The thread starts on first
// use and is stopped and joined at exit; there is none in a child of fork, nor where the
// process may run on one core only (it would take the list's own core): lists there map their
// own chunks.
//
// One pool for the process, shared by every list: the blocks of a chunk serve whichever list
// grows next. A block given back is handed out again first (the lowest chunk first) and stays
// resident until then; a chunk whose blocks are all back becomes a ready chunk if there is room,
// otherwise it goes back to the system. Safe from any thread: a mutex guards the state, taken
// once a block.
class TItemBlockPool {
public:
  static constexpr std::size_t kBlockBytes = std::size_t{128} << 10;
  static constexpr std::size_t kChunkBytes = std::size_t{2} << 20;
  static constexpr int kBlocksPerChunk = static_cast<int>(kChunkBytes / kBlockBytes);
  static constexpr std::size_t kReadyChunks = 2;

  // A block of kBlockBytes bytes, aligned to them; its contents are unspecified. Raises
  // std::bad_alloc when the system has no chunk to give.
  static void *Take();
  // Gives back a block that Take handed out; nothing happens for nullptr.
  static void Give(void *ABlock) noexcept;
  // A list will soon take blocks: the thread gets a chunk ready unless one is.
  static void Expect() noexcept;
  // No list is about to grow (a load has ended): the ready chunks go back now, not a second
  // later.
  static void Rest() noexcept;

  // The chunks blocks are handed out of now (ready chunks not counted), and those blocks.
  static std::size_t Chunks();
  static std::size_t BlocksOut();
  // The chunks made resident ahead of demand and not yet started on.
  static std::size_t ReadyChunks();
  // The chunks a taker had to map itself because none was ready, since the process began.
  static std::size_t ChunksMappedOnDemand();
  // For tests and benchmarks: returns once the thread has nothing left to do for now.
  static void Settle();
};

} // namespace velloran
