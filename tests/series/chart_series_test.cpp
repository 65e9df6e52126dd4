/*
 * Tests what a chart series does whatever its way of drawing, using TTestPointSeries as the
 * concrete class. A series reads either its built-in list source or an external one, and passes on
 * changes of the source in use to its chart. TChangeCounter counts what arrives there; it is
 * created after the series has joined the chart, so that joining is not counted. The remaining
 * tests check the bounds, mark texts, colours and values derived from the items.
 */
#include "chart/series/chart_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "chart/core/chart.h"
#include "chart/data/chart_error.h"
#include "chart/data/interval_chart_source.h"
#include "chart/data/list_source.h"
#include "chart/element/chart_marks.h"
#include "series/series_test_support.h"

namespace velloran {
namespace {

using testing::NewPlainChart;
using testing::TChangeCounter;
using testing::TTestPointSeries;

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(ChartSeries, NewSeriesDrawsFromItsBuiltinListSource) {
  TTestPointSeries series;
  EXPECT_EQ(series.Source(), &series.BuiltinSource());
  EXPECT_EQ(series.Source()->Name(), "Builtin");
  EXPECT_EQ(series.ListSource(), &series.BuiltinSource());
  EXPECT_FALSE(series.SourceStored());
  EXPECT_TRUE(series.IsEmpty());
  EXPECT_TRUE(series.Active());
  EXPECT_EQ(series.AxisIndexX(), -1);
  EXPECT_EQ(series.AxisIndexY(), -1);
  EXPECT_TRUE(series.ShowInLegend());
  EXPECT_FALSE(series.Shadow().Visible());
  EXPECT_EQ(series.Marks().Style(), smsNone);

  // Starts from a real rectangle to show that GraphBounds overwrites it with the empty extent when
  // there are no items. DataBounds, tested below, leaves its argument untouched in that case.
  TDoubleRect bounds{{1, 2}, {3, 4}};
  series.GraphBounds(bounds);
  EXPECT_EQ(bounds, EmptyExtent);
}

TEST(ChartSeries, ListSourceOfAnotherKindIsRefused) {
  TTestPointSeries series;
  // Declared after series and so destroyed before it, while still set as its source; the series
  // has to cope with that.
  TIntervalChartSource intervals;
  series.SetSource(&intervals);
  // Written out instead of EXPECT_THROW so that the message can be compared too.
  try {
    series.ListSource();
    FAIL() << "no error";
  } catch (const EEditableSourceRequired &e) {
    EXPECT_EQ(e.Message(), "Editable chart source required");
  }
  // The refusal concerns the list access alone; the interval source stays in use.
  EXPECT_EQ(series.Source(), &intervals);
}

// The chart hears of every change of the effective source, and of no other.
TEST(ChartSeries, SourceListenerFollowsTheSourceSwitch) {
  auto chart = NewPlainChart();
  auto *series = new TTestPointSeries();
  chart->AddSeries(series);
  TChangeCounter changes(*chart);
  TListChartSource external;

  series->SetSource(&external);
  EXPECT_EQ(changes.Count, 1) << "the switch itself is a change";
  EXPECT_EQ(series->Source(), &external);
  EXPECT_EQ(series->ListSource(), &external);

  external.Add(1, 2);
  EXPECT_EQ(changes.Count, 2);
  EXPECT_EQ(changes.LastSender, &external);
  series->BuiltinSource().Add(5, 6);
  EXPECT_EQ(changes.Count, 2) << "the built-in source is not listened to now";

  series->SetSource(&external);
  EXPECT_EQ(changes.Count, 2) << "the same source again changes nothing";

  // Null does not leave the series without data but selects the built-in source again, and that
  // counts as one change.
  series->SetSource(nullptr);
  EXPECT_EQ(changes.Count, 3);
  EXPECT_EQ(series->Source(), &series->BuiltinSource());
  external.Add(3, 4);
  EXPECT_EQ(changes.Count, 3) << "a change of the old source no longer repaints";
  series->BuiltinSource().Add(7, 8);
  EXPECT_EQ(changes.Count, 4);
}

TEST(ChartSeries, FallsBackToTheBuiltinSourceWhenTheExternalOneDies) {
  auto chart = NewPlainChart();
  auto *series = new TTestPointSeries();
  chart->AddSeries(series);
  series->BuiltinSource().Add(1, 1);
  auto external = std::make_unique<TListChartSource>();
  series->SetSource(external.get());
  // Created after the switch to the external source, so it counts what happens from the
  // destruction onwards.
  TChangeCounter changes(*chart);

  external.reset();
  EXPECT_EQ(series->Source(), &series->BuiltinSource());
  // How many notifications the destruction causes is left open, so the count is saved and the next
  // check is relative to it.
  EXPECT_GE(changes.Count, 1);
  const int before = changes.Count;
  series->BuiltinSource().Add(2, 2);
  EXPECT_EQ(changes.Count, before + 1) << "listening to the built-in source again";
}

TEST(ChartSeries, SourceMovingToAnotherOwnerStaysInUse) {
  TComponent form;
  TComponent otherForm;
  auto *series = new TTestPointSeries(&form);
  auto *external = new TListChartSource(&form);
  series->SetSource(external);
  // Changing owner takes the component out of form first. The series must not mistake that removal
  // for the destruction of its source.
  otherForm.InsertComponent(external);
  EXPECT_EQ(series->Source(), external);
}

TEST(ChartSeries, DetachedSeriesStoresChangesOnly) {
  // There is no chart to notify here, so each setter has to work without one.
  TTestPointSeries series;
  series.SetTitle("t");
  series.SetActive(false);
  series.BuiltinSource().Add(1, 2);
  series.Marks().SetVisible(false);
  EXPECT_EQ(series.Title(), "t");
  EXPECT_FALSE(series.Active());
}

TEST(ChartSeries, PropertyAndElementChangesReachTheChart) {
  auto chart = NewPlainChart();
  auto *series = new TTestPointSeries();
  chart->AddSeries(series);
  TChangeCounter changes(*chart);

  series->SetTitle("a");
  EXPECT_EQ(changes.Count, 1);
  EXPECT_EQ(changes.LastSender, series);
  series->SetTitle("a");
  EXPECT_EQ(changes.Count, 1) << "an equal value is ignored";

  series->Marks().SetDistance(7);
  EXPECT_EQ(changes.Count, 2);
  // The sender is the element that changed, not the series that holds it.
  EXPECT_EQ(changes.LastSender, &series->Marks());
  series->Pointer().SetHorizSize(9);
  EXPECT_EQ(changes.Count, 3);
  series->Shadow().SetOffsetX(3);
  EXPECT_EQ(changes.Count, 4);
  series->SetShowInLegend(false);
  EXPECT_EQ(changes.Count, 5);
  // ShowInLegend and the visibility of the Legend element are the same setting seen from two
  // sides.
  EXPECT_FALSE(series->Legend().Visible());

  chart->DeleteSeries(series);
  // Read after DeleteSeries, because leaving the chart may itself be counted as a change.
  const int afterLeaving = changes.Count;
  series->SetTitle("b");
  series->Marks().SetDistance(8);
  EXPECT_EQ(changes.Count, afterLeaving) << "a series outside the chart reports to nobody";
  // DeleteSeries takes the series out of the chart without destroying it, so it has to be freed
  // here.
  delete series;
}

TEST(ChartSeries, DataBoundsAreThoseOfTheFiniteValues) {
  struct Case {
    const char *name;
    std::vector<TDoublePoint> items;
    TDoubleRect expected; // starting from (0, 0) .. (10, 10)
  };
  // X and Y are judged separately. For (1, 2) and (3, infinity) the second item still widens X to
  // 3, while Y has just the finite 2 and becomes 2 to 2. With no finite Y at all, Y keeps its
  // starting 0 to 10 although X is replaced by 1 to 3.
  const Case cases[] = {
      {"finite items replace all four", {{1, 2}, {3, 4}}, {{1, 2}, {3, 4}}},
      {"an infinite Y widens nothing", {{1, 2}, {3, Inf}}, {{1, 2}, {3, 2}}},
      {"minus infinity too", {{1, -Inf}, {3, 4}}, {{1, 4}, {3, 4}}},
      {"a finite maximum beside an infinity", {{0, 5}, {1, Inf}, {2, 0}}, {{0, 0}, {2, 5}}},
      {"both infinities beside finite values",
       {{0, 5}, {1, Inf}, {2, -Inf}, {3, 1}},
       {{0, 1}, {3, 5}}},
      {"infinite X too", {{-Inf, 1}, {2, 3}, {Inf, 4}}, {{2, 1}, {2, 4}}},
      {"no finite Y: that bound untouched", {{1, Inf}, {3, -Inf}}, {{1, 0}, {3, 10}}},
      {"NaN values are skipped by the extent", {{1, NaN}, {3, 4}}, {{1, 4}, {3, 4}}},
      {"no items: untouched", {}, {{0, 0}, {10, 10}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TTestPointSeries series;
    for (const TDoublePoint &p : c.items) series.BuiltinSource().Add(p.X, p.Y);
    // The starting range differs from the expected result on any side that should be replaced, or
    // shows through where a side must stay as it was.
    TDoubleRect bounds{{0, 0}, {10, 10}};
    series.DataBounds(bounds);
    EXPECT_EQ(bounds, c.expected);
  }
}

TEST(ChartSeries, InactiveSeriesHasNoDataBounds) {
  TTestPointSeries series;
  series.BuiltinSource().Add(1, 2);
  series.SetActive(false);
  TDoubleRect bounds{{0, 0}, {10, 10}};
  series.DataBounds(bounds);
  EXPECT_EQ(bounds, (TDoubleRect{{0, 0}, {10, 10}}));
}

TEST(ChartSeries, ItemMarkTextFormatsTheItemOrAsksTheEvent) {
  TTestPointSeries series;
  TListChartSource &source = series.BuiltinSource();
  // Two Y values for each item: the first is given to Add, the second is stored through SetYList.
  source.SetYCount(2);
  source.Add(1, 2, "one");
  source.SetYList(0, {5});
  // The numbers select arguments by position: 4 is the item's X, 0 its Y and 2 its text, which
  // gives "1/2/one".
  series.Marks().SetFormat("%4:.9g/%0:.9g/%2:s");
  EXPECT_EQ(series.ItemMarkText(0), "1/2/one");
  EXPECT_EQ(series.ItemMarkText(0, "%0:.9g", 1), "5") << "Y value 1 is YList[0]";

  struct TMarkEvent {
    // The handler discards the text it is given, so "#0" shows that its result replaces the
    // formatted one.
    void GetMark(std::string &AText, int32_t AIndex) { AText = "#" + std::to_string(AIndex); }
  } event;
  series.SetOnGetMark(TChartGetMarkEvent(&event, &TMarkEvent::GetMark));
  EXPECT_EQ(series.ItemMarkText(0, "%0:.9g"), "#0");
}

TEST(ChartSeries, ItemColorFallsBackToTheSeriesColor) {
  TTestPointSeries series;
  series.BuiltinSource().Add(1, 1, "", 0x123456);
  // Added without a colour, so GetColor has nothing of the item's own to return.
  series.BuiltinSource().Add(2, 2);
  EXPECT_EQ(series.GetColor(0), 0x123456);
  EXPECT_EQ(series.GetColor(1), ChartColorNone) << "the base has no series colour";
}

TEST(ChartSeries, ValueAccessorsAndClear) {
  TTestPointSeries series;
  series.BuiltinSource().SetYCount(2);
  series.BuiltinSource().Add(1, 2);
  series.BuiltinSource().SetYList(0, {3});
  EXPECT_EQ(series.GetXValue(0), 1);
  EXPECT_EQ(series.GetYValue(0), 2);
  EXPECT_EQ(series.GetYValue(0, 1), 3);
  // With two Y values the valid indices are 0 and 1, so 2 is the first one out of range. Likewise
  // X index 1 lies just past the single item.
  EXPECT_THROW(series.GetYValue(0, 2), EListError);
  EXPECT_THROW(series.GetXValue(1), EListError);
  series.Clear();
  EXPECT_TRUE(series.IsEmpty());
}

} // namespace
} // namespace velloran
