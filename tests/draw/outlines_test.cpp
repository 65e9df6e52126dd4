/*
 * Tests the builders of polygon outlines for ellipses, rounded rectangles and callouts. The small
 * cases list the expected points one by one; for larger curves the tests check properties instead,
 * such as edge length, direction, bounds and no doubled neighbours. The helpers at the top measure
 * these properties. The callout tests take their labels from RectCorners and EllipseOutline, so
 * they cover both an outline left open and one that repeats its first point at the end.
 */
#include "chart/draw/outlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/draw/geometry.h"
#include "chart/draw/polygon_predicates.h"
#include "support/geometry_printers.h"

namespace velloran {
namespace {

constexpr double kPi = std::numbers::pi;

// Squared lengths avoid a square root, so the comparison with step * step is exact. The edge from
// the last point back to the first is not measured; with fewer than two points the result is 0.
int64_t LongestEdgeSquared(const TPointArray &APoints) {
  int64_t longest = 0;
  for (size_t i = 1; i < APoints.size(); ++i)
    longest = std::max<int64_t>(longest, PixelDistSquared(APoints[i - 1], APoints[i]));
  return longest;
}

// Looks at adjacent points only, so an outline may end on its first point without being reported.
bool HasRepeatedNeighbours(const TPointArray &APoints) {
  return std::adjacent_find(APoints.begin(), APoints.end()) != APoints.end();
}

// Twice the signed area; negative for a polygon running counter-clockwise on screen.
int64_t TwiceArea(const TPointArray &APoints) {
  int64_t sum = 0;
  // The modulo adds the closing edge; if the last point repeats the first, that edge adds 0. A 20
  // x 10 rectangle running down its left side first gives four terms of -100, so -400, twice its
  // area with a minus sign.
  for (size_t i = 0; i < APoints.size(); ++i) {
    const TPoint a = APoints[i], b = APoints[(i + 1) % APoints.size()];
    sum += int64_t{a.X} * b.Y - int64_t{b.X} * a.Y;
  }
  return sum;
}

bool Contains(const TPointArray &APoints, TPoint APoint) {
  return std::find(APoints.begin(), APoints.end(), APoint) != APoints.end();
}

TEST(EllipseOutline, KeepsEveryEdgeWithinTheStep) {
  struct Case {
    const char *name;
    TRect rect;
    int32_t step;
  };
  const Case cases[] = {
      {"wide", TRect(0, 0, 100, 60), 3},
      {"small circle", TRect(0, 0, 10, 10), 3},
      {"step of one pixel", TRect(-50, -20, 50, 20), 1},
      {"reversed corners", TRect(100, 60, 0, 0), 3},
      {"large", TRect(0, 0, 1000, 400), 10},
      {"odd, thin", TRect(0, 0, 7, 301), 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const TPointArray points = EllipseOutline(c.rect, c.step);
    // Five points are the least for an ellipse with a real size: the four quarter points and the
    // first one again. ASSERT stops the test here, because front and back below need a point.
    ASSERT_GE(points.size(), 5u);
    EXPECT_LE(LongestEdgeSquared(points), int64_t{c.step} * c.step);
    EXPECT_FALSE(HasRepeatedNeighbours(points));
    EXPECT_LE(PixelDistSquared(points.back(), points.front()), int64_t{c.step} * c.step)
        << "the closing edge too";
    EXPECT_LT(TwiceArea(points), 0) << "counter-clockwise on screen";
    // One case has its corners reversed, so the bounds are taken from an ordered copy. Points on
    // the border are allowed.
    TRect box = c.rect;
    OrderCorners(box);
    for (const TPoint p : points) {
      EXPECT_TRUE(p.X >= box.Left && p.X <= box.Right && p.Y >= box.Top && p.Y <= box.Bottom);
    }
  }
}

TEST(EllipseOutline, HasTheQuarterPointsAsVertices) {
  // The outline starts at the middle of the right side. The other quarter points are only looked
  // up, since their index depends on the step.
  const TPointArray points = EllipseOutline(TRect(0, 0, 100, 60), 3);
  EXPECT_EQ(points.front(), (TPoint{100, 30}));
  for (const TPoint quarter : {TPoint{50, 0}, TPoint{0, 30}, TPoint{50, 60}})
    EXPECT_TRUE(Contains(points, quarter)) << quarter.X << ", " << quarter.Y;
}

TEST(EllipseOutline, PointCounts) {
  struct Case {
    const char *name;
    TRect rect;
    int32_t step;
    TPointArray expected;
  };
  // With radius 10 the chord between two quarter points is about 14.1, under the step of 100, so
  // no points are added between them. If a radius is below one pixel, a single point on the right
  // side is left, without a closing copy.
  const Case cases[] = {
      {"a step longer than the quarter chords",
       TRect(0, 0, 20, 20),
       100,
       {{20, 10}, {10, 0}, {0, 10}, {10, 20}, {20, 10}}},
      {"no size", TRect(5, 5, 5, 5), 3, {{5, 5}}},
      {"a radius below one pixel", TRect(0, 0, 1, 10), 3, {{1, 5}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EllipseOutline(c.rect, c.step), c.expected);
  }
}

TEST(EllipseOutline, TakesAStepBelowOnePixelAsOne) {
  const TRect rect(0, 0, 40, 30);
  const TPointArray points = EllipseOutline(rect, 0);
  EXPECT_EQ(points, EllipseOutline(rect, 1));
  EXPECT_EQ(EllipseOutline(rect, -5), points);
  // A squared length of at most 1 means that neighbours differ in one coordinate only; a diagonal
  // step would have 2.
  EXPECT_LE(LongestEdgeSquared(points), 1);
}

TEST(RoundRectOutline, IsEmptyWhenTheCornersDoNotFit) {
  EXPECT_TRUE(RoundRectOutline(TRect(0, 0, 10, 30), 6, 3).empty()) << "10 < 2 x 6";
  EXPECT_TRUE(RoundRectOutline(TRect(0, 0, 30, 10), 6, 3).empty());
  // The width is -10, less than 2 x 0, so a reversed rectangle is refused even without a radius;
  // it is not put in order as for an ellipse.
  EXPECT_TRUE(RoundRectOutline(TRect(10, 0, 0, 10), 0, 3).empty()) << "reversed";
  EXPECT_FALSE(RoundRectOutline(TRect(0, 0, 12, 30), 6, 3).empty()) << "exactly 2 x 6";
}

TEST(RoundRectOutline, PointCounts) {
  struct Case {
    const char *name;
    TRect rect;
    int32_t radius, step;
    TPointArray expected;
  };
  // The outline starts on the right side, one radius above the bottom, and runs up. Two arc ends
  // for each corner and the repeated start make nine points. With radius 0 the two ends of a
  // corner fall together and are kept once, which leaves five; a negative radius counts as 0.
  const Case cases[] = {
      {"no radius", TRect(0, 0, 10, 10), 0, 3, {{10, 10}, {10, 0}, {0, 0}, {0, 10}, {10, 10}}},
      {"negative radius",
       TRect(0, 0, 10, 10),
       -4,
       3,
       {{10, 10}, {10, 0}, {0, 0}, {0, 10}, {10, 10}}},
      {"a step longer than the arcs",
       TRect(0, 0, 40, 20),
       5,
       100,
       {{40, 15}, {40, 5}, {35, 0}, {5, 0}, {0, 5}, {0, 15}, {5, 20}, {35, 20}, {40, 15}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoundRectOutline(c.rect, c.radius, c.step), c.expected);
  }
}

TEST(RoundRectOutline, SplitsTheCornerArcsToTheStep) {
  struct Case {
    const char *name;
    TRect rect;
    int32_t radius, step;
    int straightSides; // the only edges longer than the step
  };
  // A side is straight for its length less two radii. The second case is 100 x 40 with radius 20,
  // so its vertical sides shrink to nothing and two edges of 60 remain; in the circle no side is
  // left.
  const Case cases[] = {{"rounded corners", TRect(0, 0, 200, 100), 30, 3, 4},
                        {"round sides", TRect(10, 10, 110, 50), 20, 3, 2},
                        {"a circle", TRect(0, 0, 40, 40), 20, 2, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const TPointArray points = RoundRectOutline(c.rect, c.radius, c.step);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), (TPoint{c.rect.Right, c.rect.Bottom - c.radius}));
    EXPECT_EQ(points.front(), points.back());
    EXPECT_FALSE(HasRepeatedNeighbours(points));
    EXPECT_LT(TwiceArea(points), 0);
    int longEdges = 0;
    for (size_t i = 1; i < points.size(); ++i) {
      if (PixelDistSquared(points[i - 1], points[i]) <= c.step * c.step) continue;
      ++longEdges;
      // An edge longer than the step is accepted only as a straight side, so it has to be
      // horizontal or vertical.
      EXPECT_TRUE(points[i - 1].X == points[i].X || points[i - 1].Y == points[i].Y);
    }
    EXPECT_EQ(longEdges, c.straightSides);
  }
}

// A 20 x 10 label centred on the origin.
const TPointArray kLabel = RectCorners(TRect(-10, -5, 10, 5));

TEST(CalloutOutline, InsertsAWedgeTowardsTheTarget) {
  struct Case {
    const char *name;
    TPoint target;
    double angle;
    TPointArray expected;
  };
  // The wedge is cut around the point where the line from the centre to the target leaves the
  // label. Its half width is the distance from there to the target times the tangent of half the
  // angle, hence the angles written as 2 * atan(t). Cuts past the ends of the edge stop at the
  // corners, and a corner is not entered twice. In the case above the label the wedge lies on the
  // closing edge and goes to the front of the array.
  const Case cases[] = {
      {"below: half width 25 x 0.2 = 5",
       {0, 30},
       2 * std::atan(0.2),
       {{-10, -5}, {-10, 5}, {-5, 5}, {0, 30}, {5, 5}, {10, 5}, {10, -5}}},
      {"right: through the right edge",
       {40, 0},
       2 * std::atan(2.0 / 30),
       {{-10, -5}, {-10, 5}, {10, 5}, {10, 2}, {40, 0}, {10, -2}, {10, -5}}},
      {"above: through the closing edge",
       {0, -30},
       2 * std::atan(0.2),
       {{5, -5}, {0, -30}, {-5, -5}, {-10, -5}, {-10, 5}, {10, 5}, {10, -5}}},
      {"cut at the ends of the edge",
       {0, 30},
       kPi / 2,
       {{-10, -5}, {-10, 5}, {0, 30}, {10, 5}, {10, -5}}},
      {"a straight angle spans the edge",
       {0, 30},
       kPi,
       {{-10, -5}, {-10, 5}, {0, 30}, {10, 5}, {10, -5}}},
      // The line leaves through (8, 5); a half width of 4.7 reaches past the corner (10, 5).
      {"near a corner, cut on one side",
       {48, 30},
       2 * std::atan(0.1),
       {{-10, -5}, {-10, 5}, {3, 5}, {48, 30}, {10, 5}, {10, -5}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CalloutOutline(kLabel, {0, 0}, c.target, c.angle), c.expected);
  }
}

TEST(CalloutOutline, LeavesThePolygonAloneWhenNoWedgeFits) {
  struct Case {
    const char *name;
    TPointArray polygon;
    TPoint target;
    double angle;
  };
  // Each case must return the polygon unchanged and not fail: there is no outline to leave when
  // the target is inside or on it, and a zero or NaN angle opens no wedge.
  const Case cases[] = {
      {"target inside", kLabel, {3, 2}, 0.5},
      {"target on the outline", kLabel, {10, 0}, 0.5},
      {"no opening", kLabel, {0, 30}, 0},
      {"NaN opening", kLabel, {0, 30}, std::nan("")},
      {"fewer than three points", {{0, 0}, {10, 0}}, {0, 30}, 0.5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CalloutOutline(c.polygon, {0, 0}, c.target, c.angle), c.polygon);
  }
}

TEST(CalloutOutline, WorksOnCurvedLabels) {
  const TPointArray ellipse = EllipseOutline(TRect(-30, -10, 30, 10), 3);
  const TPointArray result = CalloutOutline(ellipse, {0, 0}, {50, 40}, 0.3);
  ASSERT_GT(result.size(), ellipse.size());
  // At most three points are added, the two cuts and the target; a cut that falls on an existing
  // point can make it fewer.
  EXPECT_LE(result.size(), ellipse.size() + 3);
  EXPECT_TRUE(Contains(result, {50, 40}));
  // The original points keep their order: removing the wedge gives the ellipse back.
  TPointArray rest;
  for (const TPoint p : result)
    if (Contains(ellipse, p)) rest.push_back(p);
  EXPECT_EQ(rest, ellipse);
  // The point (40, 32) is on the line from the centre to the target and beyond the ellipse, which
  // ends at X = 30, so only the wedge can contain it.
  EXPECT_TRUE(PointInOutline({40, 32}, result)) << "the wedge is part of the polygon";
}

} // namespace
} // namespace velloran
