/*
 * Tests the floating-point helpers for range checks, widening, minimum and rounding to 32-bit
 * coordinates, mainly at the borders of double: infinities, NaN, signed zeros, denormals and
 * neighbouring values. OrderedBits numbers the doubles in ascending order, and the tolerance of
 * InRangeWithinUlps is counted in steps of that numbering. RoundToCoord is the helper here that is
 * expected to raise; the others answer NaN with a result.
 */
#include "chart/draw/numeric_helpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/exception.h"

namespace velloran {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDenorm = std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();
const double kAboveOne = std::nextafter(1.0, 2.0); // 1.0000000000000002

TEST(NumericHelpers, ClassifiesInfinityAndNaN) {
  // The bit pattern is compared because it proves the exact value: exponent bits all set, fraction
  // zero.
  EXPECT_EQ(std::bit_cast<uint64_t>(PositiveInfinity()), 0x7FF0000000000000u);
  struct Case {
    double value;
    bool infinite, nan;
  };
  const Case cases[] = {{kInf, true, false},  {-kInf, true, false}, {kNaN, false, true},
                        {-kNaN, false, true}, {kMax, false, false}, {kDenorm, false, false},
                        {0.0, false, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(IsInfinite(c.value), c.infinite);
    EXPECT_EQ(IsNaN(c.value), c.nan);
  }
}

TEST(NumericHelpers, InRangeNaNSafeSwapsBoundsAndRejectsNaN) {
  struct Case {
    const char *name;
    double value, bound1, bound2;
    bool expected;
  };
  // The bounds may come in either order, and both ends belong to the range. The values next to 10
  // and 3 come from nextafter, so they prove that no tolerance is applied. A NaN in any of the
  // three places gives false.
  const Case cases[] = {
      {"bounds in reverse order", 5, 10, 0, true},
      {"on the lower bound", 0, 0, 10, true},
      {"on the upper bound", 10, 0, 10, true},
      {"just above", std::nextafter(10.0, 11.0), 0, 10, false},
      {"equal bounds, equal value", 3, 3, 3, true},
      {"equal bounds, other value", std::nextafter(3.0, 4.0), 3, 3, false},
      {"infinite bounds", -kInf, -kInf, kInf, true},
      {"NaN value", kNaN, 0, 10, false},
      {"NaN first bound", 5, kNaN, 10, false},
      {"NaN second bound", 5, 0, kNaN, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InRangeNaNSafe(c.value, c.bound1, c.bound2), c.expected);
  }
}

// A positive double maps to its bits read as an integer, a negative one to minus the bits of its
// magnitude. Both zeros therefore share 0, and neighbouring doubles differ by 1, also across zero.
TEST(NumericHelpers, OrderedBitsCountsRepresentableDoubles) {
  EXPECT_EQ(OrderedBits(0.0), 0);
  EXPECT_EQ(OrderedBits(-0.0), 0);
  EXPECT_EQ(OrderedBits(kDenorm), 1);
  EXPECT_EQ(OrderedBits(-kDenorm), -1);
  EXPECT_EQ(OrderedBits(1.0), 0x3FF0000000000000);
  EXPECT_EQ(OrderedBits(-1.0), -0x3FF0000000000000);
  EXPECT_EQ(OrderedBits(kAboveOne), OrderedBits(1.0) + 1);
  EXPECT_EQ(OrderedBits(-kAboveOne), OrderedBits(-1.0) - 1);

  // Negative zero is left out because it has the same number as 0.0, and the comparison below is
  // strict.
  const std::vector<double> ascending = {-kInf,   -kMax,     -1e300, -kAboveOne, -1.0,
                                         -1e-300, -kDenorm,  0.0,    kDenorm,    1e-300,
                                         1.0,     kAboveOne, 1e300,  kMax,       kInf};
  for (size_t i = 1; i < ascending.size(); ++i) {
    SCOPED_TRACE(ascending[i]);
    EXPECT_LT(OrderedBits(ascending[i - 1]), OrderedBits(ascending[i]));
  }
}

TEST(NumericHelpers, InRangeWithinUlpsAcceptsValuesJustOutside) {
  struct Case {
    const char *name;
    double value, lo, hi;
    uint16_t maxUlps;
    bool expected;
  };
  // Distances are steps between doubles: from -kDenorm (-1) to the bound kDenorm (1) is 2 steps,
  // so a tolerance of 2 accepts it. Unlike InRangeNaNSafe, reversed bounds give an empty range. A
  // NaN value is rejected, but NaN bounds still act as positions in the order.
  const Case cases[] = {
      {"one step above, one allowed", kAboveOne, 0, 1, 1, true},
      {"one step above, none allowed", kAboveOne, 0, 1, 0, false},
      {"two steps above, one allowed", std::nextafter(kAboveOne, 2.0), 0, 1, 1, false},
      {"one step below zero", -kDenorm, 0, 1, 1, true},
      {"minus zero on a zero bound", -0.0, 0, 1, 0, true},
      {"inside", 0.5, 0, 1, 0, true},
      {"bounds are not swapped", 0.5, 1, 0, 0, false},
      {"across zero from below", -kDenorm, kDenorm, 1, 2, true},
      {"infinity as upper bound", kMax, 0, kInf, 0, true},
      {"NaN value", kNaN, 0, kInf, 0, false},
      // NaN bounds reach the ends of the ordered range; widening them must not overflow.
      {"NaN bounds with the widest tolerance", 1,
       std::bit_cast<double>(uint64_t{0xFFFFFFFFFFFFFFFF}),
       std::bit_cast<double>(uint64_t{0x7FFFFFFFFFFFFFFF}), 65535, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InRangeWithinUlps(c.value, c.lo, c.hi, c.maxUlps), c.expected);
  }
}

TEST(NumericHelpers, WidenRangeMovesFiniteBounds) {
  struct Case {
    const char *name;
    double lo, hi, coeff, expectedLo, expectedHi;
  };
  // Each bound moves by coeff times the signed length hi - lo. For 10 to 0 that is -1, so lo
  // becomes 11 and hi -1, and the reversed range grows as well. With an infinite bound the finite
  // one stays where it is.
  const Case cases[] = {
      {"outwards", 0, 10, 0.1, -1, 11},
      {"inwards", 0, 10, -0.1, 1, 9},
      {"reversed range", 10, 0, 0.1, 11, -1},
      {"infinite lower bound", -kInf, 10, 0.1, -kInf, 10},
      {"infinite upper bound", 0, kInf, 0.1, 0, kInf},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    double lo = c.lo, hi = c.hi;
    WidenRange(lo, hi, c.coeff);
    EXPECT_DOUBLE_EQ(lo, c.expectedLo);
    EXPECT_DOUBLE_EQ(hi, c.expectedHi);
  }

  // One NaN bound spoils the other: the length is NaN, so hi loses its 10 too.
  double lo = kNaN, hi = 10;
  WidenRange(lo, hi, 0.1);
  EXPECT_TRUE(IsNaN(lo));
  EXPECT_TRUE(IsNaN(hi));
}

TEST(NumericHelpers, MinIgnoringNaNSkipsMissingValues) {
  EXPECT_EQ(MinIgnoringNaN(kNaN, 3), 3);
  EXPECT_EQ(MinIgnoringNaN(3, kNaN), 3);
  EXPECT_EQ(MinIgnoringNaN(2, 3), 2);
  EXPECT_EQ(MinIgnoringNaN(3, 2), 2);
  EXPECT_TRUE(IsNaN(MinIgnoringNaN(kNaN, kNaN)));
  // The two zeros compare equal, so only the sign bit shows which argument came back.
  EXPECT_TRUE(std::signbit(MinIgnoringNaN(0.0, -0.0))) << "equal values give B";
  EXPECT_FALSE(std::signbit(MinIgnoringNaN(-0.0, 0.0)));
}

TEST(NumericHelpers, RoundToCoordRoundsTiesToEven) {
  struct Case {
    double value;
    int32_t expected;
  };
  // 0.49999999999999994 must give 0, though adding 0.5 and cutting off would give 1. The last two
  // rows lie outside the 32-bit range but round back into it, so the limit applies to the rounded
  // value.
  const Case cases[] = {{2.5, 2},
                        {3.5, 4},
                        {-2.5, -2},
                        {-3.5, -4},
                        {0.49999999999999994, 0},
                        {2147483647.4, 2147483647},
                        {-2147483648.5, -2147483648}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundToCoord(c.value), c.expected);
  }
  // The long double overload rounds the value itself, not its nearest double (which is 2.5).
  EXPECT_EQ(RoundToCoord(2.5L + 0x1p-62L), 3);
}

TEST(NumericHelpers, RoundToCoordRaisesRangeErrorOutside32Bits) {
  // 2147483647.5 is a tie that goes to the even 2147483648, one too many, and -2147483648.6 rounds
  // to -2147483649. The values of 1e19 do not fit 64 signed bits either.
  const double values[] = {2147483647.5, -2147483648.6, 1e19, -1e19, kInf, -kInf, kNaN};
  for (const double value : values) {
    SCOPED_TRACE(value);
    EXPECT_THROW(RoundToCoord(value), ERangeError);
    // The cast selects the long double overload, which must raise for the same values.
    EXPECT_THROW(RoundToCoord(static_cast<long double>(value)), ERangeError);
  }
  // The exception is caught by hand to read its message. That kInf raises at all is already
  // checked by the loop above.
  try {
    RoundToCoord(kInf);
  } catch (const ERangeError &e) {
    EXPECT_EQ(e.Message(), "Range check error");
  }
}

} // namespace
} // namespace velloran
