/*
 * Checks the linear map, its inverse, the replacement of a zero scale, and what Assign takes from
 * the same or another kind of transform. The Assign test puts its target in a chain that a fake
 * axis listens to, so a notification would be recorded.
 */
#include "chart/transform/linear_transform.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "chart/transform/axis_transformations.h"
#include "chart/transform/logarithm_transform.h"
#include "transform_test_support.h"

namespace velloran {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(LinearAxisTransform, ScalesThenOffsetsAndBack) {
  struct Case {
    double scale, offset, axis, graph;
  };
  const Case cases[] = {
      {1, 0, 3.5, 3.5}, {2, 1, 3, 7}, {-0.5, 10, 4, 8}, {2, 1, -kInf, -kInf}, {1e-3, 0, 1e3, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.axis);
    TLinearAxisTransform t;
    t.SetScale(c.scale);
    t.SetOffset(c.offset);
    // The offset is added after scaling: 3 * 2 + 1 gives 7, and 4 * -0.5 + 10 gives 8.
    EXPECT_EQ(t.AxisToGraph(c.axis), c.graph);
    EXPECT_EQ(t.GraphToAxis(c.graph), c.axis);
  }
}

TEST(LinearAxisTransform, AScaleOfZeroBecomesOne) {
  for (double zero : {0.0, -0.0}) {
    TLinearAxisTransform t;
    t.SetScale(3);
    t.SetScale(zero);
    EXPECT_EQ(t.Scale(), 1);
    EXPECT_EQ(t.GraphToAxis(5), 5);
  }
}

TEST(LinearAxisTransform, AssignCopiesOffsetScaleAndEnabled) {
  TLinearAxisTransform source;
  source.SetOffset(-2);
  source.SetScale(4);
  source.SetEnabled(false);

  TChartAxisTransformations chain;
  TFakeAxis axis(&chain);
  auto *t = new TLinearAxisTransform;
  t->SetTransformations(&chain);
  t->Assign(&source);
  EXPECT_EQ(t->Offset(), -2);
  EXPECT_EQ(t->Scale(), 4);
  EXPECT_FALSE(t->Enabled());
  EXPECT_TRUE(axis.Senders().empty());

  // Another kind gives only Enabled.
  TLogarithmAxisTransform other;
  // The other transform is enabled by default, so the flag flips from false to true while the
  // scale stays 4.
  t->Assign(&other);
  EXPECT_TRUE(t->Enabled());
  EXPECT_EQ(t->Scale(), 4);
}

} // namespace
} // namespace velloran
