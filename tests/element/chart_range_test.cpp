/*
 * These tests check that Intersect narrows an interval, passed by reference, to those bounds of
 * the range that are in use. A bound can only tighten the interval, never widen it.
 */
#include "chart/element/chart_range.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "element/element_test_support.h"

namespace velloran {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct IntersectCase {
  const char *name;
  bool useMin, useMax;
  double min, max;
  double inMin, inMax;
  double outMin, outMax;
};

// A minimum of 5 raises 0 to 5 but leaves a lower end of 6 alone.
TEST(ChartRange, IntersectNarrowsToTheBoundsInUse) {
  const IntersectCase cases[] = {
      {"min raises the lower end", true, false, 5, 0, 0, 10, 5, 10},
      {"min below the lower end", true, false, 5, 0, 6, 10, 6, 10},
      {"max lowers the upper end", false, true, 0, 7, 0, 10, 0, 7},
      {"unused bounds", false, false, 5, 7, 0, 10, 0, 10},
      {"NaN bound changes nothing", true, true, NaN, NaN, 0, 10, 0, 10},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TChartRange range(nullptr);
    range.SetMin(c.min);
    range.SetMax(c.max);
    range.SetUseMin(c.useMin);
    range.SetUseMax(c.useMax);
    double lo = c.inMin, hi = c.inMax;
    range.Intersect(lo, hi);
    EXPECT_EQ(lo, c.outMin);
    EXPECT_EQ(hi, c.outMax);
  }
  TChartRange range(nullptr);
  range.SetMin(5);
  range.SetUseMin(true);
  // A lower end that is NaN stays NaN despite the bound of 5. It needs isnan, because NaN never
  // compares equal to itself.
  double lo = NaN, hi = 10;
  range.Intersect(lo, hi);
  EXPECT_TRUE(std::isnan(lo));
}

} // namespace
} // namespace velloran
