/*
 * Checks ParseColumnPairs against a table of texts: pairs come back in written order, a column may
 * occur in several pairs, and each malformed text, the empty one included, throws.
 */
#include "app/loader/column_pairs.h"

#include <gtest/gtest.h>

#include "platform/exception.h"

namespace velloran {
namespace {

TEST(ColumnPairs, ReadsPairsAndRefusesEverythingElse) {
  EXPECT_EQ(ParseColumnPairs("1:2"), (std::vector<TColumnPair>{{1, 2}}));
  EXPECT_EQ(ParseColumnPairs("1:2,1:3,4:1"), (std::vector<TColumnPair>{{1, 2}, {1, 3}, {4, 1}}));
  for (const char *wrong :
       {"", "1", "1:", ":2", "1:2,", "0:1", "1:1001", "1:2:3", "a:b", "1:-2", "1: 2"}) {
    SCOPED_TRACE(wrong);
    EXPECT_THROW(ParseColumnPairs(wrong), Exception);
  }
}

} // namespace
} // namespace velloran
