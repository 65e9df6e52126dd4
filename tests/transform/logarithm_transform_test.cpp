/*
 * Checks the logarithmic map for exact results at whole powers, its limits at zero, negative,
 * infinite and NaN input, and its rules for the base. Some tests call the transform directly;
 * others put it in a chain, where NaN is treated differently and a fake axis records
 * notifications. Accepting a base also refreshes a cached logarithm that the mapping uses, so
 * tests of base changes check the mapping as well as the getter.
 */
#include "chart/transform/logarithm_transform.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "chart/data/chart_error.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/linear_transform.h"
#include "transform_test_support.h"

namespace velloran {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(LogarithmAxisTransform, DefaultBaseIsEAndItsOwnLogarithmIsOne) {
  TLogarithmAxisTransform t;
  // Comparing bits admits only this one double, not a neighbour that differs in the last place.
  EXPECT_EQ(std::bit_cast<uint64_t>(t.Base()), 0x4005BF0A8B145769u);
  EXPECT_TRUE(t.Enabled());
  EXPECT_EQ(t.AxisToGraph(t.Base()), 1);
  EXPECT_EQ(t.AxisToGraph(1), 0);
  EXPECT_EQ(t.GraphToAxis(1), t.Base());
}

TEST(LogarithmAxisTransform, Base10MapsPowersOfTenExactly) {
  TLogarithmAxisTransform t;
  t.SetBase(10);
  struct Case {
    double axis, graph;
  };
  // Zero, negative values and NaN all go to -infinity, where a plain logarithm would give NaN for
  // -5.
  const Case forward[] = {{1000, 3},     {1, 0},      {0.01, -2},    {1e-300, -300}, {0, -kInf},
                          {-0.0, -kInf}, {-5, -kInf}, {kNaN, -kInf}, {kInf, kInf}};
  for (const Case &c : forward) {
    SCOPED_TRACE(c.axis);
    EXPECT_EQ(t.AxisToGraph(c.axis), c.graph);
  }
  // The fields keep their order, so the expected result comes first: {100, 2} says that 2 maps
  // back to 100.
  const Case backward[] = {{100, 2}, {0.1, -1}, {1, 0}, {1, -0.0}, {0, -kInf}, {kInf, kInf}};
  for (const Case &c : backward) {
    SCOPED_TRACE(c.graph);
    EXPECT_EQ(t.GraphToAxis(c.graph), c.axis);
  }
  EXPECT_TRUE(std::isnan(t.GraphToAxis(kNaN)));
  EXPECT_DOUBLE_EQ(t.GraphToAxis(0.5), std::sqrt(10.0));
  EXPECT_DOUBLE_EQ(t.GraphToAxis(-2.5), std::pow(10.0, -2.5));
}

TEST(LogarithmAxisTransform, WholePowersRoundTripExactly) {
  TLogarithmAxisTransform t;
  t.SetBase(10);
  for (int k = -300; k <= 300; ++k) {
    SCOPED_TRACE(k);
    const double power = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
    EXPECT_EQ(t.AxisToGraph(power), k);
    // Up to 10^27 the extended power is exact, so the result is the correctly rounded one.
    if (k >= 0 && k <= 27) {
      EXPECT_EQ(t.GraphToAxis(k), power);
    }
  }
  t.SetBase(2);
  EXPECT_EQ(t.GraphToAxis(1023), std::ldexp(1.0, 1023));
  // 2^-1074 is the smallest positive double and must not be flushed to zero, while 2^1024 is past
  // the largest finite one and becomes infinity.
  EXPECT_EQ(t.GraphToAxis(-1074), std::ldexp(1.0, -1074));
  EXPECT_EQ(t.GraphToAxis(1024), kInf);
  EXPECT_EQ(t.AxisToGraph(std::ldexp(1.0, -1074)), -1074);
}

TEST(LogarithmAxisTransform, TheChainMapsNaNToNaN) {
  TChartAxisTransformations chain;
  auto *t = new TLogarithmAxisTransform;
  t->SetBase(10);
  t->SetTransformations(&chain);
  // Called directly, the transform turns NaN into -infinity; through the chain NaN has to come out
  // as NaN.
  EXPECT_TRUE(std::isnan(chain.AxisToGraph(kNaN)));
  EXPECT_EQ(chain.AxisToGraph(0), -kInf);
  EXPECT_EQ(chain.GraphToAxis(chain.AxisToGraph(0)), 0);
}

TEST(LogarithmAxisTransform, RefusesBasesThatAreNotPositiveOrAreOne) {
  const double refused[] = {1, 0, -0.0, -2, kNaN, -kInf};
  for (double base : refused) {
    SCOPED_TRACE(base);
    TChartAxisTransformations chain;
    TFakeAxis axis(&chain);
    auto *t = new TLogarithmAxisTransform;
    t->SetTransformations(&chain);
    t->SetBase(10);
    // The handler for EChartError stands first because one for Exception would also catch whatever
    // derives from it.
    try {
      t->SetBase(base);
      ADD_FAILURE() << "accepted";
    } catch (const EChartError &) {
      ADD_FAILURE() << "the chart's own error type";
    } catch (const Exception &e) {
      EXPECT_EQ(e.Message(), "Logarithm base must be > 0 and <> 1.");
    }
    // A refused base must leave both the stored base and its cached logarithm untouched, so 1000
    // still maps to 3.
    EXPECT_EQ(t->Base(), 10);
    EXPECT_EQ(t->AxisToGraph(1000), 3);
    EXPECT_EQ(axis.Senders().size(), 1u); // only the accepted 10
  }
}

TEST(LogarithmAxisTransform, BasesBelowOneMakeTheMapDecreasing) {
  TLogarithmAxisTransform t;
  t.SetBase(0.5);
  // 0.5^-2 is 4, so a larger axis value gets a smaller graph value.
  EXPECT_EQ(t.AxisToGraph(4), -2);
  EXPECT_EQ(t.AxisToGraph(0.25), 2);
  EXPECT_GT(t.AxisToGraph(1), t.AxisToGraph(2));
  EXPECT_EQ(t.GraphToAxis(-2), 4);
  EXPECT_EQ(t.GraphToAxis(3), 0.125);
  // Non-positive values still go to -infinity and back to 0.
  EXPECT_EQ(t.AxisToGraph(0), -kInf);
  EXPECT_EQ(t.GraphToAxis(-kInf), 0);
  // With a base below one both infinities come back as 0: +infinity as the limit of the power,
  // -infinity as the counterpart of non-positive values.
  EXPECT_EQ(t.GraphToAxis(kInf), 0);
}

TEST(LogarithmAxisTransform, AssignTakesOnlyTheBaseFromAnotherLogarithm) {
  TLogarithmAxisTransform source;
  source.SetBase(10);
  source.SetEnabled(false);

  TChartAxisTransformations chain;
  TFakeAxis axis(&chain);
  auto *t = new TLogarithmAxisTransform;
  t->SetTransformations(&chain);
  t->Assign(&source);
  EXPECT_EQ(t->Base(), 10);
  // The source is disabled, yet the target stays enabled: between two logarithms the flag is not
  // copied.
  EXPECT_TRUE(t->Enabled());
  EXPECT_EQ(t->AxisToGraph(100), 2); // the cached logarithm of the base follows
  EXPECT_TRUE(axis.Senders().empty());

  // From any other kind only Enabled.
  TLinearAxisTransform other;
  other.SetEnabled(false);
  t->Assign(&other);
  EXPECT_FALSE(t->Enabled());
  EXPECT_EQ(t->Base(), 10);
}

} // namespace
} // namespace velloran
