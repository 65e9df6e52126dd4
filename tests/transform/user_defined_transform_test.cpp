/*
 * Checks a transform whose two directions are supplied by handlers, each set independently of the
 * other. It covers the identity result when a handler is absent or writes nothing, and the copying
 * of both handlers by Assign without notifying a listening axis.
 */
#include "chart/transform/user_defined_transform.h"

#include <gtest/gtest.h>

#include "chart/transform/axis_transformations.h"
#include "transform_test_support.h"

namespace velloran {
namespace {

// Handlers for the tests. Backward is not the inverse of Forward, so swapped directions would
// show: 3 gives 9 one way and -3 the other.
struct TSquare {
  void Forward(double AX, double &AT) { AT = AX * AX; }
  void Backward(double AX, double &AT) { AT = -AX; }
  void LeaveAlone(double, double &) {}
};

TEST(UserDefinedAxisTransform, MapsThroughItsHandlers) {
  TSquare square;
  TUserDefinedAxisTransform t;
  EXPECT_EQ(t.AxisToGraph(3), 3);
  EXPECT_EQ(t.GraphToAxis(3), 3);

  t.SetOnAxisToGraph(TTransformEvent(&square, &TSquare::Forward));
  EXPECT_EQ(t.AxisToGraph(3), 9);
  EXPECT_EQ(t.GraphToAxis(3), 3); // no handler that way: identity

  t.SetOnGraphToAxis(TTransformEvent(&square, &TSquare::Backward));
  EXPECT_EQ(t.GraphToAxis(3), -3);

  // A handler that gives nothing back leaves the value as it came.
  t.SetOnAxisToGraph(TTransformEvent(&square, &TSquare::LeaveAlone));
  EXPECT_EQ(t.AxisToGraph(3), 3);
}

TEST(UserDefinedAxisTransform, AssignCopiesBothHandlersAndEnabled) {
  TSquare square;
  TUserDefinedAxisTransform source;
  source.SetOnAxisToGraph(TTransformEvent(&square, &TSquare::Forward));
  source.SetOnGraphToAxis(TTransformEvent(&square, &TSquare::Backward));
  source.SetEnabled(false);

  TChartAxisTransformations chain;
  TFakeAxis axis(&chain);
  auto *t = new TUserDefinedAxisTransform;
  t->SetTransformations(&chain);
  t->Assign(&source);
  EXPECT_TRUE(t->OnAxisToGraph() == source.OnAxisToGraph());
  EXPECT_TRUE(t->OnGraphToAxis() == source.OnGraphToAxis());
  EXPECT_FALSE(t->Enabled());
  // The copied handler squares 4 to 16 even though the transform is now disabled: a direct call
  // does not consult Enabled.
  EXPECT_EQ(t->AxisToGraph(4), 16);
  EXPECT_TRUE(axis.Senders().empty());
}

} // namespace
} // namespace velloran
