// chart/data/mapped_array.h
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace velloran {

// The storage of a TMappedArray: below kMappedFrom bytes a piece of the heap, from there on a
// mapping of its own.
class TMappedBytes {
public:
  static constexpr std::size_t kMappedFrom = std::size_t{128} << 10;

  // The capacity in bytes to grow to for ABytes (> 0): a power of two.
  static std::size_t CapacityFor(std::size_t ABytes);
  // Storage of ANewCapacity bytes (a CapacityFor, above AOldCapacity) with the first AUsed bytes
  // of AData (of AOldCapacity bytes, nullptr for 0); AData is then gone. Raises std::bad_alloc,
  // and AData stays as it was.
  static void *Grow(void *AData, std::size_t AOldCapacity, std::size_t ANewCapacity,
                    std::size_t AUsed);
  static void Free(void *AData, std::size_t ACapacity) noexcept;
};

// An array of trivially copyable values that grows at its end without copying what it holds
// once it is large, and without leaving freed memory behind: a large array is a mapping that
// mremap extends (the kernel moves page tables, not values), and a page of it becomes resident
// when it is first written. A vector instead copies into a piece twice the size and frees the
// old one, and on the heap the freed pieces stay resident until a later allocation fits them.
// Freeing the array gives a mapping straight back to the system.
template <class T> class TMappedArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

public:
  TMappedArray() = default;
  TMappedArray(TMappedArray &&AOther) noexcept
      : FData(std::exchange(AOther.FData, nullptr)), FSize(std::exchange(AOther.FSize, 0)),
        FCapacity(std::exchange(AOther.FCapacity, 0)) {}
  TMappedArray &operator=(TMappedArray &&AOther) noexcept {
    if (this != &AOther) {
      TMappedBytes::Free(FData, FCapacity * sizeof(T));
      FData = std::exchange(AOther.FData, nullptr);
      FSize = std::exchange(AOther.FSize, 0);
      FCapacity = std::exchange(AOther.FCapacity, 0);
    }
    return *this;
  }
  ~TMappedArray() { TMappedBytes::Free(FData, FCapacity * sizeof(T)); }

  std::size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  T &operator[](std::size_t AIndex) { return FData[AIndex]; }
  const T &operator[](std::size_t AIndex) const { return FData[AIndex]; }

  // A new value-initialised element at the end.
  T &emplace_back() {
    if (FSize == FCapacity) Reserve(FSize + 1);
    return *new (FData + FSize++) T();
  }
  void push_back(const T &AValue) {
    const T value = AValue; // AValue may be an element, and the elements may move
    emplace_back() = value;
  }
  // Shrinking keeps the capacity; growing value-initialises the new elements.
  void resize(std::size_t ASize) {
    if (ASize > FCapacity) Reserve(ASize);
    for (std::size_t i = FSize; i < ASize; ++i) new (FData + i) T();
    FSize = ASize;
  }

private:
  void Reserve(std::size_t ACount) {
    const std::size_t bytes = TMappedBytes::CapacityFor(ACount * sizeof(T));
    FData = static_cast<T *>(
        TMappedBytes::Grow(FData, FCapacity * sizeof(T), bytes, FSize * sizeof(T)));
    FCapacity = bytes / sizeof(T);
  }

  T *FData = nullptr;
  std::size_t FSize = 0;
  std::size_t FCapacity = 0;
};

} // namespace velloran
