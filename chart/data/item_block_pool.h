// chart/data/item_block_pool.h
#pragma once

#include <cstddef>

namespace velloran {

// Blocks of 128 KiB for the items of large lists, carved from chunks of 2 MiB aligned to 2 MiB.
// A fresh chunk is made resident in one call, as one transparent huge page where the kernel
// gives one quickly: a growing list then takes no page fault of its own, where blocks from
// operator new take one a 4 KiB page. Huge pages that come slowly (a virtual machine whose
// hypervisor has taken back the kernel's free memory gives them at several times the cost of
// small pages) are not asked for again for a while: the chunks after get small pages, made
// resident in the same one call. A kernel without huge pages gives small pages.
//
// One pool for the process, shared by every list: the blocks of a chunk serve whichever list
// grows next, so a fresh chunk's resident blocks not yet handed out stay below one chunk for the
// whole process, however many lists grow. A block given back is handed out again first (the
// lowest chunk first) and stays resident until then; a chunk whose blocks are all back goes back
// to the system. Safe from any thread: a mutex guards the taking and the giving, once a block.
class TItemBlockPool {
public:
  static constexpr std::size_t kBlockBytes = std::size_t{128} << 10;
  static constexpr std::size_t kChunkBytes = std::size_t{2} << 20;
  static constexpr int kBlocksPerChunk = static_cast<int>(kChunkBytes / kBlockBytes);

  // A block of kBlockBytes bytes, aligned to them; its contents are unspecified. Raises
  // std::bad_alloc when the system has no chunk to give.
  static void *Take();
  // Gives back a block that Take handed out; nothing happens for nullptr.
  static void Give(void *ABlock) noexcept;

  // The chunks the pool holds from the system now, and the blocks handed out of them.
  static std::size_t Chunks();
  static std::size_t BlocksOut();
};

} // namespace velloran
