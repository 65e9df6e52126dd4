/*
 * Tests the small helpers that the chart's data code builds on: widening a range, reading numbers
 * from text whatever the locale, splitting text and choosing between two objects. Each is called
 * directly with ordinary and awkward input, and the tests share no state.
 */
#include "chart/data/chart_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/strings.h"

namespace velloran {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

TEST(WidenMinMax, NaNWidensNothingAndTheEmptyRangeTakesTheFirstValue) {
  // An empty range is written upside down, so that the first real value becomes both ends at once.
  double lo = Inf, hi = -Inf;
  WidenMinMax(NaN, lo, hi);
  EXPECT_EQ(lo, Inf);
  EXPECT_EQ(hi, -Inf);
  WidenMinMax(5.0, lo, hi);
  EXPECT_EQ(lo, 5);
  EXPECT_EQ(hi, 5);
  WidenMinMax(-1.0, lo, hi);
  WidenMinMax(3.0, lo, hi);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 5);

  // Integers have no infinity to start from, so this range begins at one value, 10, and grows to
  // -3 and 12.
  int32_t ilo = 10, ihi = 10;
  WidenMinMax(int32_t{12}, ilo, ihi);
  WidenMinMax(int32_t{-3}, ilo, ihi);
  EXPECT_EQ(ilo, -3);
  EXPECT_EQ(ihi, 12);
}

TEST(DotFormatSettings, IsTheDefaultWithADot) {
  EXPECT_EQ(DotFormatSettings().DecimalSeparator, '.');
  EXPECT_EQ(DotFormatSettings().ThousandSeparator, DefaultFormatSettings().ThousandSeparator);
}

TEST(StrToFloatDotOrLocal, ReadsDotThenLocaleThenGivesZero) {
  EXPECT_EQ(StrToFloatDotOrLocal("1.5"), 1.5);
  EXPECT_EQ(StrToFloatDotOrLocal("-2.5E3"), -2500);
  // The expected value depends on the machine: 1.5 where the default separator is a comma,
  // otherwise 0.
  EXPECT_EQ(StrToFloatDotOrLocal("1,5"), DefaultFormatSettings().DecimalSeparator == ',' ? 1.5 : 0);
  EXPECT_EQ(StrToFloatDotOrLocal("abc"), 0);
  EXPECT_EQ(StrToFloatDotOrLocal(""), 0);
  // The whole text must be a number; a readable start is not used.
  EXPECT_EQ(StrToFloatDotOrLocal("1.5x"), 0);
}

TEST(Split, EveryDelimiterSeparates) {
  const struct {
    const char *text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"1|2||x y", {"1", "2", "", "x y"}},
      {"7", {"7"}},
      {"|", {"", ""}},
      {"", {""}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Split(c.text, '|'), c.pieces);
  }
}

TEST(Split, FillsTheGivenListOrANewOne) {
  TStringList list{"old"};
  // A given list is emptied before it is filled, so "old" is gone, and the same pointer comes
  // back.
  EXPECT_EQ(Split("a;b", &list, ';'), &list);
  EXPECT_EQ(list.Text(), "a\nb\n");

  // With no list given, Split makes one that the caller must delete.
  std::unique_ptr<TStrings> made(Split("1|2||x y", nullptr, '|'));
  ASSERT_EQ(made->Count(), 4);
  EXPECT_EQ(made->Strings(2), "");
  EXPECT_EQ(made->Strings(3), "x y");
}

TEST(IfThen, ChoosesAnObject) {
  TObject a, b;
  EXPECT_EQ(IfThen(true, &a, &b), &a);
  EXPECT_EQ(IfThen(false, &a, &b), &b);
}

} // namespace
} // namespace velloran
