/*
 * Checks how a series maps its items to graph points and bounds, depending on which chart axes its
 * X and Y indices name, and which legend entries it adds. The axis tests put items into the
 * built-in source, set the indices and read back points, bounds and axes. Tests that need a
 * logarithmic left axis share a fixture; the others build a plain chart of their own. The series
 * joins the chart before anything is read from it, since axes and legend font come from there.
 */
#include "chart/series/custom_chart_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/chart.h"
#include "chart/element/chart_range.h"
#include "chart/legend/chart_legend.h"
#include "chart/legend/chart_series_legend.h"
#include "chart/legend/legend_items.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/logarithm_transform.h"
#include "series/series_test_support.h"

namespace velloran {
namespace {

using testing::NewPlainChart;
using testing::TTestPointSeries;

constexpr double Inf = std::numeric_limits<double>::infinity();

// The chart's two default axes: index 0 on the left, index 1 at the bottom. The left axis maps
// through a base-10 logarithm.
class LogLeftAxis : public ::testing::Test {
protected:
  // Members are initialised before this body runs, so the chart and the series already exist here.
  // With base 10, a value of 100 on the left axis becomes 2.
  LogLeftAxis() {
    FLog.SetBase(10);
    FLog.SetTransformations(&FChain);
    FChart->AxisList()[0]->SetTransformations(&FChain);
    FChart->AddSeries(FSeries);
  }

  // Declared before FChart on purpose: members are destroyed in reverse order, so the chart goes
  // first, while the chain and the transform its left axis points to still exist.
  TChartAxisTransformations FChain;
  TLogarithmAxisTransform FLog;
  std::unique_ptr<TChart> FChart = NewPlainChart();
  TTestPointSeries *FSeries = new TTestPointSeries();
};

TEST_F(LogLeftAxis, SeriesWithoutAxisIndicesIsNotTransformed) {
  // Makes sure that index 0 really is the axis with the logarithm; otherwise the unchanged 100
  // below would prove nothing.
  ASSERT_EQ(FChart->AxisList()[0]->Alignment(), calLeft);
  FSeries->BuiltinSource().Add(2, 100);
  EXPECT_EQ(FSeries->AxisToGraphY(100), 100);
  EXPECT_EQ(FSeries->ItemGraphPoint(0), (TDoublePoint{2, 100}));
  TDoubleRect bounds;
  FSeries->GraphBounds(bounds);
  // A single item gives a rectangle without size, both corners on the point.
  EXPECT_EQ(bounds, (TDoubleRect{{2, 100}, {2, 100}}));
}

TEST_F(LogLeftAxis, SeriesNamingTheLeftAxisMapsThroughItsChain) {
  FSeries->SetAxisIndexY(0);
  FSeries->BuiltinSource().Add(2, 100);
  // The zero is there for its logarithm: it becomes minus infinity, which the bounds below must
  // keep as their lower edge instead of skipping the item.
  FSeries->BuiltinSource().Add(3, 0);
  EXPECT_DOUBLE_EQ(FSeries->AxisToGraphY(100), 2);
  EXPECT_DOUBLE_EQ(FSeries->GraphToAxisY(2), 100);
  EXPECT_DOUBLE_EQ(FSeries->ItemGraphPoint(0).Y, 2);
  EXPECT_EQ(FSeries->ItemGraphPoint(1).Y, -Inf) << "a value <= 0 has no logarithm";
  EXPECT_EQ(FSeries->AxisToGraphX(100), 100) << "X names no axis";
  TDoubleRect bounds;
  FSeries->GraphBounds(bounds);
  EXPECT_EQ(bounds.A.Y, -Inf);
  EXPECT_DOUBLE_EQ(bounds.B.Y, 2);
}

TEST_F(LogLeftAxis, AxisIndexOutsideTheListNamesNoAxis) {
  // The chart has two axes, so 5 is past the end of the list and must act like -1: values stay
  // untransformed, and the axis getters fall back to the bottom and left sides.
  FSeries->SetAxisIndexX(5);
  FSeries->SetAxisIndexY(5);
  FSeries->BuiltinSource().Add(2, 100);
  EXPECT_FALSE(FSeries->AxesExchanged());
  EXPECT_EQ(FSeries->ItemGraphPoint(0), (TDoublePoint{2, 100}));
  EXPECT_EQ(FSeries->GetAxisX(), FChart->AxisList().AxisOnSide(calBottom));
  EXPECT_EQ(FSeries->GetAxisY(), FChart->AxisList().AxisOnSide(calLeft));
  // Right-to-left mode moves the left axis to the right; it is still the series' Y axis.
  TChartAxis *left = FChart->LeftAxis();
  FChart->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(FSeries->GetAxisY(), left);
  EXPECT_EQ(FSeries->GetAxisX(), FChart->BottomAxis());
}

// X on the left axis and Y on the bottom axis: the series lies on its side.
TEST(CustomChartSeries, RotatedSeriesExchangesPointsAndBounds) {
  auto chart = NewPlainChart();
  auto *series = new TTestPointSeries();
  chart->AddSeries(series);
  series->BuiltinSource().Add(1, 10);
  series->BuiltinSource().Add(2, 30);

  struct Case {
    TChartAxisIndex x, y;
    bool exchanged;
  };
  // Only X on the left axis together with Y on the bottom axis counts as exchanged. One index left
  // at -1, both on the same axis, or a Y index of 2, just past the list, does not.
  const Case cases[] = {{0, 1, true},   {1, 0, false}, {-1, 1, false},
                        {0, -1, false}, {0, 0, false}, {0, 2, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    series->SetAxisIndexX(c.x);
    series->SetAxisIndexY(c.y);
    EXPECT_EQ(series->AxesExchanged(), c.exchanged);
  }

  // The loop ends with the indices at 0 and 2, so the rotated pair has to be set again.
  series->SetAxisIndexX(0);
  series->SetAxisIndexY(1);
  EXPECT_EQ(series->ItemGraphPoint(0), (TDoublePoint{10, 1}));
  TDoubleRect bounds;
  series->GraphBounds(bounds);
  // The items (1, 10) and (2, 30) turn into (10, 1) and (30, 2), so the corners swap their
  // coordinates too.
  EXPECT_EQ(bounds, (TDoubleRect{{10, 1}, {30, 2}}));
  EXPECT_EQ(series->GetAxisX(), chart->AxisList()[0]);
  EXPECT_EQ(series->GetAxisY(), chart->AxisList()[1]);

  double lo = 0, hi = 0;
  ASSERT_TRUE(series->AxisValueBounds(*chart->AxisList()[0], lo, hi));
  EXPECT_EQ(lo, 1) << "the vertical axis carries the data's X";
  EXPECT_EQ(hi, 2);
  ASSERT_TRUE(series->AxisValueBounds(*chart->AxisList()[1], lo, hi));
  EXPECT_EQ(lo, 10);
  EXPECT_EQ(hi, 30);
}

TEST(CustomChartSeries, AxisValueBoundsOnlyForTheSeriesAxes) {
  auto chart = NewPlainChart();
  auto *series = new TTestPointSeries();
  chart->AddSeries(series);
  series->BuiltinSource().Add(1, 10);
  // Starting values that no item has, so that a call which returns false but still writes its
  // results is noticed.
  double lo = -7, hi = 7;
  EXPECT_FALSE(series->AxisValueBounds(*chart->AxisList()[0], lo, hi)) << "indices are -1";
  EXPECT_EQ(lo, -7);
  EXPECT_EQ(hi, 7);
  series->SetAxisIndexY(0);
  // The bottom axis is where X falls back to, but the X index is still -1, and the fallback does
  // not make it an axis of the series here.
  EXPECT_FALSE(series->AxisValueBounds(*chart->AxisList()[1], lo, hi));
  EXPECT_EQ(lo, -7);
  ASSERT_TRUE(series->AxisValueBounds(*chart->AxisList()[0], lo, hi));
  EXPECT_EQ(lo, 10);
  EXPECT_EQ(hi, 10);
}

TEST(CustomChartSeries, AxisRangesLimitTheBoundsOfTheSeriesTheyName) {
  auto chart = NewPlainChart();
  auto *series = new TTestPointSeries();
  chart->AddSeries(series);
  series->BuiltinSource().Add(0, 0);
  series->BuiltinSource().Add(10, 100);
  TChartRange &range = chart->AxisList()[0]->Range();
  range.SetMax(50);
  range.SetUseMax(true);

  TDoubleRect bounds;
  series->GraphBounds(bounds);
  EXPECT_EQ(bounds.B.Y, 100) << "the series names no axis";
  series->SetAxisIndexY(0);
  series->GraphBounds(bounds);
  // The limit cuts the rectangle, not the items: the top drops from 100 to 50, yet X still reaches
  // 10, which only the item at Y = 100 has.
  EXPECT_EQ(bounds, (TDoubleRect{{0, 0}, {10, 50}}));
}

TEST(CustomChartSeries, LegendEntriesAreOwnedAndSetUp) {
  auto chart = NewPlainChart();
  auto *series = new TTestPointSeries();
  chart->AddSeries(series);
  series->SetTitle("Line");
  series->Legend().SetGroupIndex(3);

  TChartLegendItems items;
  // An entry without an owner, already in the list, shows that the series appends its own and sets
  // up nothing but those.
  items.Add<TLegendItem>("before");
  series->AddLegendItems(items);
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items[1].Text(), "Line");
  EXPECT_EQ(items[1].Owner(), series);
  EXPECT_EQ(items[1].GroupIndex(), 3);
  // Compares addresses: the entry must refer to the legend's own font object, not to an equal
  // copy.
  EXPECT_EQ(items[1].Font(), &chart->Legend().Font());
  EXPECT_EQ(items[0].Owner(), nullptr) << "entries of others are left alone";

  // Argument 0 of the format is the title and argument 1 an integer, 0 for this series, which
  // gives "Line #0".
  series->Legend().SetFormat("%0:s #%1:d");
  items.Clear();
  series->AddLegendItems(items);
  ASSERT_EQ(items.Count(), 1);
  EXPECT_EQ(items[0].Text(), "Line #0");
}

TEST(CustomChartSeries, LegendOnDrawMakesUserDrawnEntries) {
  auto chart = NewPlainChart();
  auto *series = new TTestPointSeries();
  chart->AddSeries(series);
  series->SetTitle("T");
  struct TRecorder {
    std::vector<int32_t> Indices;
    // Left empty because nothing is painted here; having a draw handler set is enough to get
    // user-drawn entries.
    void Draw(TCanvas *, const TRect &, int32_t, TLegendItem *) {}
    void Create(TLegendItem *, int32_t AIndex) { Indices.push_back(AIndex); }
  } recorder;
  series->Legend().SetOnDraw(TLegendItemDrawEvent(&recorder, &TRecorder::Draw));
  series->Legend().SetOnCreate(TLegendItemCreateEvent(&recorder, &TRecorder::Create));
  series->Legend().SetUserItemsCount(3);

  TChartLegendItems items;
  items.Add<TLegendItem>("other");
  series->AddLegendItems(items);
  ASSERT_EQ(items.Count(), 4);
  // Position 0 holds the foreign entry, so list positions 1 to 3 carry the indices 0 to 2.
  for (int32_t i = 1; i < 4; ++i) {
    auto *entry = dynamic_cast<TLegendItemUserDrawn *>(&items[i]);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Index(), i - 1);
    EXPECT_EQ(entry->Text(), "T");
    EXPECT_EQ(entry->Owner(), series);
  }
  EXPECT_EQ(recorder.Indices, (std::vector<int32_t>{0, 1, 2}))
      << "positions among the entries of this call";
}

} // namespace
} // namespace velloran
