/*
 * Checks the text form of a list source, in which an item is one line of fields separated by "|":
 * X, the Y values, a colour and a text. Lines go in through Add, Insert, Put and SetDataPoints and
 * come out through Strings and Text, while the results are read from the source itself: its items,
 * its cached extent and total, and its notifications. Tests that count notifications call Take
 * after their setup, so that only the edit under test is counted.
 */
#include "chart/data/list_source_strings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/data/list_source.h"
#include "platform/exception.h"

namespace velloran {
namespace {

const double NaN = std::nan("");

class DataPoints : public ::testing::Test {
protected:
  void SetUp() override { FSource.Broadcaster()->Subscribe(&FListener); }
  void Changed(TObject *) { ++FNotifications; }
  // Returns the count since the last call and sets it back to 0, so one expectation does not carry
  // over into the next.
  int Take() { return std::exchange(FNotifications, 0); }
  TStrings &Lines() { return *FSource.DataPoints(); }

  // Declared before the listener and so destroyed after it: the listener is gone by the time the
  // source's destructor runs.
  TListChartSource FSource;
  TListener FListener{TNotifyHandler(this, &DataPoints::Changed)};
  int FNotifications = 0;
};

TEST_F(DataPoints, WritesOneLinePerItem) {
  // A colour has six hex digits, or eight when the value needs them, so 0 is $000000 and -1 is
  // $FFFFFFFF; ChartColorNone is "?". Numbers take the fewest digits that still identify the
  // double.
  const struct {
    const char *name;
    double x, y;
    TChartColor color;
    const char *text;
    const char *line;
  } cases[] = {
      {"no colour, no text", 1, 2, ChartColorNone, "", "1|2|?|"},
      {"red and a text", 1, 2.5, 0x0000FF, "A", "1|2.5|$0000FF|A"},
      {"eight hex digits", -0.5, 1e-7, 0x12345678, "x y", "-0.5|1E-7|$12345678|x y"},
      {"negative colour", 0, 0, -1, "", "0|0|$FFFFFFFF|"},
      {"large and missing", 1e20, NaN, 0, "", "1E20|Nan|$000000|"},
      {"shortest digits", 0.1, 1.0 / 3, 0xABCDEF, "", "0.1|0.3333333333333333|$ABCDEF|"},
  };
  // The source is not sorted, so case i becomes item i although the X values are out of order.
  for (const auto &c : cases) FSource.Add(c.x, c.y, c.text, c.color);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(Lines().Strings(static_cast<int32_t>(i)), cases[i].line);
  }
}

TEST_F(DataPoints, WritesEveryYValueButNoXListValue) {
  FSource.SetXCount(2);
  FSource.SetYCount(3);
  FSource.Add(1, 2);
  // An XCount of 2 gives the item one further X; the 9 stored there does not appear in the line.
  FSource.Item(0).SetXList({9});
  FSource.SetYList(0, {3, 4});
  EXPECT_EQ(Lines().Strings(0), "1|2|3|4|?|");
  // With no Y values the field is left out altogether, so the colour follows X directly.
  FSource.SetYCount(0);
  EXPECT_EQ(Lines().Strings(0), "1|?|");
}

TEST_F(DataPoints, ReadsALineIntoANewItem) {
  // Missing fields take defaults: "7" gives Y 0, no colour and no text. A number that cannot be
  // read becomes 0. A colour that is malformed or does not fit 32 bits becomes ChartColorNone,
  // while $FFFFFFFF is taken as the bits of -1.
  const struct {
    const char *line;
    double x, y;
    TChartColor color;
    const char *text;
  } cases[] = {
      {"1|2|?|x", 1, 2, ChartColorNone, "x"},
      {"7", 7, 0, ChartColorNone, ""},
      {"abc|1e3|$ff|", 0, 1000, 0xFF, ""},
      {"-1.5|2|255|t", -1.5, 2, 255, "t"},
      {"1|2|$FFFFFFFF|", 1, 2, -1, ""},
      {"1|2|$1FFFFFFFF|", 1, 2, ChartColorNone, ""},
      {"1|2|12x|", 1, 2, ChartColorNone, ""},
      {"1|2||", 1, 2, ChartColorNone, ""},
      {"1|2|-16|", 1, 2, -16, ""},
      {"1|2|-2147483648|", 1, 2, std::numeric_limits<int32_t>::min(), ""},
      {"1|2|2147483648|", 1, 2, ChartColorNone, ""},
      {"1|2|-9223372036854775808|", 1, 2, ChartColorNone, ""},
      {"1|2|-99999999999999999999|", 1, 2, ChartColorNone, ""},
      {"Nan|-Inf|?|", NaN, -std::numeric_limits<double>::infinity(), ChartColorNone, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    FSource.Clear();
    Lines().Add(c.line);
    const TChartDataItem &item = FSource.Item(0);
    // NaN is unequal to itself, so EXPECT_EQ would fail on a correct result.
    if (std::isnan(c.x))
      EXPECT_TRUE(std::isnan(item.X));
    else
      EXPECT_EQ(item.X, c.x);
    EXPECT_EQ(item.Y, c.y);
    EXPECT_EQ(item.Color(), c.color);
    EXPECT_EQ(item.Text(), c.text);
    EXPECT_EQ(FSource.YCount(), 1u);
  }
}

TEST_F(DataPoints, ALongerLineRaisesYCountForEveryItem) {
  FSource.Add(5, 6);
  // X and three Y values before the colour: YCount rises from 1 to 3, and the older item gets two
  // zeros to match.
  Lines().Add("1|2|3|4|?|x");
  EXPECT_EQ(FSource.YCount(), 3u);
  EXPECT_EQ(FSource.Item(0).YList(), (std::vector<double>{0, 0}));
  const TChartDataItem &item = FSource.Item(1);
  EXPECT_EQ(item.X, 1);
  EXPECT_EQ(item.Y, 2);
  EXPECT_EQ(item.YList(), (std::vector<double>{3, 4}));
  EXPECT_EQ(item.Color(), ChartColorNone);
  EXPECT_EQ(item.Text(), "x");
}

TEST_F(DataPoints, ReadsBackWhatItWrites) {
  // These include the largest double, and 4.9e-324 reads as the smallest positive one, so lost
  // digits or range would show.
  const double values[] = {
      0.1, 1.0 / 3, -2.5e-300, 1.7976931348623157e308, 123456789012345678.0, 4.9e-324};
  for (double v : values) FSource.Add(v, -v, "label", 0x00FF00);
  TListChartSource copy;
  copy.SetDataPoints(Lines());
  ASSERT_EQ(copy.Count(), FSource.Count());
  for (int32_t i = 0; i < copy.Count(); ++i) {
    SCOPED_TRACE(Lines().Strings(i));
    EXPECT_EQ(copy.Item(i).X, FSource.Item(i).X);
    EXPECT_EQ(copy.Item(i).Y, FSource.Item(i).Y);
    EXPECT_EQ(copy.Item(i).Text(), "label");
    EXPECT_EQ(copy.Item(i).Color(), 0x00FF00);
  }
}

// Every special double writes a text that reads back to the same value, the sign of zero
// included; every NaN is the one missing value.
TEST_F(DataPoints, SpecialValuesReadBackToTheSameDouble) {
  using limits = std::numeric_limits<double>;
  // The double just below limits::min() is the largest denormal, and denorm_min the smallest. The
  // shortest digits that identify the latter are 5E-324, not 4.94E-324.
  const struct {
    double value;
    const char *text;
  } cases[] = {
      {-0.0, "-0"},
      {0.0, "0"},
      {NaN, "Nan"},
      {limits::infinity(), "Inf"},
      {-limits::infinity(), "-Inf"},
      {limits::max(), "1.7976931348623157E308"},
      {limits::lowest(), "-1.7976931348623157E308"},
      {limits::min(), "2.2250738585072014E-308"},
      {-limits::min(), "-2.2250738585072014E-308"},
      {std::nextafter(limits::min(), 0.0), "2.225073858507201E-308"},
      {limits::denorm_min(), "5E-324"},
      {-limits::denorm_min(), "-5E-324"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    FSource.Clear();
    FSource.Add(c.value, c.value);
    const std::string line = Lines().Strings(0);
    EXPECT_EQ(line, std::string(c.text) + "|" + c.text + "|?|");
    Lines().Add(line);
    const TChartDataItem &back = FSource.Item(1);
    for (const double v : {back.X, back.Y}) {
      // Compared as bits because == takes -0.0 and 0.0 as equal.
      if (std::isnan(c.value))
        EXPECT_TRUE(std::isnan(v));
      else
        EXPECT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(c.value)) << v;
    }
  }
}

TEST_F(DataPoints, InsertActsAsAddWithoutLookingAtSorted) {
  FSource.SetSorted(true);
  FSource.Add(1, 1);
  FSource.Add(2, 2);
  FSource.DataExtent();
  Take();
  // The source is sorted, yet 9 goes in front of 1 and 2: the given position counts.
  Lines().Insert(0, "9|-4|?|");
  EXPECT_EQ(Take(), 1);
  EXPECT_EQ(FSource.Item(0).X, 9);
  EXPECT_EQ(FSource.DataExtent(), (TDoubleRect{{1, -4}, {9, 2}}));
  // -4 + 1 + 2.
  EXPECT_EQ(FSource.SumOfY(), -1);
  EXPECT_THROW(Lines().Insert(4, "1"), EListError);
  EXPECT_EQ(FSource.Count(), 3);
}

TEST_F(DataPoints, PutRewritesAnItemAndNotifiesOnce) {
  FSource.Add(1, 1);
  FSource.Add(2, 2);
  Take();
  Lines().Put(1, "3|30|$FF|z");
  EXPECT_EQ(Take(), 1);
  EXPECT_EQ(Lines().Strings(1), "3|30|$0000FF|z");
  EXPECT_EQ(FSource.DataExtent(), (TDoubleRect{{1, 1}, {3, 30}})); // caches were dropped
  EXPECT_EQ(FSource.SumOfY(), 31);
  // There are two items, so position 2 is past the end; the error sends no notification.
  EXPECT_THROW(Lines().Put(2, "1"), EListError);
  EXPECT_EQ(Take(), 0);
}

TEST_F(DataPoints, AssignReplacesEverythingWithOneNotification) {
  FSource.Add(100, 100);
  FSource.SetSorted(true);
  Take();
  TStringList lines{"3|1", "1|2", "2|3"};
  FSource.SetDataPoints(lines);
  EXPECT_EQ(Take(), 1);
  EXPECT_EQ(Lines().Text(), "1|2|?|\n2|3|?|\n3|1|?|\n");
  EXPECT_EQ(FSource.DataExtent(), (TDoubleRect{{1, 1}, {3, 3}}));

  FSource.SetDataPoints(Lines()); // itself: nothing
  EXPECT_EQ(Take(), 0);
  EXPECT_EQ(FSource.Count(), 3);
}

TEST_F(DataPoints, DeleteClearAndUpdateGoToTheSource) {
  FSource.Add(1, 1);
  FSource.Add(2, 2);
  Take();
  // The bracket on the lines is the source's own, so the Delete is announced at the EndUpdate.
  Lines().BeginUpdate();
  EXPECT_TRUE(FSource.IsUpdating());
  Lines().Delete(0);
  EXPECT_EQ(Take(), 0);
  Lines().EndUpdate();
  EXPECT_EQ(Take(), 1);
  EXPECT_EQ(Lines().Count(), 1);
  Lines().Clear();
  EXPECT_EQ(FSource.Count(), 0);
  EXPECT_EQ(Take(), 1);
}

} // namespace
} // namespace velloran
