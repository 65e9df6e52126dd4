/*
 * Draws charts into fixed rectangles and checks the mapping from graph values to pixels and the
 * layout that leads to it. Most tests set up a chart, add a series, run one drawing pass and then
 * read the plot rectangle, scale, extent or single pixels; the mapping is formed during that pass,
 * so settings must come before it. The mapping tests hide the axes, which makes the plot rectangle
 * predictable. The layout tests count how often the series is asked for its label margins, and so
 * the number of passes.
 */
#include "chart/core/chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/element/chart_extent.h"
#include "chart/element/chart_margins.h"
#include "chart/element/chart_range.h"
#include "tests/core/chart_test_helpers.h"
#include "tests/core/chart_test_support.h"

namespace velloran {
namespace {

// --- Mapping ---

// A chart without axes, so that the plot rectangle is the drawing rectangle minus the external
// margins (4 pixels).
std::unique_ptr<TChart> ChartWithoutAxes() {
  auto chart = std::make_unique<TChart>();
  chart->SetAxisVisible(false);
  return chart;
}

// Sets the inner margins between the plot rectangle and the data, not the external 4 pixels around
// the plot. With 0 the data reach the edges of the plot.
void SetMargins(TChartMargins &AMargins, int32_t AValue) {
  AMargins.SetLeft(AValue);
  AMargins.SetTop(AValue);
  AMargins.SetRight(AValue);
  AMargins.SetBottom(AValue);
}

// A lone point has no width, so the view is widened by one unit to each side: 5 gives 4 .. 6 and 7
// gives 6 .. 8. The external margin leaves the pixels 4 .. 296 for the plot, and the inner margin
// of 4 leaves 8 .. 292 for the data. That is 284 pixels for 2 units, a scale of 142 in X.
TEST(ChartMapping, DataFillsThePlotMinusTheMargins) {
  auto chart = ChartWithoutAxes();
  AddTestSeries(*chart, {{5, 7}});
  DrawPass(*chart, TRect(0, 0, 300, 200));

  EXPECT_EQ(chart->PlotRect(), TRect(4, 4, 296, 196));
  ExpectRect(chart->ViewExtent(), {{4, 6}, {6, 8}});
  // 4 .. 6 fill the pixels 8 .. 292, 6 .. 8 the pixels 192 .. 8.
  EXPECT_EQ(chart->GraphToPixel({4, 6}), (TPoint{8, 192}));
  EXPECT_EQ(chart->GraphToPixel({6, 8}), (TPoint{292, 8}));
  // The plot extent is what the whole plot rectangle shows.
  ExpectRect(chart->PlotExtent(), {{564.0 / 142, 6 - 4.0 / 92}, {856.0 / 142, 8 + 4.0 / 92}});
  EXPECT_DOUBLE_EQ(chart->PixelXToGraph(8), 4);
  EXPECT_DOUBLE_EQ(chart->PixelYToGraph(8), 8);
}

TEST(ChartMapping, DataAtExtremeMagnitudesFillsThePlot) {
  struct Case {
    const char *name;
    TDoublePoint first, last;
    TRect pixels; // of first (Left, Top) and last (Right, Bottom)
  };
  // The rectangle is only a holder for two points: Left and Top are the pixel of the first one,
  // Right and Bottom that of the last. Top is the larger number in each row because pixel Y grows
  // downwards.
  const Case cases[] = {
      {"0 .. 1e-13", {0, 0}, {1e-13, 1e-13}, {8, 192, 292, 8}},
      {"0 .. 1e-50", {0, 0}, {1e-50, 1e-50}, {8, 192, 292, 8}},
      {"5e-13 .. 6e-13", {5e-13, 5e-13}, {6e-13, 6e-13}, {8, 192, 292, 8}},
      {"-1e15 .. 1e15", {-1e15, -1e15}, {1e15, 1e15}, {8, 192, 292, 8}},
      {"1000 above 1e15", {1e15, 1e15}, {1e15 + 1000, 1e15 + 1000}, {8, 192, 292, 8}},
      // Scale times the sum of the ends is near 6e17, where doubles lie 64 apart: the offset,
      // formed in double, is 32 pixels off in X.
      {"one unit at 1e15 and -1e15", {1e15, -1e15}, {1e15 + 1, -1e15 + 1}, {32, 192, 320, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A new chart for every case, so that no extent or mapping carries over from the one before.
    auto chart = ChartWithoutAxes();
    AddTestSeries(*chart, {c.first, c.last});
    DrawPass(*chart, TRect(0, 0, 300, 200));
    EXPECT_EQ(chart->PlotRect(), TRect(4, 4, 296, 196));
    EXPECT_EQ(chart->GraphToPixel(c.first), (TPoint{c.pixels.Left, c.pixels.Top}));
    EXPECT_EQ(chart->GraphToPixel(c.last), (TPoint{c.pixels.Right, c.pixels.Bottom}));
  }
}

// One direction of the mapping as the plain double formulas give it.
struct TPlainMapping {
  double Scale, Offset, Min, Max;

  // ALo is the pixel for AMin and AHi the one for AMax, not the smaller and the larger. For Y they
  // are 192 and 8, which makes the scale negative. The AImage values are the edges of the plot
  // rectangle in the same order.
  TPlainMapping(double AMin, double AMax, double ALo, double AHi, int32_t AImageLo,
                int32_t AImageHi) {
    Scale = (AHi - ALo) / (AMax - AMin);
    // The offset is formed from the middles of both ranges, and the order of operations matters
    // because the results are compared exactly. For 4 .. 6 onto 8 .. 292 the scale is 142 and the
    // offset 150 - 10 * 142 / 2 = -560, so the value 4 lands on 568 - 560 = 8.
    Offset = (ALo + AHi) / 2 - (AMax + AMin) * Scale / 2;
    Min = (AImageLo - Offset) / Scale;
    Max = (AImageHi - Offset) / Scale;
  }
};

// Scale, offset and the plot extent follow the double formulas bit for bit; a range whose width
// or sum lies beyond the largest double still fills the plot.
TEST(ChartMapping, IsFormedInDoubleUnlessThatOverflows) {
  struct Case {
    const char *name;
    double first, last; // of X and of Y alike
    bool plain;         // compared bit for bit with the double formulas
  };
  // The last three rows fail in the plain formulas: 1e308 - (-1e308) is 2e308, above the largest
  // double of about 1.8e308, and 1e308 + 1.5e308 overflows as a sum although the width of 5e307
  // does not.
  const Case cases[] = {
      // Ordinary ranges on which long double arithmetic ends a unit in the last place off.
      {"0.00334 .. 0.00976: scale and offset", 0.003339294643430538, 0.0097605946320814211, true},
      {"89860 .. 101601: offset", 89860.240578528843, 101601.66868198065, true},
      {"-9.64 .. -6.94: offset", -9.643751562345134, -6.9352358029359467, true},
      {"-1321 .. 7674: offset", -1321.4095543778299, 7674.2314666518578, true},
      {"-6.6e-7 .. -3.0e-7: offset", -6.6255184491352168e-07, -2.9544542186140395e-07, true},
      {"-1e308 .. 1e308: the width overflows", -1e308, 1e308, false},
      {"1e308 .. 1.5e308: the sum overflows", 1e308, 1.5e308, false},
      {"the lowest to the largest double", -std::numeric_limits<double>::max(),
       std::numeric_limits<double>::max(), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = ChartWithoutAxes();
    AddTestSeries(*chart, {{c.first, c.first}, {c.last, c.last}});
    DrawPass(*chart, TRect(0, 0, 300, 200));
    ASSERT_EQ(chart->PlotRect(), TRect(4, 4, 296, 196));
    // For the overflowing ranges the plain formulas give no usable reference, so those cases are
    // held only to the pixel and finiteness checks below.
    if (c.plain) {
      const TPlainMapping x(c.first, c.last, 8, 292, 4, 296);
      const TPlainMapping y(c.first, c.last, 192, 8, 196, 4);
      EXPECT_EQ(chart->MappingScale().X, x.Scale);
      EXPECT_EQ(chart->MappingScale().Y, y.Scale);
      EXPECT_EQ(chart->MappingOffset().X, x.Offset);
      EXPECT_EQ(chart->MappingOffset().Y, y.Offset);
      EXPECT_EQ(chart->PlotExtent().A.X, x.Min);
      EXPECT_EQ(chart->PlotExtent().B.X, x.Max);
      EXPECT_EQ(chart->PlotExtent().A.Y, y.Min);
      EXPECT_EQ(chart->PlotExtent().B.Y, y.Max);
    }
    EXPECT_EQ(chart->GraphToPixel({c.first, c.first}), (TPoint{8, 192}));
    EXPECT_EQ(chart->GraphToPixel({c.last, c.last}), (TPoint{292, 8}));
    // Catches an overflow that the pixel checks miss, as the plot extent reaches a little beyond
    // the data on every side.
    for (const double v : {chart->PlotExtent().A.X, chart->PlotExtent().B.X,
                           chart->PlotExtent().A.Y, chart->PlotExtent().B.Y})
      EXPECT_TRUE(std::isfinite(v)) << v;
  }
}

TEST(ChartMapping, ProportionalTakesTheSmallerScale) {
  auto chart = ChartWithoutAxes();
  SetMargins(chart->Margins(), 0);
  chart->SetProportional(true);
  AddTestSeries(*chart, {{0, 0}, {10, 10}});
  DrawPass(*chart, TRect(0, 0, 408, 208)); // a plot of 400 x 200

  EXPECT_EQ(chart->PlotRect(), TRect(4, 4, 404, 204));
  // The plot would allow 400 / 10 = 40 pixels per unit in X but only 200 / 10 = 20 in Y, and both
  // directions take 20. Y keeps its negative sign. In X the 400 pixels then show 20 units, centred
  // on the data's middle 5, hence -5 .. 15.
  EXPECT_DOUBLE_EQ(chart->MappingScale().X, 20);
  EXPECT_DOUBLE_EQ(chart->MappingScale().Y, -20);
  ExpectRect(chart->PlotExtent(), {{-5, 0}, {15, 10}});
}

TEST(ChartMapping, ProportionalGivesANaNScaleNoSign) {
  auto chart = ChartWithoutAxes();
  chart->SetProportional(true);
  chart->SetViewExtent({{0, NaN}, {10, 10}});
  DrawPass(*chart, TRect(0, 0, 300, 200));
  // X: 10 units over 292 - 8 pixels; Y takes that magnitude with the sign of NaN, which is 0.
  EXPECT_DOUBLE_EQ(chart->MappingScale().X, 28.4);
  EXPECT_EQ(chart->MappingScale().Y, 0);
}

TEST(ChartMapping, InvertedBottomAxisPutsTheSmallestXRight) {
  auto chart = ChartWithoutAxes();
  SetMargins(chart->Margins(), 0);
  chart->BottomAxis()->SetInverted(true);
  AddTestSeries(*chart, {{0, 0}, {10, 10}});
  DrawPass(*chart, TRect(0, 0, 408, 208));

  EXPECT_EQ(chart->GraphXToPixel(0), 404);
  EXPECT_EQ(chart->GraphXToPixel(10), 4);
  // Inversion turns the sign of the scale, but the plot extent still runs from the smaller to the
  // larger value.
  ExpectRect(chart->PlotExtent(), {{0, 0}, {10, 10}});
}

TEST(ChartMapping, RightToLeftFlipsTheBottomAxis) {
  auto chart = ChartWithoutAxes();
  SetMargins(chart->Margins(), 0);
  // Has the same effect on X as an inverted bottom axis: the smallest value moves to the right
  // edge, 404.
  chart->SetBiDiMode(bdRightToLeft);
  AddTestSeries(*chart, {{0, 0}, {10, 10}});
  DrawPass(*chart, TRect(0, 0, 408, 208));
  EXPECT_EQ(chart->GraphXToPixel(0), 404);
}

TEST(ChartMapping, TooSmallOrEmptyRangesGetScaleOne) {
  auto chart = ChartWithoutAxes();
  chart->SetExtent(TChartExtent(nullptr));
  AddTestSeries(*chart, {{0, 0}, {10, 10}});
  // 8 pixels of plot, 4 + 4 of margins: nothing left for the data.
  DrawPass(*chart, TRect(0, 0, 16, 16));
  // A scale of 0 could not be inverted to get from pixels back to graph values, so 1 is used where
  // no pixels are left for the data.
  EXPECT_DOUBLE_EQ(chart->MappingScale().X, 1);
  EXPECT_DOUBLE_EQ(chart->MappingScale().Y, 1);
}

TEST(ChartMapping, ClampsRoundsToEvenAndRejectsNaN) {
  TChart chart; // the initial mapping: scale (1, 1), offset (0, 0)
  struct Case {
    double graph;
    int32_t pixel;
  };
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The limits are symmetric: the
  // lower one is -2147483647, one above the smallest int32_t. With scale 1 and offset 0 both
  // directions give the same pixel.
  const Case cases[] = {{2.5, 2},
                        {3.5, 4},
                        {-2.5, -2},
                        {0.49, 0},
                        {Inf, 2147483647},
                        {1e300, 2147483647},
                        {-Inf, -2147483647},
                        {2147483647.4, 2147483647},
                        {1e-13, 0},
                        {-1e-13, 0},
                        {1e15, 2147483647},
                        {-1e15, -2147483647}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.graph);
    EXPECT_EQ(chart.GraphXToPixel(c.graph), c.pixel);
    EXPECT_EQ(chart.GraphYToPixel(c.graph), c.pixel);
  }
  // Written out instead of EXPECT_THROW because the message is checked too; ADD_FAILURE reports
  // the case where nothing is thrown.
  try {
    chart.GraphXToPixel(NaN);
    ADD_FAILURE() << "no error";
  } catch (const ERangeError &AError) {
    EXPECT_EQ(AError.Message(), "Range check error");
  }
  // One NaN coordinate is enough, even if the other is valid.
  EXPECT_THROW(chart.GraphToPixel({0, NaN}), ERangeError);
}

TEST(ChartMapping, InfinityWithNegativeScaleGoesToTheOtherLimit) {
  auto chart = ChartWithoutAxes();
  AddTestSeries(*chart, {{0, 0}, {10, 10}});
  DrawPass(*chart, TRect(0, 0, 300, 200));
  // Y has a negative scale after the pass, so infinity becomes minus infinity before it is
  // clamped, while X keeps its sign.
  EXPECT_EQ(chart->GraphYToPixel(Inf), -2147483647);
  EXPECT_EQ(chart->GraphXToPixel(Inf), 2147483647);
}

TEST(ChartMapping, VisibilityOfGraphPoints) {
  auto chart = ChartWithoutAxes();
  SetMargins(chart->Margins(), 0);
  AddTestSeries(*chart, {{0, 0}, {10, 10}});
  DrawPass(*chart, TRect(0, 0, 408, 208));
  // With margins of 0 the data corners lie exactly on the plot's edges, and the edges count as
  // visible. A NaN in either coordinate makes the point invisible without an error.
  EXPECT_TRUE(chart->IsGraphPointVisible({0, 0}));
  EXPECT_TRUE(chart->IsGraphPointVisible({10, 10}));
  EXPECT_FALSE(chart->IsGraphPointVisible({10.5, 5}));
  EXPECT_FALSE(chart->IsGraphPointVisible({NaN, 5}));
  EXPECT_FALSE(chart->IsGraphPointVisible({5, NaN}));
}

// --- Layout ---

TEST(ChartLayout, WithoutAxesTheDepthIsTakenLeftAndBottom) {
  auto chart = ChartWithoutAxes();
  chart->SetDepth(10);
  DrawPass(*chart, TRect(0, 0, 300, 200));
  // The depth of 10 is added to the external margin of 4 on the left, giving 14, and taken from
  // 196 at the bottom, giving 186. Top and right keep their 4 pixels.
  EXPECT_EQ(chart->PlotRect(), TRect(14, 4, 296, 186));
}

TEST(ChartLayout, LoopSettlesOrStopsAfterTenPasses) {
  {
    SCOPED_TRACE("constant label margins settle");
    TChart chart;
    TTestSeries *series = AddTestSeries(chart, {{0, 0}, {10, 10}});
    DrawPass(chart, TRect(0, 0, 300, 200));
    EXPECT_GE(series->ReserveMarginsCalls, 2);
    EXPECT_LT(series->ReserveMarginsCalls, 10);
  }
  {
    SCOPED_TRACE("growing label margins never settle");
    TChart chart;
    TTestSeries *series = AddTestSeries(chart, {{0, 0}, {10, 10}});
    // Each call asks for a left margin equal to the number of calls so far, so no pass repeats the
    // one before and only the limit of ten ends the loop.
    series->OnReserveMargins = [series](TRect &AMargins) {
      AMargins.Left = series->ReserveMarginsCalls;
    };
    DrawPass(chart, TRect(0, 0, 300, 200));
    EXPECT_EQ(series->ReserveMarginsCalls, 10);
  }
  {
    SCOPED_TRACE("without axes there is one mapping");
    auto chart = ChartWithoutAxes();
    TTestSeries *series = AddTestSeries(*chart, {{0, 0}, {10, 10}});
    DrawPass(*chart, TRect(0, 0, 300, 200));
    EXPECT_EQ(series->ReserveMarginsCalls, 1);
  }
}

TEST(ChartLayout, AxesTakeAtLeastTheDepthLeftAndBottom) {
  TChart chart;
  chart.SetDepth(100);
  DrawPass(chart, TRect(0, 0, 300, 200));
  // The axes here need less room than the depth of 100, so the depth decides both edges.
  EXPECT_EQ(chart.PlotRect().Left, 4 + 100);
  EXPECT_EQ(chart.PlotRect().Bottom, 196 - 100);
}

TEST(ChartLayout, AViewWithANaNNeverSettlesAndChangesAtEveryPaint) {
  TChart chart;
  TTestSeries *series = AddTestSeries(chart, {{0, 0}, {10, 10}});
  TBroadcastCounter viewChanges;
  // The listener is subscribed before the view is set, so the count of two after two draws leaves
  // no room for a broadcast from SetViewExtent itself.
  chart.ViewBroadcaster()->Subscribe(&viewChanges.Listener);
  // NaN differs even from itself, so a comparison of this view with the previous one never finds
  // them equal. The layout therefore runs to its limit of ten passes, and each paint reports a
  // changed view.
  chart.SetViewExtent({{NaN, 0}, {10, 10}});
  testing::TLogDrawer drawer; // the test series draws nothing onto it
  chart.Draw(drawer, TRect(0, 0, 300, 200));
  EXPECT_EQ(series->ReserveMarginsCalls, 10);
  chart.Draw(drawer, TRect(0, 0, 300, 200));
  EXPECT_EQ(viewChanges.Count, 2);
}

TEST(ChartLayout, LabelMarginsOfSeriesAreAddedAndScaled) {
  auto chart = ChartWithoutAxes();
  TTestSeries *series = AddTestSeries(*chart, {{0, 0}, {10, 10}});
  series->OnReserveMargins = [](TRect &AMargins) { AMargins.Left = 16; };
  DrawPass(*chart, TRect(0, 0, 300, 200));
  // Left margin 4 + 16: the data start 20 pixels into the plot.
  EXPECT_EQ(chart->GraphXToPixel(0), 4 + 20);
  // The series asked for room on the left only, so the right side keeps its plain margin of 4 and
  // the last value lands on 292.
  EXPECT_EQ(chart->GraphXToPixel(10), 296 - 4);
}

TEST(ChartLayout, AxesTakeRoomFromThePlot) {
  TChart chart;
  AddTestSeries(chart, {{0, 0}, {10, 10}});
  DrawPass(chart, TRect(0, 0, 300, 200));
  // Without axes the plot would be 4, 4, 296, 196. The checks are bounds against those edges,
  // since the exact room depends on the size of the labels.
  const TRect plot = chart.PlotRect();
  EXPECT_GT(plot.Left, 4);     // the left axis's labels
  EXPECT_LT(plot.Bottom, 196); // the bottom axis's labels
  EXPECT_LE(plot.Right, 296);  // at most the overhang of the last bottom label
}

} // namespace
} // namespace velloran
