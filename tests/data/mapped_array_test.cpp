#include "chart/data/mapped_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace velloran {
namespace {

struct TPair {
  int64_t A = -1;
  int64_t B = -2;
};

// Past the heap's piece into a mapping and on through several growths: the values stay, new
// ones start value-initialised, and a shrinking keeps what is left.
TEST(MappedArray, GrowsFromTheHeapIntoAMappingKeepingTheValues) {
  constexpr int64_t kCount = int64_t{3} * TMappedBytes::kMappedFrom; // 16 bytes each: 48 pieces
  TMappedArray<TPair> values;
  EXPECT_TRUE(values.empty());
  for (int64_t i = 0; i < kCount; ++i) {
    TPair &pair = values.emplace_back();
    EXPECT_EQ(pair.A, -1);
    pair.A = i;
    pair.B = -i;
  }
  values.push_back(values[7]); // an element of its own, while it moves
  ASSERT_EQ(values.size(), static_cast<size_t>(kCount + 1));
  for (int64_t i = 0; i < kCount; ++i)
    ASSERT_TRUE(values[static_cast<size_t>(i)].A == i && values[static_cast<size_t>(i)].B == -i);
  EXPECT_EQ(values[static_cast<size_t>(kCount)].A, 7);

  values.resize(10);
  values.resize(20);
  EXPECT_EQ(values[9].A, 9);
  EXPECT_EQ(values[10].A, -1);
  EXPECT_EQ(values[19].B, -2);

  TMappedArray<TPair> moved(std::move(values));
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(moved.size(), 20u);
  values = std::move(moved);
  EXPECT_EQ(values[3].B, -3);
}

TEST(MappedArray, CapacitiesArePowersOfTwoFromTheSmallest) {
  EXPECT_EQ(TMappedBytes::CapacityFor(1), 64u);
  EXPECT_EQ(TMappedBytes::CapacityFor(65), 128u);
  EXPECT_EQ(TMappedBytes::CapacityFor(TMappedBytes::kMappedFrom + 1),
            2 * TMappedBytes::kMappedFrom);
}

} // namespace
} // namespace velloran
