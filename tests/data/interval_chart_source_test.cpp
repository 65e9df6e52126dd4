// tests/data/interval_chart_source_test.cpp
#include "chart/data/interval_chart_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/data/chart_error.h"
#include "chart/data/listener.h"
#include "platform/exception.h"
#include "tests/data/mark_test_axis.h"
#include "tests/data/plain_double_marks.h"
#include "tests/support/locale_decimals.h"

namespace velloran {
namespace {

using test::TMarkTestAxis;

std::vector<double> ValuesOf(const TChartValueTextArray &AMarks) {
  std::vector<double> values;
  for (const TChartValueText &mark : AMarks) values.push_back(mark.Value);
  return values;
}

std::vector<std::string> TextsOf(const TChartValueTextArray &AMarks) {
  std::vector<std::string> texts;
  for (const TChartValueText &mark : AMarks) texts.push_back(mark.Text);
  return texts;
}

// The ASSERT on the size leaves only this helper, not the calling test, and keeps the loop from
// reading past the end of AMarks. The tolerance is relative above 1 and an absolute 1e-12 below
// it. An expected 1e-14 would therefore also accept 0, and for such small marks it is the texts
// that tell them apart.
void ExpectValues(const TChartValueTextArray &AMarks, const std::vector<double> &AExpected) {
  ASSERT_EQ(AMarks.size(), AExpected.size()) << ::testing::PrintToString(ValuesOf(AMarks));
  for (size_t i = 0; i < AExpected.size(); ++i) {
    SCOPED_TRACE(i);
    // Marks are sums of steps: a few units in the last place off the decimal values.
    EXPECT_NEAR(AMarks[i].Value, AExpected[i], 1e-12 * std::max(1.0, std::fabs(AExpected[i])));
  }
}

// One row of the table: configure changes the parameters of a fresh source, then the marks for
// min..max are compared with values and texts. The range is in axis values, while the first two
// numbers of axis are in graph values, so a logarithmic axis of 0 to 3 goes with a range of 1 to
// 1000.
struct MarksCase {
  const char *name;
  TMarkTestAxis axis;
  void (*configure)(TChartAxisIntervalParams &);
  double min, max;
  std::vector<double> values;
  std::vector<std::string> texts; // empty: not checked
};

void Defaults(TChartAxisIntervalParams &) {}
// Adds to the options already set, so the nice steps and length limits of the defaults stay in
// force.
void GraphCoords(TChartAxisIntervalParams &AParams) {
  AParams.SetOptions(AParams.Options() | TAxisIntervalParamOptions{aipGraphCoords});
}
// Replaces the whole option set: without aipUseNiceSteps the range is divided by the count, and
// only the minimum length limits the result.
void MinorAxis(TChartAxisIntervalParams &AParams) {
  AParams.SetOptions({aipUseCount, aipUseMinLength});
  AParams.SetMinLength(5);
}
void StepsFiveThenTwo(TChartAxisIntervalParams &AParams) { AParams.SetNiceSteps("5|2"); }
void EmptySteps(TChartAxisIntervalParams &AParams) { AParams.SetNiceSteps(""); }
// Splits into three pieces, "x", "0.5" and an empty one, of which only 0.5 is a usable multiplier.
void UnreadableSteps(TChartAxisIntervalParams &AParams) { AParams.SetNiceSteps("x|0.5|"); }
// With a greatest length of 0 no step of positive length can fit, which forces the fallback to an
// even division.
void MaxLengthZero(TChartAxisIntervalParams &AParams) {
  AParams.SetOptions({aipUseNiceSteps, aipUseMaxLength});
  AParams.SetMaxLength(0);
}
void CountOnlyTen(TChartAxisIntervalParams &AParams) {
  AParams.SetOptions({aipUseCount});
  AParams.SetCount(10);
}
// Leaves out the maximum length, so coarse steps are not ruled out by their length and the
// distance from the count of 10 has to decide.
void NiceStepsAimingAtTen(TChartAxisIntervalParams &AParams) {
  AParams.SetOptions({aipUseNiceSteps, aipUseCount, aipUseMinLength});
  AParams.SetCount(10);
}

// 3 pixels per unit: a step of 10 is 30 pixels long and a step of 5 is 15.
const TMarkTestAxis kLinear300{0, 100, 300};
// 100 pixels per decade, so a step of 0.5 in graph values takes 50 pixels; on the 150 pixel axis
// below it takes 25.
const TMarkTestAxis kLog300{0, 3, 300, true};
const TMarkTestAxis kLog150{0, 3, 150, true};

// Where the doubles leave room, the expected marks run one step past both ends, as -10 and 110 do
// around 0..100. For the even division of 1..1000 the width 999 falls into 6 parts of 166.5, so
// the marks start at 1 - 166.5 = -165.5 and end at 1166.5. With MaxLength 0 on 20 pixels, (20 + 1)
// div 2 gives 10 intervals of 10.
const MarksCase kMarksCases[] = {
    {"linear 0..100: step 10 wins over 5",
     kLinear300,
     Defaults,
     0,
     100,
     {-10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110},
     {"-10", "0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110"}},
    {"logarithm in axis values: every step starts at 0 and fails, the range is divided evenly",
     kLog300,
     Defaults,
     1,
     1000,
     {-165.5, 1, 167.5, 334, 500.5, 667, 833.5, 1000, 1166.5},
     {"-165.5", "1", "167.5", "334", "500.5", "667", "833.5", "1000", "1166.5"}},
    {"logarithm in graph values: step 0.5 wins",
     kLog300,
     GraphCoords,
     1,
     1000,
     {std::pow(10, -0.5), 1, std::pow(10, 0.5), 10, std::pow(10, 1.5), 100, std::pow(10, 2.5), 1000,
      std::pow(10, 3.5)},
     {"0.316227766", "1", "3.16227766", "10", "31.6227766", "100", "316.227766", "1000",
      "3162.27766"}},
    {"logarithm in graph values on 150 pixels: whole decades",
     kLog150,
     GraphCoords,
     1,
     1000,
     {0.1, 1, 10, 100, 1000, 10000},
     {"0.1", "1", "10", "100", "1000", "10000"}},
    {"minor axis: count 5 over 0..1 keeps its last mark 1.2",
     {0, 1, 100},
     MinorAxis,
     0,
     1,
     {-0.2, 0, 0.2, 0.4, 0.6, 0.8, 1, 1.2},
     {"-0.2", "0", "0.2", "0.4", "0.6", "0.8", "1", "1.2"}},
    {"a doubled Scale doubles the lengths: step 20",
     {0, 100, 300, false, 2},
     Defaults,
     0,
     100,
     {-20, 0, 20, 40, 60, 80, 100, 120},
     {}},
    // 60 px per unit: 0.5 gives 30 px and 0.2 gives 12 px; both fit, 0.2 comes last
    {"the last fitting multiplier in list order wins",
     {0, 10, 600},
     StepsFiveThenTwo,
     0,
     10,
     {-0.2, 0,   0.2, 0.4, 0.6, 0.8, 1,   1.2, 1.4, 1.6, 1.8, 2,   2.2, 2.4, 2.6, 2.8, 3,   3.2,
      3.4,  3.6, 3.8, 4,   4.2, 4.4, 4.6, 4.8, 5,   5.2, 5.4, 5.6, 5.8, 6,   6.2, 6.4, 6.6, 6.8,
      7,    7.2, 7.4, 7.6, 7.8, 8,   8.2, 8.4, 8.6, 8.8, 9,   9.2, 9.4, 9.6, 9.8, 10,  10.2},
     {}},
    {"empty nice steps mean the default ones",
     kLinear300,
     EmptySteps,
     0,
     100,
     {-10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110},
     {}},
    {"unreadable and empty pieces are steps of 0, which never fit",
     kLinear300,
     UnreadableSteps,
     0,
     100, // only 0.5 x 10 = 5 px ... 0.5 x 100 = 150 px remain; 15 px fits
     {-5, 0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 105},
     {}},
    {"MaxLength 0 rejects every step: (L + 1) div 2 intervals",
     {0, 100, 20},
     MaxLengthZero,
     0,
     100,
     {-10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110},
     {}},
    {"no nice steps: Count intervals",
     kLinear300,
     CountOnlyTen,
     0,
     100,
     {-10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110},
     {}},
    {"with aipUseCount the count nearest to Count wins over all decades",
     kLinear300,
     NiceStepsAimingAtTen,
     0,
     100,
     // steps 5 (21 intervals), 10 (11), 20 (6): 11 is nearest to 10
     {-10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110},
     {}},
    {"a range as wide as the doubles: no step beyond them",
     {-1.7e308, 1.7e308, 300},
     Defaults,
     -1.7e308,
     1.7e308,
     {-1.5e308, -1e308, -5e307, 0, 5e307, 1e308, 1.5e308},
     {"-1.5E308", "-1E308", "-5E307", "0", "5E307", "1E308", "1.5E308"}},
    {"-1.05e308 .. 1.05e308: the mark at 0 does not keep the rounding of the far end",
     {-1.05e308, 1.05e308, 300},
     Defaults,
     -1.05e308,
     1.05e308,
     {-1.2e308, -1e308, -8e307, -6e307, -4e307, -2e307, 0, 2e307, 4e307, 6e307, 8e307, 1e308,
      1.2e308},
     {"-1.2E308", "-1E308", "-8E307", "-6E307", "-4E307", "-2E307", "0", "2E307", "4E307", "6E307",
      "8E307", "1E308", "1.2E308"}},
    {"a short axis across the doubles: its coarsest decade lies beyond them",
     {-1.7e308, 1.7e308, 60},
     Defaults,
     -1.7e308,
     1.7e308,
     {-1e308, 0, 1e308},
     {}},
    {"a negative start: the marks begin a step at or below Min",
     kLinear300,
     Defaults,
     -15,
     85,
     {-20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90},
     {}},
    // At the extremes of magnitude, as the marks come out today.
    {"a range below 1e-12: every mark comes out as 0",
     {0, 1e-13, 300},
     Defaults,
     0,
     1e-13,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    {"-1e15 .. 1e15: step 2e14",
     {-1e15, 1e15, 300},
     Defaults,
     -1e15,
     1e15,
     {-1.2e15, -1e15, -8e14, -6e14, -4e14, -2e14, 0, 2e14, 4e14, 6e14, 8e14, 1e15, 1.2e15},
     {"-1.2E15", "-1E15", "-8E14", "-6E14", "-4E14", "-2E14", "0", "2E14", "4E14", "6E14", "8E14",
      "1E15", "1.2E15"}},
    {"1000 above 1e15: step 100, every text reads 1E15",
     {1e15, 1e15 + 1000, 300},
     Defaults,
     1e15,
     1e15 + 1000,
     {1e15 - 100, 1e15, 1e15 + 100, 1e15 + 200, 1e15 + 300, 1e15 + 400, 1e15 + 500, 1e15 + 600,
      1e15 + 700, 1e15 + 800, 1e15 + 900, 1e15 + 1000, 1e15 + 1100},
     {"1E15", "1E15", "1E15", "1E15", "1E15", "1E15", "1E15", "1E15", "1E15", "1E15", "1E15",
      "1E15", "1E15"}},
    {"logarithm in graph values, 1e-13 .. 1: every second decade",
     {-13, 0, 300, true},
     GraphCoords,
     1e-13,
     1,
     {1e-14, 1e-12, 1e-10, 1e-8, 1e-6, 1e-4, 0.01, 1, 100},
     {"1E-14", "1E-12", "1E-10", "1E-8", "1E-6", "0.0001", "0.01", "1", "100"}},
    {"logarithm in graph values, 1e-50 .. 1: every fifth decade",
     {-50, 0, 300, true},
     GraphCoords,
     1e-50,
     1,
     {1e-55, 1e-50, 1e-45, 1e-40, 1e-35, 1e-30, 1e-25, 1e-20, 1e-15, 1e-10, 1e-5, 1, 1e5},
     {"1E-55", "1E-50", "1E-45", "1E-40", "1E-35", "1E-30", "1E-25", "1E-20", "1E-15", "1E-10",
      "0.00001", "1", "100000"}},
};

TEST(IntervalChartSource, ChoosesNiceMarks) {
  for (const MarksCase &c : kMarksCases) {
    SCOPED_TRACE(c.name);
    TIntervalChartSource source;
    // The parameters are set before Params and ValuesInRange are called, and each case has its own
    // source, so no setting carries over to the next row.
    c.configure(*source.Params());
    TValuesInRangeParams params = c.axis.Params(c.min, c.max, source.Params());
    TChartValueTextArray marks;
    source.ValuesInRange(params, marks);
    ExpectValues(marks, c.values);
    if (!c.texts.empty()) {
      // The texts in the table use a decimal point; the expected ones are converted because the
      // marks are written with the separator of the current locale.
      EXPECT_EQ(TextsOf(marks), test::WithLocaleDecimals(c.texts));
    }
  }
}

// Ranges on which the width, the step or the mark count formed in long double end a unit in
// the last place off the double formulas: the marks must be those of the double formulas.
TEST(IntervalChartSource, MarksFollowTheDoubleFormulasBitForBit) {
  // Holds no expected marks: they are computed for each case by TPlainDoubleMarks. The ranges
  // carry all their digits because a shorter decimal would be another double and might no longer
  // sit on the edge between two mark counts.
  struct Case {
    const char *name;
    TMarkTestAxis axis;
    void (*configure)(TChartAxisIntervalParams &);
    double min, max;
  };
  const Case cases[] = {
      {"log axis divided evenly: 5 marks, not 6",
       {1.2217011445473513, 3.0458778078081621, 177, true},
       Defaults,
       16.661003075313712,
       1111.4189767553473},
      {"log axis below 1 divided evenly: 5 marks, not 6",
       {-2.5144833043048131, -0.8170460175189459, 157, true},
       Defaults,
       0.0030585578251806772,
       0.15238912748609956},
      {"log axis divided evenly: 12 marks, not 13",
       {-2.8892206046147861, -2.2366320457461604, 529, true},
       Defaults,
       0.0012905635512672569,
       0.0057991982308367067},
      {"log axis divided evenly: the first mark",
       {2.9090150345930219, 3.9467304930919673, 587, true},
       Defaults,
       810.9891325382174,
       8845.6651058937241},
      {"minor axis: the first mark",
       {0.00021190867770217388, 0.00079756663034776377, 387},
       MinorAxis,
       0.00021190867770217388,
       0.00079756663034776377},
      {"minor axis: 8 marks, not 7",
       {21.507241070779877, 119.1960308900064, 165},
       MinorAxis,
       21.507241070779877,
       119.1960308900064},
      {"linear axis, nice steps", kLinear300, Defaults, -15, 85},
      {"log axis in graph values", kLog300, GraphCoords, 1, 1000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TIntervalChartSource source;
    c.configure(*source.Params());
    TChartValueTextArray marks;
    source.ValuesInRange(c.axis.Params(c.min, c.max, source.Params()), marks);
    // The reference gets the same axis and the parameters of the same source, after configure, so
    // that both sides work from equal input.
    const std::vector<double> expected =
        test::TPlainDoubleMarks(c.axis, *source.Params()).Values(c.min, c.max);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    // Compared exactly, unlike ExpectValues: a difference of one unit in the last place is just
    // what these cases are about.
    EXPECT_EQ(ValuesOf(marks), expected);
  }
}

TEST(IntervalChartSource, UsesItsOwnParametersNotTheCallers) {
  TIntervalChartSource source;
  TChartAxisIntervalParams other(nullptr);
  // If these were used, two intervals over 0..100 would make a step of 50 and the 5 marks -50, 0,
  // 50, 100 and 150. The source's own defaults give -10 to 110 by 10, which are 13.
  other.SetOptions({aipUseCount});
  other.SetCount(2);
  TValuesInRangeParams params = kLinear300.Params(0, 100, &other);
  TChartValueTextArray marks;
  source.ValuesInRange(params, marks);
  EXPECT_EQ(marks.size(), 13u); // step 10, not 50
}

struct NoMarksCase {
  const char *name;
  TMarkTestAxis axis;
  bool graphCoords;
  double min, max;
};

// Each row fails for its own reason. NaN compares false with everything, so a test for Min > Max
// alone would let it through. Half of 5e-324 already rounds to 0, which leaves no step to divide
// that width by. On the logarithmic axis a Min of 0 has a graph value of -infinity.
const NoMarksCase kNoMarksCases[] = {
    {"Min = Max", kLinear300, false, 5, 5},
    {"Min > Max", kLinear300, false, 6, 5},
    {"NaN range", kLinear300, false, NAN, 5},
    {"infinite range", kLinear300, false, 0, INFINITY},
    {"width of one denormal", kLinear300, false, 0, 5e-324},
    {"graph range starts at -infinity", kLog300, true, 0, 1000},
};

TEST(IntervalChartSource, LeavesTheValuesAloneWhenThereAreNoMarks) {
  for (const NoMarksCase &c : kNoMarksCases) {
    SCOPED_TRACE(c.name);
    TIntervalChartSource source;
    if (c.graphCoords)
      source.Params()->SetOptions(TChartAxisIntervalParams::DefaultOptions |
                                  TAxisIntervalParamOptions{aipGraphCoords});
    TValuesInRangeParams params = c.axis.Params(c.min, c.max, source.Params());
    // The array starts with a mark of its own, so that leaving it alone can be told from clearing
    // it.
    TChartValueTextArray marks{{"kept", 42}};
    source.ValuesInRange(params, marks);
    // Stops before marks[0] is read from an array that may be empty.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].Text, "kept");
  }
}

TEST(IntervalChartSource, ReplacesEarlierValues) {
  TIntervalChartSource source;
  TValuesInRangeParams params = kLinear300.Params(0, 100, source.Params());
  // 20 old marks against 13 new ones: if the array were only overwritten from the front, seven old
  // marks would remain and the size would give them away.
  TChartValueTextArray marks(20, {"old", -1});
  source.ValuesInRange(params, marks);
  ExpectValues(marks, {-10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110});
  EXPECT_EQ(marks.front().Text, "-10");
}

TEST(IntervalChartSource, StopsAtTenThousandMarks) {
  // 200000 pixels and no length limits: Count is lowered to 100000 intervals, far more than
  // 10000 marks can show.
  TIntervalChartSource source;
  // Without aipUseMinLength the length of an interval sets no limit, so only the number of pixels
  // and the cap on marks hold the count down.
  source.Params()->SetOptions({aipUseCount});
  source.Params()->SetCount(1000000);
  const TMarkTestAxis axis{0, 100, 200000};
  TValuesInRangeParams params = axis.Params(0, 100, source.Params());
  TChartValueTextArray marks;
  source.ValuesInRange(params, marks);
  ASSERT_EQ(marks.size(), 10000u);
  // The lowered count of 100000 over a width of 100 gives a step of 0.001.
  const double step = 100.0 / 100000;
  EXPECT_DOUBLE_EQ(marks[0].Value, -step);
  // The first mark lies one step before 0, so the mark at index 9999 is 9998 steps above it, at
  // 9.998. The wider tolerance leaves room for rounding over that many steps.
  EXPECT_NEAR(marks.back().Value, 9998 * step, 1e-9);
}

TEST(IntervalChartSource, DecreasingTransformationInGraphValues) {
  // Inherits the test axis only to have its Params; the mapping itself is put in afterwards.
  struct TNegated : TMarkTestAxis {
    double Negate(double AX) const { return -AX; }
  } axis;
  // The axis range 0..100 maps to -100..0, so the graph bounds are stored in increasing order
  // although the mapping reverses them.
  axis.GraphLow = -100;
  axis.GraphHigh = 0;
  TIntervalChartSource source;
  source.Params()->SetOptions(TChartAxisIntervalParams::DefaultOptions |
                              TAxisIntervalParamOptions{aipGraphCoords});
  TValuesInRangeParams params = axis.Params(0, 100, source.Params());
  // These assignments have to follow Params, whose result they change. Negation is its own
  // inverse, so one method serves in both directions, and both callbacks point to axis, which must
  // outlive the call below.
  params.AxisToGraph = {&axis, &TNegated::Negate};
  params.GraphToAxis = {&axis, &TNegated::Negate};
  TChartValueTextArray marks;
  source.ValuesInRange(params, marks);
  // The walk goes upwards in graph values from -110 to 10, and turned back into axis values it
  // runs downwards from 110 to -10.
  ExpectValues(marks, {110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, -10});
}

TEST(IntervalChartSource, StepsLostInTheMagnitudeOfTheValuesAreRejected) {
  // Doubles near 1e17 lie 16 apart: steps below 8 cannot advance. Without a minimum length
  // nothing else would stop their walk.
  TIntervalChartSource source;
  source.Params()->SetOptions({aipUseNiceSteps, aipUseCount});
  // The whole range holds only ten gaps between neighbouring doubles.
  const TMarkTestAxis axis{1e17, 1e17 + 160, 300};
  TValuesInRangeParams params = axis.Params(1e17, 1e17 + 160, source.Params());
  TChartValueTextArray marks;
  source.ValuesInRange(params, marks);
  // Asserted first, since front and back must not be called on an empty array.
  ASSERT_GE(marks.size(), 2u);
  EXPECT_LE(marks.front().Value, 1e17);
  EXPECT_GT(marks.back().Value, 1e17 + 160);
  // A step lost to rounding would give the same value twice, so the marks must grow strictly.
  for (size_t i = 1; i < marks.size(); ++i) EXPECT_GT(marks[i].Value, marks[i - 1].Value);
}

TEST(IntervalChartSource, ToleranceRoundsTheSumsOfSteps) {
  // Steps of 0.1 add up to 0.30000000000000004; one pixel of tolerance gives 0.3 back.
  TIntervalChartSource source;
  // With 1 as the only multiplier the steps are whole powers of ten, here 0.1, which is 30 pixels.
  source.Params()->SetNiceSteps("1");
  // One pixel is 1/300 of the range, about 0.0033: far more than the rounding error of a sum and
  // far less than the step.
  source.Params()->SetTolerance(1);
  const TMarkTestAxis axis{0, 1, 300};
  TValuesInRangeParams params = axis.Params(0, 1, source.Params());
  // 17 significant digits are enough to tell any two doubles apart, so the text shows whether the
  // rounding took place.
  params.Format = "%0:.17g";
  TChartValueTextArray marks;
  source.ValuesInRange(params, marks);
  ASSERT_EQ(marks.size(), 13u);
  // The marks start at -0.1, so index 4 is 0.3, index 9 is 0.8 and index 11 is 1. They are
  // compared exactly, because an ordinary sum misses by a unit or so: 0.1 added ten times gives
  // 0.9999999999999999.
  EXPECT_EQ(marks[4].Value, 0.3);
  // This is how the double nearest to 0.3 reads with 17 digits; the plain sum would read
  // 0.30000000000000004.
  EXPECT_EQ(marks[4].Text, test::WithLocaleDecimals("0.29999999999999999"));
  EXPECT_EQ(marks[9].Value, 0.8);
  EXPECT_EQ(marks[11].Value, 1.0);
}

TEST(IntervalChartSource, HasNoItemsAndAFixedLayout) {
  TIntervalChartSource source;
  EXPECT_EQ(source.Count(), 0);
  // GetItem reports a missing item with a null pointer, whereas Item returns a reference and has
  // to throw.
  EXPECT_EQ(source.GetItem(0), nullptr);
  EXPECT_THROW(source.Item(0), EListError); // a reference cannot be none
  // Written with try instead of EXPECT_THROW so that the message can be checked as well; FAIL is
  // reached only if nothing was thrown.
  try {
    source.SetXCount(2);
    FAIL();
  } catch (const EXCountError &e) {
    EXPECT_EQ(e.Message(), "Cannot set XCount");
  }
  try {
    source.SetYCount(2);
    FAIL();
  } catch (const EYCountError &e) {
    EXPECT_EQ(e.Message(), "Cannot set YCount");
  }
  // The refused calls must have left both counts at 1.
  EXPECT_EQ(source.XCount(), 1u);
  EXPECT_EQ(source.YCount(), 1u);
  EXPECT_EQ(source.DataExtent(), EmptyExtent);
}

// Counts notifications and ignores who sent them.
struct TCounter {
  int calls = 0;
  void Handle(TObject *) { ++calls; }
};

TEST(IntervalChartSource, ParameterChangesReachTheListeners) {
  TIntervalChartSource source;
  TCounter counter;
  TListener listener({&counter, &TCounter::Handle});
  source.Broadcaster()->Subscribe(&listener);

  source.Params()->SetMinLength(20);
  EXPECT_EQ(counter.calls, 1);
  // Setting the value already held is no change and must not notify.
  source.Params()->SetMinLength(20);
  EXPECT_EQ(counter.calls, 1);

  TChartAxisIntervalParams other(nullptr);
  other.SetCount(7);
  other.SetTolerance(3);
  // Takes over several parameters with a single notification. The changes made to other before
  // this call did not count, as the total goes only from 1 to 2.
  source.SetParams(&other);
  EXPECT_EQ(counter.calls, 2);
  EXPECT_EQ(source.Params()->Count(), 7);
  // The minimum length of 20 set above is replaced by the default that other still holds, so
  // values left untouched in other are taken over too.
  EXPECT_EQ(source.Params()->MinLength(), TChartAxisIntervalParams::DefaultMinLength);
  // Tolerance is not taken over: other has 3 and the source keeps 0.
  EXPECT_EQ(source.Params()->Tolerance(), 0u);

  // Assigning the source its own parameters changes nothing and stays silent.
  source.SetParams(source.Params());
  EXPECT_EQ(counter.calls, 2);
  // Ends the subscription while both sides still exist; the listener is declared after the source
  // and is therefore destroyed before it.
  source.Broadcaster()->Unsubscribe(&listener);
}

} // namespace
} // namespace velloran
