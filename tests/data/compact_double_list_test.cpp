/*
 * Checks that the compact list copies, resizes, moves and compares like a vector of doubles,
 * though it is a type of its own.
 */
#include "chart/data/compact_double_list.h"

#include <gtest/gtest.h>

#include <utility>

namespace velloran {
namespace {

TEST(CompactDoubleList, BehavesAsAValueList) {
  TCompactDoubleList a{1, 2, 3};
  TCompactDoubleList copy = a;
  copy[0] = 9; // deep copy
  EXPECT_EQ(a, (std::vector<double>{1, 2, 3}));

  // Growing fills the new places with 0, and shrinking keeps the front values.
  a.resize(5);
  EXPECT_EQ(a, (std::vector<double>{1, 2, 3, 0, 0}));
  a.resize(2);
  EXPECT_EQ(a, (std::vector<double>{1, 2}));
  a.resize(0);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.begin(), a.end());

  TCompactDoubleList moved = std::move(copy);
  // A list that was moved from must be empty, not merely valid.
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(moved, (std::vector<double>{9, 2, 3}));
  moved = std::vector<double>{4};
  EXPECT_EQ(moved.ToVector(), std::vector<double>{4});
  moved = moved; // self-assignment keeps the values
  EXPECT_EQ(moved.size(), 1u);
}

} // namespace
} // namespace velloran
