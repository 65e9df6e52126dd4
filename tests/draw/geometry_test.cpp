/*
 * Checks the geometry helpers for segments, rectangles, rounding and rotation against worked
 * values, many of them held in tables of named cases. A table loop names its row with
 * SCOPED_TRACE, copies the input where the helper edits in place, calls the helper and compares.
 * The tests share only constants and Same, which lets NaN results match. Besides ordinary shapes
 * they cover reversed corners, infinities, NaN, rounding ties and results beyond 32 bits, which
 * must raise ERangeError.
 */
#include "chart/draw/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/exception.h"
#include "support/geometry_printers.h"

namespace velloran {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

// Equal as bit patterns up to the kind of NaN, so that NaN results compare.
bool Same(double AA, double AB) { return AA == AB || (std::isnan(AA) && std::isnan(AB)); }
bool Same(TDoublePoint AA, TDoublePoint AB) { return Same(AA.X, AB.X) && Same(AA.Y, AB.Y); }

struct ClipCase {
  const char *name;
  TDoublePoint a, b;
  bool visible;
  TDoublePoint clippedA, clippedB; // checked only when visible
};

const TDoubleRect kPlot{{0, 0}, {10, 10}};

// The expected points follow from clipping X first, then Y. From (-10, 0) to (20, 6), Y rises 6
// over 30, so X = 0 gives Y = 2 and X = 10 gives Y = 4. From (-5, 8) to (3, 15), X = 0 gives Y =
// 12.375, which leaves both ends beyond 10 and nothing visible. An infinite coordinate takes the
// edge value and its partner is kept. A NaN at one end makes the other end's interpolated Y a NaN
// too.
const ClipCase kClipCases[] = {
    {"inside", {5, 5}, {6, 6}, true, {5, 5}, {6, 6}},
    {"on the edges", {0, 0}, {10, 10}, true, {0, 0}, {10, 10}},
    {"across the left edge", {-5, 5}, {5, 5}, true, {0, 5}, {5, 5}},
    {"across the left edge, reversed", {5, 5}, {-5, 5}, true, {5, 5}, {0, 5}},
    {"across the maximum-Y edge", {5, 5}, {5, 20}, true, {5, 5}, {5, 10}},
    {"across both X edges", {-10, 0}, {20, 6}, true, {0, 2}, {10, 4}},
    {"diagonal through all four edges", {-5, -5}, {15, 15}, true, {0, 0}, {10, 10}},
    {"into the rectangle at its corner", {-5, 5}, {5, -5}, true, {0, 0}, {0, 0}},
    {"both beyond the left edge", {-5, -5}, {-1, 20}, false, {}, {}},
    {"past a corner, beyond Y after the X pass", {-5, 8}, {3, 15}, false, {}, {}},
    {"infinite Y moves onto the edge, X kept", {5, 5}, {8, -kInf}, true, {5, 5}, {8, 0}},
    {"both at minus infinity", {5, -kInf}, {6, -kInf}, false, {}, {}},
    {"infinite X moves onto the edge, Y kept", {-kInf, 7}, {5, 5}, true, {0, 7}, {5, 5}},
    {"infinite in both coordinates", {-kInf, -kInf}, {5, 5}, true, {0, 0}, {5, 5}},
    {"plus infinity in both", {5, 5}, {kInf, kInf}, true, {5, 5}, {10, 10}},
    {"NaN is never outside", {5, 5}, {kNaN, 7}, true, {5, 5}, {kNaN, 7}},
    {"NaN point beside an outside point", {-5, 5}, {kNaN, 7}, true, {0, kNaN}, {kNaN, 7}},
};

TEST(ClipSegment, ClipsAgainstTheFourEdgesInTurn) {
  for (const ClipCase &c : kClipCases) {
    SCOPED_TRACE(c.name);
    TDoublePoint a = c.a, b = c.b;
    ASSERT_EQ(ClipSegment(a, b, kPlot), c.visible);
    if (!c.visible) continue;
    // Same is overloaded and the macro's template cannot choose between the overloads, so the cast
    // picks the one for points.
    EXPECT_PRED2(static_cast<bool (*)(TDoublePoint, TDoublePoint)>(Same), a, c.clippedA);
    EXPECT_PRED2(static_cast<bool (*)(TDoublePoint, TDoublePoint)>(Same), b, c.clippedB);
  }
}

TEST(ClipSegment, InterpolatesAlongTheSegment) {
  // A slanted segment leaving through the minimum-Y edge: x = 2 + 4 * (0 - 8) / (-4 - 8).
  TDoublePoint a{2, 8}, b{6, -4};
  ASSERT_TRUE(ClipSegment(a, b, kPlot));
  EXPECT_DOUBLE_EQ(b.X, 2 + 4.0 * 8 / 12);
  // Compared exactly: the clipped coordinate must be the edge value itself, without a rounding
  // error from the interpolation.
  EXPECT_EQ(b.Y, 0);
  EXPECT_EQ(a, (TDoublePoint{2, 8}));
}

TEST(OrderCorners, SwapsEachReversedPair) {
  TRect r(10, 20, 0, 5);
  OrderCorners(r);
  EXPECT_EQ(r, TRect(0, 5, 10, 20));

  TDoubleRect d{{10, 1}, {0, 2}};
  OrderCorners(d);
  EXPECT_EQ(d, (TDoubleRect{{0, 1}, {10, 2}}));

  // Comparisons with NaN are false, so the X pair stays as it is while Y still turns from 5, 1
  // into 1, 5. The fields are checked singly because a NaN does not equal itself.
  TDoubleRect withNaN{{kNaN, 5}, {0, 1}};
  OrderCorners(withNaN);
  EXPECT_TRUE(std::isnan(withNaN.A.X)) << "a NaN keeps its pair";
  EXPECT_EQ(withNaN.B.X, 0);
  EXPECT_EQ(withNaN.A.Y, 1);
  EXPECT_EQ(withNaN.B.Y, 5);
}

TEST(IntersectRectInPlace, IntersectsXThenY) {
  struct Case {
    const char *name;
    TDoubleRect rect, fixed;
    bool nonEmpty;
    TDoubleRect expected;
  };
  // Reversed ends are ordered before the cut: X of 10..0 and 20..5 meet in 5..10. Touching ends
  // count as non-empty, with zero width. When X is apart, the crossed ends remain, such as 11..10,
  // and Y is neither ordered nor cut.
  const Case cases[] = {
      {"overlapping", {{0, 0}, {10, 10}}, {{5, -5}, {20, 5}}, true, {{5, 0}, {10, 5}}},
      {"shared edge", {{0, 0}, {10, 10}}, {{10, 0}, {20, 10}}, true, {{10, 0}, {10, 10}}},
      {"apart in X", {{0, 0}, {10, 10}}, {{11, 0}, {20, 10}}, false, {{11, 0}, {10, 10}}},
      {"apart in X leaves Y untouched",
       {{0, 5}, {10, 1}},
       {{20, 0}, {30, 10}},
       false,
       {{20, 5}, {10, 1}}},
      {"apart in Y", {{0, 0}, {10, 10}}, {{0, 20}, {10, 30}}, false, {{0, 20}, {10, 10}}},
      {"both reversed", {{10, 10}, {0, 0}}, {{20, 5}, {5, -5}}, true, {{5, 0}, {10, 5}}},
      {"inside the fixed one", {{2, 2}, {3, 3}}, {{0, 0}, {10, 10}}, true, {{2, 2}, {3, 3}}},
      {"NaN in the rectangle takes the fixed end",
       {{kNaN, 0}, {10, 10}},
       {{5, 0}, {20, 10}},
       true,
       {{5, 0}, {10, 10}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TDoubleRect r = c.rect;
    EXPECT_EQ(IntersectRectInPlace(r, c.fixed), c.nonEmpty);
    EXPECT_EQ(r, c.expected);
  }

  TDoubleRect r{{0, 0}, {10, 10}};
  // Here the NaN is in the fixed rectangle; in the last row above it is in the edited one and
  // gives way to the fixed end.
  EXPECT_FALSE(IntersectRectInPlace(r, {{kNaN, 0}, {20, 10}})) << "a NaN end is empty";
}

TEST(RoundPoint, RoundsEachCoordinateTiesToEven) {
  EXPECT_EQ(RoundPoint({2.5, -3.5}), (TPoint{2, -4}));
  EXPECT_EQ(RoundPoint({0.5000000000000001, 1.4999999999999998}), (TPoint{1, 1}));
  EXPECT_THROW(RoundPoint({0, 3e9}), ERangeError);
  EXPECT_THROW(RoundPoint({kNaN, 0}), ERangeError);
}

TEST(Rotation, RotatesCounterClockwiseAndRounds) {
  struct Case {
    const char *name;
    TPoint point;
    double angle;
    TPoint expected;
  };
  // The cosine of kPi / 2 is about 6e-17 in a double, not 0, so the whole results depend on
  // rounding. The eighth turn takes (7, 7), of length 9.899, to (0, 10).
  const Case cases[] = {
      {"quarter turn", {10, 0}, kPi / 2, {0, 10}},
      {"quarter turn back", {10, 0}, -kPi / 2, {0, -10}},
      {"half turn", {3, 4}, kPi, {-3, -4}},
      {"no turn", {3, 4}, 0, {3, 4}},
      {"no turn at the ends of the coordinates",
       {2147483647, -2147483647 - 1},
       0,
       {2147483647, -2147483647 - 1}},
      {"eighth turn", {7, 7}, kPi / 4, {0, 10}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RotatePixel(c.point, c.angle), c.expected);
  }
  // Both inputs fit 32 bits, but the turned Y would be about 2.83e9.
  EXPECT_THROW(RotatePixel({2000000000, 2000000000}, kPi / 4), ERangeError);
}

TEST(Rotation, RotateXOffsetDoesNotRoundTheLengthFirst) {
  // 1.4 * (cos, sin)(60 degrees) = (0.7, 1.21); a length rounded to 1 first would give (0, 1).
  EXPECT_EQ(RotateXOffset(1.4, kPi / 3), (TPoint{1, 1}));
  EXPECT_EQ(RotateXOffset(-10, kPi / 2), (TPoint{0, -10}));
  EXPECT_EQ(RotateXOffset(2.5, 0), (TPoint{2, 0}));
  EXPECT_THROW(RotateXOffset(3e9, 0), ERangeError);
}

TEST(Rotation, RotateDoublePointKeepsFractions) {
  const TDoublePoint p = RotateDoublePoint({1.5, 0}, kPi / 2);
  // This needs an absolute tolerance: the result is about 1e-16, and the few units in the last
  // place that EXPECT_DOUBLE_EQ allows shrink to almost nothing around 0.
  EXPECT_NEAR(p.X, 0, 1e-15);
  EXPECT_DOUBLE_EQ(p.Y, 1.5);
  const TDoublePoint q = RotateDoublePoint({1, 1}, kPi / 4);
  EXPECT_NEAR(q.X, 0, 1e-15);
  EXPECT_DOUBLE_EQ(q.Y, std::sqrt(2.0));
}

TEST(RotatedBoxSize, IsTheBoundingBoxOfTheRotatedRectangle) {
  struct Case {
    const char *name;
    TPoint size;
    double angle;
    TPoint expected;
  };
  // 100 x 20 at 45 degrees: (100 + 20) / sqrt(2) = 84.85 both ways.
  const Case cases[] = {{"unrotated", {100, 20}, 0, {100, 20}},
                        {"unrotated, negative", {-100, -20}, 0, {100, 20}},
                        {"negative zero", {100, -20}, -0.0, {100, 20}},
                        {"quarter turn", {100, 20}, kPi / 2, {20, 100}},
                        {"back", {100, 20}, -kPi / 2, {20, 100}},
                        {"half turn", {100, 20}, kPi, {100, 20}},
                        {"eighth turn", {100, 20}, kPi / 4, {85, 85}},
                        {"thirty degrees", {100, 20}, kPi / 6, {97, 67}}};
  // At thirty degrees the width is 100 * 0.866 + 20 * 0.5 = 96.6, rounded to 97, and the height
  // 100 * 0.5 + 20 * 0.866 = 67.3, rounded to 67.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RotatedBoxSize(c.size, c.angle), c.expected);
  }
  // Unturned too, a side whose magnitude does not fit 32 bits is a range error.
  EXPECT_THROW(RotatedBoxSize({1, -2147483647 - 1}, 0), ERangeError);
  EXPECT_THROW(RotatedBoxSize({-2147483647 - 1, 1}, 0), ERangeError);
}

TEST(RectCorners, RunsLeftTopDownThenRight) {
  // Neighbouring corners share a side, so the points trace the outline without crossing it.
  const TPointArray expected = {{1, 2}, {1, 4}, {3, 4}, {3, 2}};
  EXPECT_EQ(RectCorners(TRect(1, 2, 3, 4)), expected);
}

} // namespace
} // namespace velloran
