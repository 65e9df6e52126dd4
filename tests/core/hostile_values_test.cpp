// A chart drawn over the largest doubles and infinite coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "chart/axis/chart_axis.h"
#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/series/line_series.h"
#include "tests/core/chart_test_support.h"

namespace velloran {
namespace {

using testing::TChartLogDrawer;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();

struct THostileCase {
  const char *Name;
  std::vector<TDoublePoint> Points;
};

// The third case holds no finite point at all, so the pixel checks find nothing to look at there
// and the marks and the extent carry the first test.
const THostileCase kHostileCases[] = {
    {"huge X, then infinite X", {{1e308, 0}, {kInf, 1}}},
    {"huge Y, then infinite Y", {{0, 1e308}, {1, kInf}}},
    {"-infinity, then the lowest double with a NaN", {{-kInf, 0}, {-kLargest, NAN}}},
    {"Y between 1e308 and 1.5e308", {{0, 1e308}, {1, 1.5e308}}},
    {"Y over the whole double range", {{0, -kLargest}, {1, kLargest}}},
    {"X over the whole double range", {{-kLargest, 0}, {kLargest, 1}}},
    {"an infinite Y between finite ones", {{0, 5}, {1, kInf}, {2, 0}}},
    {"both infinities between finite Y", {{0, 5}, {1, kInf}, {2, -kInf}, {3, 1}}},
};

// One chart with one line series. Points go into the list source of the series, then Draw runs,
// and only then can the drawn points be checked: Drawer is null before the first Draw, and
// ExpectFinitePointsDrawn reads its polylines.
struct TDrawnChart {
  TChart Chart;
  TLineSeries *Series = new TLineSeries;
  std::shared_ptr<TChartLogDrawer> Drawer;

  TDrawnChart() { Chart.AddSeries(Series); }

  void Draw() {
    // A fresh drawer for each call keeps the lines of an earlier drawing from satisfying the
    // checks on a later one.
    Drawer = std::make_shared<TChartLogDrawer>();
    Chart.Draw(*Drawer, TRect(0, 0, 400, 300));
  }

  bool Inside(TPoint AP) const {
    const TRect &plot = Chart.PlotRect();
    // Both edges count as inside, so a point at the very end of the range may land on the border.
    return plot.Left <= AP.X && AP.X <= plot.Right && plot.Top <= AP.Y && AP.Y <= plot.Bottom;
  }

  // Every point with finite coordinates inside the plot, and the line through them drawn.
  void ExpectFinitePointsDrawn() const {
    std::vector<TPoint> expected;
    for (const TChartDataItem &item : *Series->ListSource()) {
      // One infinite or NaN coordinate is enough to pass a point over: {1, infinity} has no pixel
      // to expect although its X is finite.
      if (!std::isfinite(item.X) || !std::isfinite(item.Y)) continue;
      const TPoint p = Chart.GraphToPixel({item.X, item.Y});
      EXPECT_TRUE(Inside(p)) << item.X << ' ' << item.Y << " at " << p.X << ',' << p.Y;
      expected.push_back(p);
    }
    for (const TPoint &p : expected) {
      bool drawn = false;
      // The match is exact to the pixel and against the vertices of the polylines, so a segment
      // that merely passes through p does not count.
      for (const TPointArray &line : Drawer->Polylines)
        for (const TPoint &q : line) drawn = drawn || q == p;
      EXPECT_TRUE(drawn) << "no line through " << p.X << ',' << p.Y;
    }
  }

  // Marks of finite values, at least two, with texts that tell them apart.
  static void ExpectMarks(const TChartAxis &AAxis) {
    const std::vector<TChartValueText> &marks = AAxis.MarkValues();
    EXPECT_GE(marks.size(), 2u);
    for (size_t i = 0; i < marks.size(); ++i) {
      EXPECT_TRUE(std::isfinite(marks[i].Value)) << i;
      if (i > 0) {
        // Only neighbours are compared, which is enough to catch texts too short for the distance
        // between two marks.
        EXPECT_NE(marks[i].Text, marks[i - 1].Text);
      }
    }
  }
};

TEST(HostileValues, EveryFiniteValueIsDrawnWhereItBelongsAndTheAxesKeepTheirMarks) {
  for (const THostileCase &c : kHostileCases) {
    SCOPED_TRACE(c.Name);
    TDrawnChart drawn;
    for (const TDoublePoint &p : c.Points) drawn.Series->ListSource()->Add(p.X, p.Y);
    ASSERT_NO_THROW(drawn.Draw());
    EXPECT_TRUE(drawn.Series->Active());
    drawn.ExpectFinitePointsDrawn();
    TDrawnChart::ExpectMarks(*drawn.Chart.LeftAxis());
    TDrawnChart::ExpectMarks(*drawn.Chart.BottomAxis());
    for (const double v : {drawn.Chart.PlotExtent().A.X, drawn.Chart.PlotExtent().B.X,
                           drawn.Chart.PlotExtent().A.Y, drawn.Chart.PlotExtent().B.Y})
      EXPECT_TRUE(std::isfinite(v));
  }
}

TEST(HostileValues, DataAddedAfterwardsIsDrawn) {
  for (const THostileCase &c : kHostileCases) {
    SCOPED_TRACE(c.Name);
    TDrawnChart drawn;
    for (const TDoublePoint &p : c.Points) drawn.Series->ListSource()->Add(p.X, p.Y);
    ASSERT_NO_THROW(drawn.Draw());
    // Adds (0, 5), (1, 6) and (2, 7) to a chart already drawn once, so each case now has finite
    // points to look for.
    for (int i = 0; i < 3; ++i) drawn.Series->ListSource()->Add(i, 5 + i);
    ASSERT_NO_THROW(drawn.Draw());
    EXPECT_TRUE(drawn.Series->Active());
    EXPECT_FALSE(drawn.Drawer->Polylines.empty());
    drawn.ExpectFinitePointsDrawn();
  }
}

} // namespace
} // namespace velloran
