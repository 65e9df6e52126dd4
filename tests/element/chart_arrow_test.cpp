/*
 * These tests draw arrow heads on a log drawer and compare the recorded calls, with the tip at
 * (100,50). The sides are computed from length, width, scale and the angle of the line, and a base
 * length above zero turns the open polyline into a filled polygon. Visibility must be switched on
 * first, as a new arrow draws nothing.
 */
#include "chart/element/chart_arrow.h"

#include <gtest/gtest.h>

#include "chart/element/chart_pen.h"
#include "element/element_test_support.h"

namespace velloran {
namespace {

using testing::TLogDrawer;

struct ArrowCase {
  const char *name;
  TChartDistance length, width, baseLength;
  bool inverted;
  int32_t scale;
  std::vector<std::string> calls;
};

// The sides lie at distance n from the tip, turned by da to either side: 11 * cos(da) = 9.84 and
// 11 * sin(da) = 4.92 round to 10 and 5, hence (90,55) and (90,45). A base length of 4 adds the
// point (96,50) on the axis, 4 back from the tip.
TEST(ChartArrow, DrawsItsHeadBackFromTheTip) {
  const ArrowCase cases[] = {
      // n = round(sqrt(125)) = 11, da = atan(0.5)
      {"open head", 10, 5, 0, false, 1, {"Polyline (90,55) (100,50) (90,45)"}},
      {"inverted points away", 10, 5, 0, true, 1, {"Polyline (110,45) (100,50) (110,55)"}},
      {"scaled sides", 10, 5, 0, false, 2, {"Polyline (80,60) (100,50) (80,40)"}},
      {"filled head in the pen colour",
       10,
       5,
       4,
       false,
       1,
       {"SetBrushStyleColor 0 $FF", "Polygon (90,55) (100,50) (90,45) (96,50)"}},
      {"zero size stays at the tip", 0, 0, 0, false, 1, {"Polyline (100,50) (100,50) (100,50)"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto drawer = std::make_shared<TLogDrawer>();
    drawer->ScaleFactor = c.scale;
    TChartArrow arrow(nullptr);
    arrow.SetVisible(true);
    arrow.SetLength(c.length);
    arrow.SetWidth(c.width);
    arrow.SetBaseLength(c.baseLength);
    arrow.SetInverted(c.inverted);
    TChartPen pen;
    pen.SetColor(clRed);
    arrow.Draw(*drawer, {100, 50}, 0, pen);
    EXPECT_EQ(drawer->Log, c.calls);
  }
}

TEST(ChartArrow, FollowsTheAngleAndIsHiddenByDefault) {
  auto drawer = std::make_shared<TLogDrawer>();
  TChartArrow arrow(nullptr);
  TChartPen pen;
  arrow.Draw(*drawer, {100, 50}, 0, pen);
  EXPECT_TRUE(drawer->Log.empty());
  EXPECT_EQ(arrow.Length(), 10);
  EXPECT_EQ(arrow.Width(), 5);
  EXPECT_EQ(arrow.BaseLength(), 0);
  EXPECT_FALSE(arrow.Inverted());

  // At angle pi the head lies to the right of the tip, the same points as an inverted arrow at
  // angle 0.
  arrow.SetVisible(true);
  arrow.Draw(*drawer, {100, 50}, std::numbers::pi, pen); // a line running to the left
  EXPECT_EQ(drawer->Log, std::vector<std::string>{"Polyline (110,45) (100,50) (110,55)"});
}

// Inverted is set on the source only to show that Assign leaves the target's own value alone,
// while Visible is copied.
TEST(ChartArrow, AssignCopiesTheSizesButNotInverted) {
  TChartArrow source(nullptr), target(nullptr);
  source.SetLength(20);
  source.SetWidth(7);
  source.SetBaseLength(3);
  source.SetInverted(true);
  source.SetVisible(true);
  target.Assign(source);
  EXPECT_EQ(target.Length(), 20);
  EXPECT_EQ(target.Width(), 7);
  EXPECT_EQ(target.BaseLength(), 3);
  EXPECT_FALSE(target.Inverted());
  EXPECT_TRUE(target.Visible());
}

} // namespace
} // namespace velloran
