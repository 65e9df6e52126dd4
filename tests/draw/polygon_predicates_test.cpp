/*
 * Tests the integer predicates behind hit testing and overlap checks on polygons. Orientation
 * tells on which side of a line a point is, and PointInSegmentBox whether it is within the box of
 * a segment; together they decide the touching and collinear cases seen in the segment tests.
 * Points on a boundary count as inside and touching counts as crossing, and the same rule holds
 * for whole outlines. Coordinates may span the full 32-bit range, so several cases sit where
 * narrower arithmetic would overflow.
 */
#include "chart/draw/polygon_predicates.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(Orientation, IsExactOverThe32BitRange) {
  struct Case {
    const char *name;
    TPoint p, a, b;
    int expected;
  };
  // The sign is that of (p - a) x (b - a): for (10, 0) against the diagonal it is 10 * 10 - 0 * 10
  // = 100, so +1. One unit off the full diagonal the two products differ by just 2^32 - 1, and the
  // sign must still be right.
  const Case cases[] = {
      {"on the line", {5, 5}, {0, 0}, {10, 10}, 0},
      {"beyond the end, on the line", {20, 20}, {0, 0}, {10, 10}, 0},
      {"one side", {10, 0}, {0, 0}, {10, 10}, +1},
      {"other side", {0, 10}, {0, 0}, {10, 10}, -1},
      // (2^32 - 1)^2 does not fit 64 signed bits.
      {"far corner", {kMax, kMin}, {kMin, kMin}, {kMax, kMax}, +1},
      {"far corner, other side", {kMin, kMax}, {kMin, kMin}, {kMax, kMax}, -1},
      {"on a full-range diagonal", {7, 7}, {kMin, kMin}, {kMax, kMax}, 0},
      {"one unit off a full-range diagonal", {kMax, kMax - 1}, {kMin, kMin}, {kMax, kMax}, +1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Orientation(c.p, c.a, c.b), c.expected);
  }
}

// The two corners may be any opposite pair, since the ends of a segment come in no fixed order,
// and the border belongs to the box.
TEST(PointInSegmentBox, AcceptsCornersInEitherOrder) {
  EXPECT_TRUE(PointInSegmentBox({5, 5}, {10, 10}, {0, 0}));
  EXPECT_TRUE(PointInSegmentBox({0, 10}, {10, 0}, {0, 10}));
  EXPECT_FALSE(PointInSegmentBox({11, 5}, {0, 0}, {10, 10}));
  EXPECT_FALSE(PointInSegmentBox({5, -1}, {0, 0}, {10, 10}));
}

struct InsideCase {
  const char *name;
  TPoint p;
  bool inside;
};

// Takes the polygon first, while PointInOutline takes the point first. The trace names the case,
// because all callers share the one check below.
void ExpectInside(const TPointArray &APolygon, std::initializer_list<InsideCase> ACases) {
  for (const InsideCase &c : ACases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PointInOutline(c.p, APolygon), c.inside);
  }
}

TEST(PointInOutline, CountsTheBoundaryAsInside) {
  const TPointArray square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  // A point on the border needs a test of its own, as counting crossings could put opposite sides
  // on different sides of the answer. The points in line with the top and bottom edges must not be
  // caught by that test, since they lie beyond the ends of the edges.
  ExpectInside(square, {{"centre", {5, 5}, true},
                        {"right of it", {15, 5}, false},
                        {"left of it", {-5, 5}, false},
                        {"on the left edge", {0, 5}, true},
                        {"on the right edge", {10, 5}, true},
                        {"on the top edge", {5, 0}, true},
                        {"on the bottom edge", {5, 10}, true},
                        {"a corner", {10, 10}, true},
                        {"in line with the top edge", {-5, 0}, false},
                        {"in line with the bottom edge", {15, 10}, false},
                        {"just above", {5, -1}, false}});
  // An empty outline contains nothing, not even the origin.
  EXPECT_FALSE(PointInOutline({0, 0}, {}));
}

// Counting crossings goes wrong most easily where a ray meets a vertex. The outline passes the ray
// at the triangle's tip, so its two edges there must count as one crossing; at the notch both
// edges stay on the same side, so they must count as none or two. A horizontal edge on the ray
// must not change the count by itself.
TEST(PointInOutline, RaysThroughVerticesAndAlongEdges) {
  // A triangle whose tip (10, 5) lies on the ray from points at Y = 5.
  ExpectInside({{0, 0}, {10, 5}, {0, 10}}, {{"before the tip", {2, 5}, true},
                                            {"left of the triangle", {-2, 5}, false},
                                            {"right of the tip", {12, 5}, false}});
  // A notch whose inner vertex (5, 5) touches the ray without the outline passing it.
  ExpectInside({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}},
               {{"left of the notch", {1, 5}, true},
                {"right of the notch", {7, 5}, true},
                {"in the notch", {5, 7}, false},
                {"right of the shape", {11, 5}, false}});
  // A step whose horizontal edge (10, 5)-(20, 5) lies on the ray.
  ExpectInside({{0, 0}, {10, 0}, {10, 5}, {20, 5}, {20, 10}, {0, 10}},
               {{"left part", {5, 5}, true},
                {"left of the shape", {-5, 5}, false},
                {"right of the shape", {25, 5}, false},
                {"on the step", {15, 5}, true},
                {"above the step", {15, 3}, false},
                {"below the step", {15, 7}, true}});
}

TEST(SegmentsCross, CountsTouchingAsCrossing) {
  struct Case {
    const char *name;
    TPoint a1, a2, b1, b2;
    bool expected;
  };
  // Two lines can meet outside the segments: those through (0, 0)-(1, 1) and (5, 0)-(4, 1) meet at
  // (2.5, 2.5), which is in neither. For collinear segments the orientations are all 0 and only
  // the boxes tell overlapping from apart. The same holds for segments shrunk to a point: (5, 0)
  // is in the box of the diagonal but off its line, so both tests are needed.
  const Case cases[] = {
      {"an X", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
      {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
      {"lines cross beyond the segments", {0, 0}, {1, 1}, {5, 0}, {4, 1}, false},
      {"shared end", {0, 0}, {5, 5}, {5, 5}, {10, 0}, true},
      {"end on the other's middle", {0, 0}, {10, 0}, {5, 0}, {5, 5}, true},
      {"collinear, overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, true},
      {"collinear, one inside the other", {0, 0}, {10, 0}, {2, 0}, {3, 0}, true},
      {"collinear, touching", {0, 0}, {10, 0}, {10, 0}, {15, 0}, true},
      {"collinear, apart", {0, 0}, {10, 0}, {11, 0}, {15, 0}, false},
      {"a point on the segment", {0, 0}, {10, 10}, {5, 5}, {5, 5}, true},
      {"a point in the box but off the segment", {0, 0}, {10, 10}, {5, 0}, {5, 0}, false},
      {"the segment a point, off the other", {5, 0}, {5, 0}, {0, 0}, {10, 10}, false},
      {"two equal points", {3, 3}, {3, 3}, {3, 3}, {3, 3}, true},
      {"two different points", {3, 3}, {3, 3}, {3, 4}, {3, 4}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SegmentsCross(c.a1, c.a2, c.b1, c.b2), c.expected);
    // Swapping the segments must not change the answer, which also runs the shrunken segment in
    // both positions.
    EXPECT_EQ(SegmentsCross(c.b1, c.b2, c.a1, c.a2), c.expected) << "swapped";
  }
}

TEST(OutlinesOverlap, FindsContainmentAndCrossingEdges) {
  const TPointArray square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  struct Case {
    const char *name;
    TPointArray other;
    bool expected;
  };
  // Each way to overlap needs its own check. For a small square inside, no edges meet, and one of
  // its vertices has to be looked up in the large one; with the shape around, it is the other way
  // about. The band from Y = 4 to 6 crosses the square with no vertex of either inside the other,
  // so only the edges reveal it.
  const Case cases[] = {
      {"empty", {}, false},
      {"apart", {{20, 0}, {20, 10}, {30, 10}, {30, 0}}, false},
      {"inside", {{2, 2}, {2, 3}, {3, 3}, {3, 2}}, true},
      {"around", {{-5, -5}, {-5, 15}, {15, 15}, {15, -5}}, true},
      {"edges cross, no vertex inside", {{-5, 4}, {-5, 6}, {15, 6}, {15, 4}}, true},
      {"a shared edge", {{10, 0}, {10, 10}, {20, 10}, {20, 0}}, true},
      {"a shared corner", {{10, 10}, {10, 20}, {20, 20}, {20, 10}}, true},
      // Only the closing edge (the last vertex back to the first) crosses the square.
      {"through the closing edge", {{-5, 5}, {-5, 20}, {20, 20}, {20, 5}}, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OutlinesOverlap(square, c.other), c.expected);
    EXPECT_EQ(OutlinesOverlap(c.other, square), c.expected) << "swapped";
  }
}

TEST(PixelDistSquared, SaturatesAt32Bits) {
  struct Case {
    TPoint a, b;
    int32_t expected;
  };
  // 46340 squared is 2147395600 and still fits, but 46341 squared is 2147488281, so the result
  // stays at 2147483647. In the last case each difference is 2^32 - 1, too large for 32 bits, and
  // the sum of the squares is above 2^64, so 64-bit arithmetic alone would wrap round. Callers can
  // compare a saturated result as very far, but not take it as the distance.
  const Case cases[] = {{{0, 0}, {3, 4}, 25},
                        {{3, 4}, {0, 0}, 25},
                        {{-1, -1}, {-1, -1}, 0},
                        {{0, 0}, {46340, 0}, 2147395600},
                        {{0, 0}, {46341, 0}, 2147483647},
                        {{0, 0}, {40000, 40000}, 2147483647},
                        {{kMin, kMin}, {kMax, kMax}, 2147483647}};
  for (const Case &c : cases) EXPECT_EQ(PixelDistSquared(c.a, c.b), c.expected);
}

} // namespace
} // namespace velloran
