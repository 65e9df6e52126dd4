/*
 * Checks the normal quantile transform in both directions: against tabulated quantiles, at the
 * ends of the probability range, for NaN and by a round trip. Each test calls a fresh object
 * directly, with no chain around it. The results pinned here are therefore the transform's own.
 */
#include "chart/transform/cumul_norm_distr_transform.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(CumulNormDistrAxisTransform, MapsProbabilitiesToQuantiles) {
  TCumulNormDistrAxisTransform t;
  struct Case {
    double p, z;
  };
  // Quantiles of the standard normal distribution; the approximation is good to about 1e-9.
  const Case cases[] = {
      {0.5, 0},
      {0.975, 1.959963984540054},
      {0.025, -1.959963984540054},
      {0.01, -2.326347874040841},     // lower region
      {0.99, 2.326347874040841},      // upper region
      {0.02425, -1.9729610513118845}, // the region boundaries
      {0.97575, 1.9729610513118847},
      {1e-10, -6.361340902404056},
      {0.8413447460685429, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.p);
    // The tolerance is absolute up to a quantile of size 1 and relative beyond it: 1e-10 may miss
    // by about 6.4e-8.
    EXPECT_NEAR(t.AxisToGraph(c.p), c.z, 1e-8 * std::max(1.0, std::fabs(c.z)));
  }
  EXPECT_EQ(t.AxisToGraph(0.5), 0);
}

TEST(CumulNormDistrAxisTransform, ProbabilitiesOutsideTheOpenIntervalGoToInfinity) {
  TCumulNormDistrAxisTransform t;
  EXPECT_EQ(t.AxisToGraph(0), -kInf);
  EXPECT_EQ(t.AxisToGraph(-1), -kInf);
  EXPECT_EQ(t.AxisToGraph(1), kInf);
  EXPECT_EQ(t.AxisToGraph(2), kInf);
  // NaN goes to the upper end here, while GraphToAxis sends it to 0, the lower end.
  EXPECT_EQ(t.AxisToGraph(kNaN), kInf);
}

TEST(CumulNormDistrAxisTransform, GraphToAxisIsTheDistributionFunction) {
  TCumulNormDistrAxisTransform t;
  EXPECT_EQ(t.GraphToAxis(0), 0.5);
  EXPECT_EQ(t.GraphToAxis(-0.0), 0.5);
  EXPECT_EQ(t.GraphToAxis(kNaN), 0);
  EXPECT_EQ(t.GraphToAxis(kInf), 1);
  EXPECT_EQ(t.GraphToAxis(-kInf), 0);
  EXPECT_NEAR(t.GraphToAxis(1.959963984540054), 0.975, 1e-15);
  EXPECT_NEAR(t.GraphToAxis(-1.959963984540054), 0.025, 1e-15);
  for (double p : {1e-6, 0.01, 0.3, 0.7, 0.99, 1 - 1e-6}) {
    SCOPED_TRACE(p);
    // Scaling by the smaller tail keeps far probabilities meaningful: 1e-6 must return within
    // about 1e-13.
    EXPECT_NEAR(t.GraphToAxis(t.AxisToGraph(p)), p, 1e-7 * std::min(p, 1 - p) + 1e-15);
  }
}

} // namespace
} // namespace velloran
