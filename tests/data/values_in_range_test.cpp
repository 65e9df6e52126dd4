// tests/data/values_in_range_test.cpp
// The mark values of a source with items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/data/axis_interval_params.h"
#include "chart/data/list_source.h"
#include "chart/data/values_in_range_params.h"
#include "tests/data/mark_test_axis.h"
#include "tests/support/locale_decimals.h"

namespace velloran {
namespace {

using test::TMarkTestAxis;

// One point to add to the source: the loops pass x, y and text to Add in the order the case lists
// them, so the order of the items is part of what a case tests.
struct Item {
  double x, y;
  std::string text;
};

// 10 pixels per unit over 0 .. 30.
const TMarkTestAxis kTenPerUnit{0, 30, 300};
// Three decades on 300 pixels.
const TMarkTestAxis kLogAxis{0, 3, 300, true};

// One row of the table: the items, the range asked for and the marks expected back, in order. The
// defaults let a row name only what it changes. The fields must keep this order, because the rows
// use designated initialisers, which C++ accepts only in declaration order.
struct RangeCase {
  const char *name;
  std::vector<Item> items;
  double min, max;
  std::vector<double> values;
  std::vector<std::string> texts = {}; // empty: not checked
  bool sorted = false;
  bool useY = false;
  TAxisIntervalParamOptions options = TChartAxisIntervalParams::DefaultOptions;
  // In pixels. On kTenPerUnit 10 pixels are one unit: the items 1, 1.5 and 2 land on pixels 290,
  // 285 and 280, so 1.5 is 5 pixels from 1 and is dropped, while 2 is exactly 10 away and stays.
  int32_t minLength = 10;
  // In pixels too. On an axis of 0 .. 100 over 300 pixels, 33.3333 and 33.3 both land on pixel 200
  // and 33 lands on 201. That shift of one pixel is refused at tolerance 1 and accepted at 2.
  uint32_t tolerance = 0;
  // The rows show the argument numbers: 0 is the item's Y, 2 its label and 4 its X. This default
  // prints Y, so a Line item with x = 3 gives "30" even where the mark's value is 3.
  const char *format = "%0:.9g";
  TMarkTestAxis axis = kTenPerUnit;
};

// Makes y ten times x, so a text or value taken from the wrong coordinate shows up at once. The
// labels stay empty.
std::vector<Item> Line(std::vector<double> AXs) {
  std::vector<Item> items;
  for (double x : AXs) items.push_back({x, 10 * x, ""});
  return items;
}

// Rows with sorted set list their x in ascending order already. Two rows worth tracing: with Scale
// doubling MinLength to 20 pixels, 2 is 10 pixels from 1 and goes while 3 is 20 away and stays; on
// the logarithmic axis 1, 1.2 and 10 land on pixels 300, 292 and 200, so 1.2 is too close.
const RangeCase kRangeCases[] = {
    {.name = "sorted 1..10 over 3.5..7.5: the nearest item on each side joins",
     .items = Line({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
     .min = 3.5,
     .max = 7.5,
     .values = {3, 4, 5, 6, 7, 8},
     .texts = {"30", "40", "50", "60", "70", "80"},
     .sorted = true},
    {.name = "texts take the item's X, Y and label",
     .items = {{1, 5, "a"}, {2, 6, "b"}},
     .min = 0,
     .max = 3,
     .values = {1, 2},
     .texts = {"a 1/5", "b 2/6"},
     .format = "%2:s %4:g/%0:g"},
    {.name = "vertical axes take Y",
     .items = {{1, 7, ""}, {2, 3, ""}, {3, 5, ""}},
     .min = 4,
     .max = 6,
     .values = {3, 5, 7},
     .texts = {"2", "3", "1"},
     .useY = true,
     .format = "%4:g"},
    {.name = "unsorted values come out sorted",
     .items = Line({5, 1, 4, 9, 2}),
     .min = 1.5,
     .max = 6,
     .values = {1, 2, 4, 5, 9},
     .texts = {"10", "20", "40", "50", "90"}},
    {.name = "the item below found after the first in range goes first",
     .items = Line({5, 1}),
     .min = 2,
     .max = 8,
     .values = {1, 5}},
    {.name = "sorted: marks closer than MinLength are dropped",
     .items = Line({1, 1.5, 2, 2.5, 3}),
     .min = 0,
     .max = 10,
     .values = {1, 2, 3},
     .sorted = true},
    {.name = "unsorted: thinned again in order after sorting",
     .items = Line({3, 1, 3.5, 2}),
     .min = 0,
     .max = 10,
     .values = {1, 2, 3}},
    {.name = "without aipUseMinLength nothing is dropped",
     .items = Line({1, 1.5, 2}),
     .min = 0,
     .max = 10,
     .values = {1, 1.5, 2},
     .options = {aipUseNiceSteps}},
    {.name = "the items outside the range are never thinned",
     .items = Line({1, 1.2, 1.4, 1.6}),
     .min = 1.1,
     .max = 1.5,
     .values = {1, 1.2, 1.6},
     .sorted = true},
    {.name = "Scale applies to MinLength",
     .items = Line({1, 2, 3}),
     .min = 0,
     .max = 10,
     .values = {1, 3},
     .sorted = true,
     .axis = {0, 30, 300, false, 2}},
    {.name = "aipGraphCoords does not change where items land",
     .items = Line({1, 1.2, 10}),
     .min = 0.5,
     .max = 20,
     .values = {1, 10},
     .sorted = true,
     .options =
         TChartAxisIntervalParams::DefaultOptions | TAxisIntervalParamOptions{aipGraphCoords},
     .axis = kLogAxis},
    {.name = "the first mark is never too close, even at the clamped end of the image",
     .items = Line({0, 1}), // log10(0) is -infinity: pixel 2147483647
     .min = -1,
     .max = 10,
     .values = {0, 1},
     .sorted = true,
     .axis = kLogAxis},
    {.name = "NaN values are skipped",
     .items = Line({1, NAN, 2}),
     .min = 0,
     .max = 10,
     .values = {1, 2}},
    {.name = "only items below the range: the nearest one",
     .items = Line({1, 3, 2}),
     .min = 5,
     .max = 6,
     .values = {3}},
    {.name = "only items above the range: the nearest one",
     .items = Line({9, 7, 8}),
     .min = 5,
     .max = 6,
     .values = {7}},
    {.name = "an empty range still has its neighbours",
     .items = Line({1, 2, 3, 4, 5}),
     .min = 3,
     .max = 3,
     .values = {2, 3, 4},
     .sorted = true},
    {.name = "no items, no marks", .items = {}, .min = 0, .max = 10, .values = {}},
    {.name = "Tolerance 2 rounds 33.3333 through 33.3 to 33",
     .items = {{0, 33.3333, ""}},
     .min = 0,
     .max = 100,
     .values = {33},
     .texts = {"33"},
     .useY = true,
     .tolerance = 2,
     .axis = {0, 100, 300}},
    {.name = "Tolerance 1 keeps 33.3",
     .items = {{0, 33.3333, ""}},
     .min = 0,
     .max = 100,
     .values = {33.3},
     .texts = {"33.3"},
     .useY = true,
     .tolerance = 1,
     .axis = {0, 100, 300}},
    {.name = "Tolerance rounds a small negative value to +0, not -0",
     .items = {{0, -0.0001, ""}},
     .min = -1,
     .max = 100,
     .values = {0},
     .texts = {"0"},
     .useY = true,
     .tolerance = 1,
     .axis = {0, 100, 300}},
    {.name = "Tolerance rounds the neighbours too",
     .items = {{0, -20.0001, ""}, {0, 150.004, ""}},
     .min = 0,
     .max = 100,
     .values = {-20, 150},
     .useY = true,
     .tolerance = 1,
     .axis = {0, 100, 300}},
};

// Builds a fresh source and fresh intervals for each row, so no setting leaks from one row into
// the next.
TEST(ValuesInRange, ListsTheItemsInTheRange) {
  for (const RangeCase &c : kRangeCases) {
    SCOPED_TRACE(c.name);
    TListChartSource source;
    for (const Item &item : c.items) source.Add(item.x, item.y, item.text);
    source.SetSorted(c.sorted);
    TChartAxisIntervalParams intervals(nullptr);
    intervals.SetOptions(c.options);
    intervals.SetMinLength(c.minLength);
    intervals.SetTolerance(c.tolerance);
    // The params keep pointers to the row's axis and to intervals, so both must outlive the
    // ValuesInRange call.
    TValuesInRangeParams params = c.axis.Params(c.min, c.max, &intervals);
    // Params switches UseY on, as for a vertical axis, so the row's own choice has to be written
    // after it.
    params.UseY = c.useY;
    params.Format = c.format;

    TChartValueTextArray marks;
    source.ValuesInRange(params, marks);

    std::vector<double> values;
    std::vector<std::string> texts;
    for (const TChartValueText &mark : marks) {
      values.push_back(mark.Value);
      texts.push_back(mark.Text);
    }
    EXPECT_EQ(values, c.values); // exact: nothing here is a sum of steps
    // The comparison above treats -0 and +0 as equal, so the sign is checked apart. The shorter
    // length bounds the loop because a failed EXPECT does not stop the test.
    for (size_t i = 0; i < std::min(values.size(), c.values.size()); ++i)
      EXPECT_EQ(std::signbit(values[i]), std::signbit(c.values[i])) << "value " << i;
    if (!c.texts.empty()) {
      EXPECT_EQ(texts, test::WithLocaleDecimals(c.texts));
    }
  }
}

// The marks array arrives with an entry whose value, 100, is above both new ones. Sorting the
// whole array would move it to the end; it has to stay first, with 4 and 5 in order behind it.
TEST(ValuesInRange, AppendsAndSortsOnlyWhatItAppends) {
  TListChartSource source;
  source.Add(5, 0);
  source.Add(4, 0);
  TChartAxisIntervalParams intervals(nullptr);
  TValuesInRangeParams params = kTenPerUnit.Params(0, 10, &intervals);
  // Both items have y = 0, so only their x values can tell them apart.
  params.UseY = false;
  TChartValueTextArray marks{{"kept", 100}};
  source.ValuesInRange(params, marks);
  // An ASSERT, since the lines below index up to marks[2].
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].Text, "kept");
  EXPECT_EQ(marks[0].Value, 100);
  EXPECT_EQ(marks[1].Value, 4);
  EXPECT_EQ(marks[2].Value, 5);
}

} // namespace
} // namespace velloran
