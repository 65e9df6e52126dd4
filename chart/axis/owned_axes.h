// chart/axis/owned_axes.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/exception.h"

namespace velloran {

// The axes an axis list owns, in collection order. Indexing, lookup and iteration hand out
// plain pointers; Remove hands the axis back, so that the list can finish its bookkeeping
// before the axis goes.
template <class TAxis> class TOwnedAxes {
  using TItems = std::vector<std::unique_ptr<TAxis>>;

public:
  class TIterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TAxis *;
    using difference_type = std::ptrdiff_t;
    using pointer = TAxis *const *;
    using reference = TAxis *;

    TIterator() = default;
    explicit TIterator(typename TItems::const_iterator AIt) : FIt(AIt) {}
    TAxis *operator*() const { return FIt->get(); }
    TIterator &operator++() {
      ++FIt;
      return *this;
    }
    TIterator operator++(int) {
      TIterator before = *this;
      ++FIt;
      return before;
    }
    bool operator==(const TIterator &) const = default;

  private:
    typename TItems::const_iterator FIt;
  };

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // Raises EListError outside 0 .. Count - 1.
  TAxis *At(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) throw EListError(AIndex);
    return FItems[static_cast<size_t>(AIndex)].get();
  }
  // -1 for an axis not in the list.
  int32_t IndexOf(const TAxis *AItem) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].get() == AItem) return static_cast<int32_t>(i);
    return -1;
  }
  TAxis &Append(std::unique_ptr<TAxis> AItem) {
    FItems.push_back(std::move(AItem));
    return *FItems.back();
  }
  // Takes the axis at AIndex out of the list; EListError outside 0 .. Count - 1.
  std::unique_ptr<TAxis> Remove(int32_t AIndex) {
    At(AIndex);
    const auto it = FItems.begin() + AIndex;
    std::unique_ptr<TAxis> item = std::move(*it);
    FItems.erase(it);
    return item;
  }
  // Destroys the axes in collection order.
  void Clear() { FItems.clear(); }

  TIterator begin() const { return TIterator(FItems.begin()); }
  TIterator end() const { return TIterator(FItems.end()); }

private:
  TItems FItems;
};

} // namespace velloran
