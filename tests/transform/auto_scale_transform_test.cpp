/*
 * Checks the transform that stretches the collected axis range onto MinValue .. MaxValue. MapRange
 * widens the range kept for the bound chart and derives Scale and Offset from it; AxisToGraph and
 * GraphToAxis then use these. The working data lives in the shared DrawData() store, one item per
 * chart and transform, so BindChart has to come first, then ResetRange, then MapRange. The exact
 * item counts rely on earlier transforms having taken their items with them.
 */
#include "chart/transform/auto_scale_transform.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "chart/transform/axis_transformations.h"
#include "chart/transform/linear_transform.h"
#include "transform_test_support.h"

namespace velloran {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An auto-scale transform in a chain, bound to chart 0 and reset, as at the start of a pass.
class AutoScale : public ::testing::Test {
protected:
  AutoScale() {
    // The transform must be in the chain before BindChart, which is passed on to the members and
    // creates the data item for this chart.
    FAuto->SetTransformations(&FChain);
    FChain.BindChart(FakeChart(0));
    FChain.ResetRange();
  }

  TAutoScaleTransformData &Data(int AChart = 0) {
    auto *item = DrawData().Find(FakeChart(AChart), FAuto);
    // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
    // function that returns a reference.
    EXPECT_NE(item, nullptr);
    return *static_cast<TAutoScaleTransformData *>(item);
  }

  // Returns the bounds MapRange gives back.
  std::pair<double, double> Map(double AMin, double AMax) {
    FChain.MapRange(AMin, AMax);
    return {AMin, AMax};
  }

  TChartAxisTransformations FChain;
  // Not deleted by the fixture: FChain destroys the transforms still in its list.
  TAutoScaleAxisTransform *FAuto = new TAutoScaleAxisTransform;
};

TEST_F(AutoScale, StretchesTheUnionOfTheRangesSeenOntoMinValueToMaxValue) {
  EXPECT_EQ(Map(2, 6), std::make_pair(0.0, 1.0));
  // Scale is (1 - 0) / (6 - 2) = 0.25 and Offset is 0 - 2 * 0.25 = -0.5, so 4 maps to 4 * 0.25 -
  // 0.5 = 0.5.
  EXPECT_EQ(Data().Scale, 0.25);
  EXPECT_EQ(Data().Offset, -0.5);
  EXPECT_EQ(FChain.AxisToGraph(4), 0.5);
  EXPECT_EQ(FChain.GraphToAxis(0.5), 4);

  // A second series widens the collected range to 0 .. 6.
  EXPECT_EQ(Map(0, 4), std::make_pair(0.0, 1.0));
  EXPECT_EQ(Data().Min, 0);
  EXPECT_EQ(Data().Max, 6);
  EXPECT_EQ(Data().Scale, 1.0 / 6);
  EXPECT_EQ(Data().Offset, 0);
  EXPECT_EQ(FChain.AxisToGraph(6), 1);
}

TEST_F(AutoScale, UsesItsOwnMinValueAndMaxValue) {
  FAuto->SetMinValue(-10);
  FAuto->SetMaxValue(10);
  // Scale is 20 / 100 = 0.2 and Offset -10, so 50 lands on 0.
  EXPECT_EQ(Map(0, 100), std::make_pair(-10.0, 10.0));
  EXPECT_EQ(FChain.AxisToGraph(50), 0);
  EXPECT_EQ(FChain.AxisToGraph(100), 10);
}

TEST_F(AutoScale, InfiniteBoundsChangeNothing) {
  Map(2, 6);
  // One infinite bound is enough for the whole call to be ignored: the finite 3 does not count
  // either, and the bounds come back as they went in.
  for (auto bounds : {std::make_pair(-kInf, 3.0), std::make_pair(3.0, kInf)}) {
    EXPECT_EQ(Map(bounds.first, bounds.second), bounds);
    EXPECT_EQ(Data().Min, 2);
    EXPECT_EQ(Data().Max, 6);
    EXPECT_EQ(Data().Scale, 0.25);
  }
}

TEST_F(AutoScale, ASingleValueGivesScaleOne) {
  // A range of no width would mean a division by zero. Scale stays 1 and Offset is 0 - 5, which
  // puts the value on MinValue.
  EXPECT_EQ(Map(5, 5), std::make_pair(0.0, 1.0));
  EXPECT_EQ(Data().Scale, 1);
  EXPECT_EQ(Data().Offset, -5);
  EXPECT_EQ(FChain.AxisToGraph(5), 0);
}

TEST_F(AutoScale, NaNBoundsAreSkipped) {
  // The NaN bound is left out and 4 becomes both Min and Max, so the rule for a single value
  // applies.
  EXPECT_EQ(Map(kNaN, 4), std::make_pair(0.0, 1.0));
  EXPECT_EQ(Data().Min, 4);
  EXPECT_EQ(Data().Max, 4);
  EXPECT_EQ(Data().Offset, -4);

  // With nothing but NaN seen there is no range, and the map stays the identity rather than
  // turning every value into NaN.
  FChain.ResetRange();
  EXPECT_EQ(Map(kNaN, kNaN), std::make_pair(0.0, 1.0));
  EXPECT_EQ(Data().Scale, 1);
  EXPECT_EQ(Data().Offset, 0);
  EXPECT_EQ(FChain.AxisToGraph(3), 3);
}

TEST_F(AutoScale, ResetRangeStartsANewCollection) {
  Map(2, 6);
  FChain.ResetRange();
  // Min above Max marks an empty range: the first real value is below +infinity and above
  // -infinity and so replaces both.
  EXPECT_EQ(Data().Min, kInf);
  EXPECT_EQ(Data().Max, -kInf);
  EXPECT_EQ(Data().Scale, 1);
  EXPECT_EQ(Data().Offset, 0);
  Map(10, 20);
  EXPECT_EQ(FChain.AxisToGraph(15), 0.5);
}

TEST_F(AutoScale, EachChartKeepsItsOwnData) {
  Map(2, 6);
  EXPECT_EQ(DrawData().Count(), 1);

  FChain.BindChart(FakeChart(1));
  FChain.ResetRange();
  Map(0, 100);
  EXPECT_EQ(FChain.AxisToGraph(50), 0.5);
  EXPECT_EQ(DrawData().Count(), 2);

  // Binding chart 0 again finds its item, with its range intact.
  FChain.BindChart(FakeChart(0));
  EXPECT_EQ(DrawData().Count(), 2);
  EXPECT_EQ(FChain.AxisToGraph(4), 0.5);
  EXPECT_EQ(Data(0).Max, 6);
  EXPECT_EQ(Data(1).Max, 100);
}

TEST_F(AutoScale, ItemsGoWithTheirChartOrTheirTransform) {
  Map(2, 6);
  FChain.BindChart(FakeChart(1));

  // The bound chart goes away: the transform falls back to a cleared map of its own.
  DrawData().DeleteByChart(FakeChart(1));
  EXPECT_EQ(FChain.AxisToGraph(4), 4);
  EXPECT_EQ(Map(10, 20), std::make_pair(0.0, 1.0));
  EXPECT_EQ(FChain.AxisToGraph(15), 0.5);
  EXPECT_EQ(Data(0).Max, 6); // chart 0 untouched

  // The deleted transform leaves the chain by itself, so the fixture's chain does not destroy it a
  // second time.
  delete FAuto;
  EXPECT_EQ(DrawData().Find(FakeChart(0), FAuto), nullptr);
  EXPECT_EQ(DrawData().Count(), 0);
}

TEST(AutoScaleAxisTransform, BeforeAnyBindingActsFromAClearedState) {
  TAutoScaleAxisTransform t;
  EXPECT_EQ(t.AxisToGraph(7), 7);
  EXPECT_EQ(t.GraphToAxis(7), 7);
  double lo = 2, hi = 6;
  t.MapRange(lo, hi);
  EXPECT_EQ(t.AxisToGraph(4), 0.5);
  // Without a bound chart the range is kept in the transform itself and no shared item is made.
  EXPECT_EQ(DrawData().Count(), 0);
}

TEST(AutoScaleAxisTransform, EachTransformSeesTheBoundsTheOnesBeforeItLeft) {
  TChartAxisTransformations chain;
  auto *linear = new TLinearAxisTransform;
  linear->SetScale(10);
  linear->SetTransformations(&chain);
  auto *autoScale = new TAutoScaleAxisTransform;
  autoScale->SetTransformations(&chain);
  chain.BindChart(FakeChart(2));
  chain.ResetRange();

  double lo = 1, hi = 3;
  chain.MapRange(lo, hi);
  auto *data = static_cast<TAutoScaleTransformData *>(DrawData().Find(FakeChart(2), autoScale));
  ASSERT_NE(data, nullptr);
  // The linear transform turns 1 .. 3 into 10 .. 30 before the auto scale sees it. The stretch is
  // then 1 / 20 with offset -0.5, so 2 becomes 20 and then 0.5.
  EXPECT_EQ(data->Min, 10);
  EXPECT_EQ(data->Max, 30);
  EXPECT_EQ(chain.AxisToGraph(2), 0.5);
  EXPECT_EQ(chain.GraphToAxis(0.5), 2);
}

TEST(AutoScaleAxisTransform, AssignCopiesMinValueMaxValueAndEnabled) {
  TAutoScaleAxisTransform source, t;
  source.SetMinValue(-1);
  source.SetMaxValue(5);
  source.SetEnabled(false);
  t.Assign(&source);
  EXPECT_EQ(t.MinValue(), -1);
  EXPECT_EQ(t.MaxValue(), 5);
  EXPECT_FALSE(t.Enabled());
}

} // namespace
} // namespace velloran
