#include "chart/data/mapped_array.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace velloran {

namespace {
constexpr std::size_t kSmallest = 64;

bool Mapped(std::size_t ACapacity) { return ACapacity >= TMappedBytes::kMappedFrom; }
} // namespace

std::size_t TMappedBytes::CapacityFor(std::size_t ABytes) {
  if (ABytes > (std::size_t{1} << (sizeof(std::size_t) * 8 - 2))) throw std::bad_alloc();
  return std::bit_ceil(std::max(ABytes, kSmallest));
}

void *TMappedBytes::Grow(void *AData, std::size_t AOldCapacity, std::size_t ANewCapacity,
                         std::size_t AUsed) {
  // A mapping grows as one: the kernel moves page tables, not values.
  if (Mapped(AOldCapacity)) {
    void *data = ::mremap(AData, AOldCapacity, ANewCapacity, MREMAP_MAYMOVE);
    if (data == MAP_FAILED) throw std::bad_alloc();
    return data;
  }
  // Out of the heap: into a piece of the heap or the first mapping, the values copied.
  void *data;
  if (Mapped(ANewCapacity)) {
    data =
        ::mmap(nullptr, ANewCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) throw std::bad_alloc();
  } else {
    data = ::operator new(ANewCapacity);
  }
  if (AUsed > 0) std::memcpy(data, AData, AUsed);
  ::operator delete(AData);
  return data;
}

void TMappedBytes::Free(void *AData, std::size_t ACapacity) noexcept {
  if (AData == nullptr) return;
  if (Mapped(ACapacity))
    ::munmap(AData, ACapacity);
  else
    ::operator delete(AData);
}

} // namespace velloran
