/*
 * Stores a count and its doubles in one heap block. A change of length builds the new block in a
 * temporary list and then moves it in, so the old values survive if the allocation throws.
 */
#include "chart/data/compact_double_list.h"

#include <algorithm>
#include <new>

namespace velloran {

namespace {
void *AllocateBlock(size_t AHeader, size_t ACount) {
  return ::operator new(AHeader + ACount * sizeof(double));
}
} // namespace

void TCompactDoubleList::Assign(const double *AValues, size_t ACount) {
  if (ACount == size()) { // same length: overwrite in place
    std::copy_n(AValues, ACount, data());
    return;
  }
  TCompactDoubleList fresh;
  // Length 0 leaves the block null, which empty() relies on.
  if (ACount > 0) {
    fresh.FBlock = new (AllocateBlock(sizeof(TBlock), ACount)) TBlock{ACount};
    std::copy_n(AValues, ACount, fresh.data());
  }
  *this = std::move(fresh);
}

void TCompactDoubleList::resize(size_t ACount) {
  const size_t kept = std::min(ACount, size());
  if (ACount == size()) return;
  TCompactDoubleList fresh;
  if (ACount > 0) {
    fresh.FBlock = new (AllocateBlock(sizeof(TBlock), ACount)) TBlock{ACount};
    // Growing from 2 to 5 values copies 2 and zeroes 3; shrinking from 5 to 2 copies 2 and fills
    // an empty range.
    std::copy_n(data(), kept, fresh.data());
    std::fill(fresh.data() + kept, fresh.data() + ACount, 0.0);
  }
  *this = std::move(fresh);
}

// A list holding NaN is unequal even to itself.
bool operator==(const TCompactDoubleList &A, const TCompactDoubleList &B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end());
}

std::ostream &operator<<(std::ostream &AOut, const TCompactDoubleList &AList) {
  AOut << '(';
  for (size_t i = 0; i < AList.size(); ++i) AOut << (i > 0 ? ", " : "") << AList[i];
  return AOut << ')';
}

} // namespace velloran
