/*
 * Checks the chain of axis transforms: the order of its forward and backward walks, how ranges,
 * chart bindings and resets are passed on, who is a member, who destroys whom, and what is
 * broadcast. Transforms join with SetTransformations and are placed with SetIndex, and the chain
 * destroys those still in its list. Fake axes subscribe to a chain and record the sender of each
 * notification; an empty list of senders therefore shows that an operation stayed silent. Axes
 * without a chain fall back to the shared identity chain.
 */
#include "chart/transform/axis_transformations.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/data/chart_error.h"
#include "chart/transform/auto_scale_transform.h"
#include "chart/transform/linear_transform.h"
#include "chart/transform/logarithm_transform.h"
#include "chart/transform/user_defined_transform.h"
#include "transform_test_support.h"

namespace velloran {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Same value, with NaN equal to NaN.
bool Same(double A, double B) { return (std::isnan(A) && std::isnan(B)) || A == B; }

// Records the order in which transforms are destroyed.
class TTracedTransform : public TAxisTransform {
public:
  // The log is kept by reference and written in the destructor, so it has to outlive the
  // transform.
  TTracedTransform(const std::string &AName, std::vector<std::string> &ALog,
                   TComponent *AOwner = nullptr)
      : TAxisTransform(AOwner), FLog(ALog) {
    SetName(AName);
  }
  // The base part with the name still exists while this body runs, so Name() can be read here.
  ~TTracedTransform() override { FLog.push_back(Name()); }

private:
  std::vector<std::string> &FLog;
};

// Counts the calls that reach a user-defined transform.
struct TCallCounter {
  int FForward = 0;
  int FBackward = 0;
  // The result is 7 whatever comes in, so a 7 at the end of a walk proves that the handler ran,
  // even for NaN.
  void Forward(double, double &AT) {
    ++FForward;
    AT = 7;
  }
  void Backward(double, double &AT) {
    ++FBackward;
    AT = 7;
  }
};

// Copies the list into a vector, so that a whole order can be compared in one check.
std::vector<TAxisTransform *> Members(const TChartAxisTransformations &AChain) {
  return {AChain.List().begin(), AChain.List().end()};
}

TEST(ChartAxisTransformations, EmptyAndIdentityChainsChangeNothing) {
  TChartAxisTransformations empty;
  const double values[] = {0, -3.5, 1e300, -1e-300, kInf, -kInf, kNaN};
  for (TChartAxisTransformations *chain : {&empty, &IdentityTransformations()}) {
    for (double v : values) {
      SCOPED_TRACE(v);
      EXPECT_TRUE(Same(chain->AxisToGraph(v), v));
      EXPECT_TRUE(Same(chain->GraphToAxis(v), v));
      // For a positive v this gives lo above hi, so crossed ranges are seen to pass unchanged as
      // well.
      double lo = v, hi = -v;
      chain->ResetRange();
      chain->BindChart(FakeChart(0));
      chain->MapRange(lo, hi);
      EXPECT_TRUE(Same(lo, v));
      EXPECT_TRUE(Same(hi, -v));
    }
  }
  EXPECT_EQ(&IdentityTransformations(), &IdentityTransformations());
  EXPECT_TRUE(IdentityTransformations().List().Empty());
}

// A linear transform (Scale 2, Offset 1) followed by a base-10 logarithm.
class LinearThenLog : public ::testing::Test {
protected:
  LinearThenLog() {
    FLinear->SetScale(2);
    FLinear->SetOffset(1);
    FLog->SetBase(10);
    // The order of these two calls is the order in the chain: the linear map comes first, the
    // logarithm second.
    FLinear->SetTransformations(&FChain);
    FLog->SetTransformations(&FChain);
  }

  TChartAxisTransformations FChain;
  TLinearAxisTransform *FLinear = new TLinearAxisTransform;
  TLogarithmAxisTransform *FLog = new TLogarithmAxisTransform;
};

TEST_F(LinearThenLog, ForwardWalkIsFirstToLastAndBackwardWalkItsReverse) {
  struct Case {
    double axis, graph;
  };
  // The values pass through 2x + 1 first: 4.5 gives 10 and then 1, 49.5 gives 100 and then 2, and
  // 0 gives 1 and then 0. -0.5 gives 0 and -3 gives -5, and both end at -infinity.
  const Case cases[] = {{4.5, 1}, {49.5, 2}, {0, 0}, {-0.5, -kInf}, {-3, -kInf}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.axis);
    EXPECT_EQ(FChain.AxisToGraph(c.axis), c.graph);
    // Two axis values share the graph value -infinity, so the way back cannot be checked against
    // c.axis there.
    if (std::isfinite(c.graph)) {
      EXPECT_EQ(FChain.GraphToAxis(c.graph), c.axis);
    }
  }
  // The backward walk takes 10 to the y first, then undoes the linear map.
  EXPECT_EQ(FChain.GraphToAxis(-kInf), -0.5);
  // The square root of 10 is 10 to the 0.5, and (x - 1) / 2 undoes the linear step.
  EXPECT_DOUBLE_EQ(FChain.GraphToAxis(0.5), (std::sqrt(10.0) - 1) / 2);
}

TEST_F(LinearThenLog, ReorderingChangesTheMapping) {
  FLog->SetIndex(0); // now log10(x) * 2 + 1
  // log10(100) is 2 and 2 * 2 + 1 is 5. In the old order the same input would give log10(201).
  EXPECT_EQ(FChain.AxisToGraph(100), 5);
  EXPECT_EQ(FChain.GraphToAxis(5), 100);
}

TEST_F(LinearThenLog, MapRangeHandsTheBoundsAlong) {
  double lo = 4.5, hi = 49.5;
  FChain.MapRange(lo, hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 2);

  // An infinite bound passes every transform unchanged.
  lo = -kInf;
  hi = 4.5;
  FChain.MapRange(lo, hi);
  EXPECT_EQ(lo, -kInf);
  EXPECT_EQ(hi, 1);
}

TEST(ChartAxisTransformations, NaNStopsAtTheForwardWalkOnly) {
  TChartAxisTransformations chain;
  TCallCounter counter;
  auto *user = new TUserDefinedAxisTransform;
  user->SetOnAxisToGraph(TTransformEvent(&counter, &TCallCounter::Forward));
  user->SetOnGraphToAxis(TTransformEvent(&counter, &TCallCounter::Backward));
  user->SetTransformations(&chain);

  // The forward walk returns NaN before it asks a transform, hence no call; the backward walk does
  // ask, and so gives 7.
  EXPECT_TRUE(std::isnan(chain.AxisToGraph(kNaN)));
  EXPECT_EQ(counter.FForward, 0);
  EXPECT_EQ(chain.GraphToAxis(kNaN), 7);
  EXPECT_EQ(counter.FBackward, 1);
  // MapRange hands a NaN bound to the transform like any finite one.
  double lo = kNaN, hi = 1;
  chain.MapRange(lo, hi);
  EXPECT_EQ(lo, 7);
  // One call for each of the two bounds, the NaN one included.
  EXPECT_EQ(counter.FForward, 2);
}

TEST(ChartAxisTransformations, DisabledTransformsAreSkippedByAllFiveOperations) {
  TChartAxisTransformations chain;
  auto *linear = new TLinearAxisTransform;
  linear->SetScale(2);
  auto *autoScale = new TAutoScaleAxisTransform;
  linear->SetTransformations(&chain);
  autoScale->SetTransformations(&chain);
  linear->SetEnabled(false);
  autoScale->SetEnabled(false);

  EXPECT_EQ(chain.AxisToGraph(3), 3);
  EXPECT_EQ(chain.GraphToAxis(3), 3);
  double lo = 1, hi = 5;
  chain.MapRange(lo, hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 5);
  chain.BindChart(FakeChart(0));
  // Binding while disabled was skipped, so no data item was made for the auto scale.
  EXPECT_EQ(DrawData().Find(FakeChart(0), autoScale), nullptr);

  // Collect a range while enabled; a ResetRange while disabled must leave it alone.
  autoScale->SetEnabled(true);
  // The earlier BindChart did not reach the disabled transform, so it has to be repeated before a
  // range can be collected for this chart.
  chain.BindChart(FakeChart(0));
  chain.ResetRange();
  // lo and hi are still 1 and 5 from above, and the linear transform is still disabled, so the
  // auto scale collects exactly these bounds.
  chain.MapRange(lo, hi);
  autoScale->SetEnabled(false);
  chain.ResetRange();
  auto *data = static_cast<TAutoScaleTransformData *>(DrawData().Find(FakeChart(0), autoScale));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Min, 1);
  EXPECT_EQ(data->Max, 5);
}

TEST(ChartAxisTransformations, TransformsMoveBetweenChainsAtTheEnd) {
  TChartAxisTransformations first, second;
  TFakeAxis axis1(&first), axis2(&second);
  // Declared after the chains, so they are destroyed first and leave their lists. Otherwise a
  // chain would destroy objects that live on the stack.
  TLinearAxisTransform a, b, c;

  EXPECT_EQ(a.Index(), -1);
  a.SetTransformations(&first);
  b.SetTransformations(&first);
  c.SetTransformations(&second);
  EXPECT_EQ(Members(first), (std::vector<TAxisTransform *>{&a, &b}));
  EXPECT_EQ(b.Index(), 1);

  a.SetTransformations(&first); // the same chain: stays where it is
  EXPECT_EQ(Members(first), (std::vector<TAxisTransform *>{&a, &b}));

  // Joining another chain removes the transform from the old one and puts it behind the members
  // already there, here after c.
  a.SetTransformations(&second);
  EXPECT_EQ(Members(first), (std::vector<TAxisTransform *>{&b}));
  EXPECT_EQ(Members(second), (std::vector<TAxisTransform *>{&c, &a}));
  EXPECT_EQ(a.Transformations(), &second);

  b.SetTransformations(nullptr);
  EXPECT_TRUE(first.List().Empty());
  EXPECT_EQ(b.Index(), -1);

  // None of this is a change that axes hear about.
  EXPECT_TRUE(axis1.Senders().empty());
  EXPECT_TRUE(axis2.Senders().empty());
}

TEST(ChartAxisTransformations, IndexIsClampedIntoTheList) {
  struct Case {
    const char *name;
    int mover; // 0 = a, 1 = b, 2 = c
    int index;
    // The expected members from first to last, as positions in the array t below.
    std::vector<int> order;
  };
  // The index is where the transform ends up, after it was taken out: c to 1 gives a c b. With
  // three members -3 is clamped to 0 and 99 to 2.
  const Case cases[] = {
      {"far before the front", 2, -3, {2, 0, 1}}, {"far past the end", 0, 99, {1, 2, 0}},
      {"one step on", 0, 1, {1, 0, 2}},           {"one step back", 2, 1, {0, 2, 1}},
      {"its own place", 1, 1, {0, 1, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TChartAxisTransformations chain;
    TFakeAxis axis(&chain);
    // Stack objects again, so they must come after the chain and be gone before it.
    TLinearAxisTransform t[3];
    for (auto &each : t) each.SetTransformations(&chain);
    t[c.mover].SetIndex(c.index);
    std::vector<TAxisTransform *> expected;
    for (int i : c.order) expected.push_back(&t[i]);
    EXPECT_EQ(Members(chain), expected);
    EXPECT_TRUE(axis.Senders().empty());
  }

  // Outside a chain there is no list: nothing happens.
  TLinearAxisTransform loose;
  loose.SetIndex(2);
  EXPECT_EQ(loose.Index(), -1);
}

TEST(ChartAxisTransformations, DestroysTheTransformsStillInItsListLastFirst) {
  // First, so that it still exists when form goes at the end and destroys t4, which writes here
  // too.
  std::vector<std::string> log;
  TComponent form;
  // The chain belongs to form but is deleted by hand below; the component count at the end shows
  // that it has also left its owner.
  auto *chain = new TChartAxisTransformations(&form);
  auto *t1 = new TTracedTransform("t1", log, &form);
  auto *t2 = new TTracedTransform("t2", log, &form);
  auto *t3 = new TTracedTransform("t3", log); // nobody's component
  auto *t4 = new TTracedTransform("t4", log, &form);
  for (TAxisTransform *t : {t1, t2, t3, t4}) t->SetTransformations(chain);
  t1->SetIndex(2);                 // t2 t3 t1 t4
  t4->SetTransformations(nullptr); // t2 t3 t1

  delete chain;
  // The list was t2 t3 t1, so last to first is t1 t3 t2. This is neither the order of creation nor
  // its reverse, so the list alone can explain it.
  EXPECT_EQ(log, (std::vector<std::string>{"t1", "t3", "t2"}));
  // The owner no longer holds what the chain destroyed; what had left the chain lives on.
  ASSERT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components(0), t4);
  EXPECT_EQ(t4->Transformations(), nullptr);
}

TEST(ChartAxisTransformations, AnOwnerMayDestroyTheTransformsFirst) {
  TChartAxisTransformations chain;
  TFakeAxis axis(&chain);
  {
    // form ends before the chain and destroys its transforms while they are still members; each
    // has to leave the list, or the chain would destroy it again.
    TComponent form;
    for (int i = 0; i < 3; ++i) (new TLinearAxisTransform(&form))->SetTransformations(&chain);
    // Taking the middle one shows that a member can leave from inside the list and the rest stays.
    delete form.Components(1);
    EXPECT_EQ(chain.List().Count(), 2);
  }
  EXPECT_TRUE(chain.List().Empty());
  EXPECT_TRUE(axis.Senders().empty());
}

TEST(ChartAxisTransformations, DestroyedChainLeavesItsAxesOnTheIdentityChain) {
  auto *chain = new TChartAxisTransformations;
  (new TLinearAxisTransform)->SetTransformations(chain);
  // Just this linear transform is in the list, so the cast is valid. Scale 3 makes the chain
  // differ from the identity: 2 gives 6 before and 2 after it is destroyed.
  static_cast<TLinearAxisTransform *>(chain->List()[0])->SetScale(3);
  TFakeAxis axis1(chain), axis2(chain);
  EXPECT_EQ(axis1.EffectiveChain().AxisToGraph(2), 6);

  delete chain;
  for (TFakeAxis *axis : {&axis1, &axis2}) {
    EXPECT_EQ(axis->Transformations(), nullptr);
    EXPECT_FALSE(axis->IsSubscribed());
    EXPECT_TRUE(axis->Senders().empty()); // cleared, not notified
    // The address is compared too: the axis has to use the one shared chain and not some other
    // empty one.
    EXPECT_EQ(&axis->EffectiveChain(), &IdentityTransformations());
    EXPECT_EQ(axis->EffectiveChain().AxisToGraph(2), 2);
  }
  // The listener can be used again.
  TChartAxisTransformations other;
  axis1.SetTransformations(&other);
  EXPECT_TRUE(axis1.IsSubscribed());
}

// Every accepted change broadcasts once, with the transform as sender; equal and refused values
// broadcast nothing.
struct SetterCase {
  const char *name;
  // Creates a new transform at each call, since a case runs once inside a chain and once outside
  // and both need default values.
  std::function<TAxisTransform *()> make;
  std::function<void(TAxisTransform &)> change;
  // How many notifications an axis on the chain gets from the whole change, which may call a
  // setter twice.
  int broadcasts;
};

template <class T> std::function<TAxisTransform *()> Make() {
  return [] { return new T; };
}
// Wraps a change written for a concrete class so that the table can hold it. The cast is not
// checked at run time, so T must be the class that make creates or one of its bases.
template <class T> std::function<void(TAxisTransform &)> Do(std::function<void(T &)> AChange) {
  return [AChange](TAxisTransform &ATransform) { AChange(static_cast<T &>(ATransform)); };
}

struct THandlers {
  void Twice(double AX, double &AT) { AT = 2 * AX; }
  void Half(double AX, double &AT) { AT = AX / 2; }
};
// Two objects of the same class, to show that the object of a handler counts in the comparison as
// well as its code.
THandlers gHandlers, gOtherHandlers;

// The cases with equal values rest on the defaults: enabled, Offset 0, Scale 1, MinValue 0 and
// MaxValue 1. A new default has to be followed here.
const SetterCase kSetterCases[] = {
    {"Enabled off", Make<TLinearAxisTransform>(),
     Do<TAxisTransform>([](auto &t) { t.SetEnabled(false); }), 1},
    {"Enabled on again", Make<TLinearAxisTransform>(),
     Do<TAxisTransform>([](auto &t) { t.SetEnabled(true); }), 0},
    {"Enabled off twice", Make<TLogarithmAxisTransform>(), Do<TAxisTransform>([](auto &t) {
       t.SetEnabled(false);
       t.SetEnabled(false);
     }),
     1},
    {"Offset new", Make<TLinearAxisTransform>(),
     Do<TLinearAxisTransform>([](auto &t) { t.SetOffset(5); }), 1},
    {"Offset equal", Make<TLinearAxisTransform>(),
     Do<TLinearAxisTransform>([](auto &t) { t.SetOffset(0); }), 0},
    {"Offset NaN is never equal", Make<TLinearAxisTransform>(),
     Do<TLinearAxisTransform>([](auto &t) {
       // NaN compares unequal even to itself, so the second call with the same value is taken as a
       // change too.
       t.SetOffset(kNaN);
       t.SetOffset(kNaN);
     }),
     2},
    {"Scale new", Make<TLinearAxisTransform>(),
     Do<TLinearAxisTransform>([](auto &t) { t.SetScale(2); }), 1},
    {"Scale equal", Make<TLinearAxisTransform>(),
     Do<TLinearAxisTransform>([](auto &t) { t.SetScale(1); }), 0},
    {"Scale 0 becomes 1, still a change", Make<TLinearAxisTransform>(),
     Do<TLinearAxisTransform>([](auto &t) { t.SetScale(0); }), 1},
    {"Base new", Make<TLogarithmAxisTransform>(),
     Do<TLogarithmAxisTransform>([](auto &t) { t.SetBase(10); }), 1},
    {"Base equal", Make<TLogarithmAxisTransform>(),
     Do<TLogarithmAxisTransform>([](auto &t) { t.SetBase(t.Base()); }), 0},
    {"Base refused", Make<TLogarithmAxisTransform>(),
     Do<TLogarithmAxisTransform>([](auto &t) { EXPECT_THROW(t.SetBase(1), Exception); }), 0},
    {"MinValue new", Make<TAutoScaleAxisTransform>(),
     Do<TAutoScaleAxisTransform>([](auto &t) { t.SetMinValue(-1); }), 1},
    {"MinValue equal", Make<TAutoScaleAxisTransform>(),
     Do<TAutoScaleAxisTransform>([](auto &t) { t.SetMinValue(0); }), 0},
    {"MinValue NaN twice", Make<TAutoScaleAxisTransform>(),
     Do<TAutoScaleAxisTransform>([](auto &t) {
       t.SetMinValue(kNaN);
       t.SetMinValue(kNaN);
     }),
     2},
    {"MaxValue new", Make<TAutoScaleAxisTransform>(),
     Do<TAutoScaleAxisTransform>([](auto &t) { t.SetMaxValue(10); }), 1},
    {"MaxValue equal", Make<TAutoScaleAxisTransform>(),
     Do<TAutoScaleAxisTransform>([](auto &t) { t.SetMaxValue(1); }), 0},
    {"MaxValue NaN twice", Make<TAutoScaleAxisTransform>(),
     Do<TAutoScaleAxisTransform>([](auto &t) {
       t.SetMaxValue(kNaN);
       t.SetMaxValue(kNaN);
     }),
     2},
    {"OnAxisToGraph set twice", Make<TUserDefinedAxisTransform>(),
     Do<TUserDefinedAxisTransform>([](auto &t) {
       t.SetOnAxisToGraph(TTransformEvent(&gHandlers, &THandlers::Twice));
       // Same object and same method, so this event equals the one just set and is not broadcast.
       t.SetOnAxisToGraph(TTransformEvent(&gHandlers, &THandlers::Twice));
     }),
     1},
    {"OnAxisToGraph: same code, other object", Make<TUserDefinedAxisTransform>(),
     Do<TUserDefinedAxisTransform>([](auto &t) {
       t.SetOnAxisToGraph(TTransformEvent(&gHandlers, &THandlers::Twice));
       t.SetOnAxisToGraph(TTransformEvent(&gOtherHandlers, &THandlers::Twice));
     }),
     2},
    {"OnGraphToAxis: same object, other code", Make<TUserDefinedAxisTransform>(),
     Do<TUserDefinedAxisTransform>([](auto &t) {
       t.SetOnGraphToAxis(TTransformEvent(&gHandlers, &THandlers::Twice));
       t.SetOnGraphToAxis(TTransformEvent(&gHandlers, &THandlers::Half));
     }),
     2},
    {"OnGraphToAxis cleared while empty", Make<TUserDefinedAxisTransform>(),
     Do<TUserDefinedAxisTransform>([](auto &t) { t.SetOnGraphToAxis({}); }), 0},
};

TEST(ChartAxisTransformations, SettersBroadcastOncePerAcceptedChange) {
  for (const SetterCase &c : kSetterCases) {
    SCOPED_TRACE(c.name);
    TChartAxisTransformations chain;
    TFakeAxis axis(&chain);
    TAxisTransform *t = c.make();
    t->SetTransformations(&chain);
    c.change(*t);
    // The expected vector repeats t as often as broadcasts are due, so the count and the sender
    // are checked together; for 0 it is empty.
    EXPECT_EQ(axis.Senders(), std::vector<TObject *>(c.broadcasts, t));

    // Outside a chain the same change has nobody to tell, and does not fail.
    std::unique_ptr<TAxisTransform> loose(c.make());
    // The change runs in full here as well, including the EXPECT_THROW of the refused base.
    c.change(*loose);
  }
}

TEST(ChartAxisTransformations, OnlySettersBroadcast) {
  TChartAxisTransformations chain;
  TFakeAxis axis(&chain);
  auto *a = new TLinearAxisTransform;
  auto *b = new TLogarithmAxisTransform;
  TLinearAxisTransform source;
  source.SetScale(4);
  a->SetTransformations(&chain);
  b->SetTransformations(&chain);
  b->SetIndex(0);
  // Assign takes over the Scale of 4 without a notification, although SetScale with the same value
  // would send one.
  a->Assign(&source);
  b->SetTransformations(nullptr);
  // b has left the chain, so the chain no longer destroys it and the test has to.
  delete b;
  chain.BindChart(FakeChart(0));
  chain.ResetRange();
  EXPECT_TRUE(axis.Senders().empty());
  // Shows that Assign did copy the value, so the silence above does not come from a call without
  // effect.
  EXPECT_EQ(a->Scale(), 4);
}

TEST(ChartAxisTransformations, AssigningFromANonTransformFails) {
  TLinearAxisTransform t;
  TChartAxisTransformations chain;
  try {
    t.Assign(&chain);
    // Reached when Assign does not throw; without it the missing error would pass unnoticed.
    FAIL() << "no error";
  } catch (const EAssignError &e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TChartAxisTransformations to a TLinearAxisTransform");
  }
  // A null source raises the same kind of error, although there is no class to name in a message.
  EXPECT_THROW(t.Assign(nullptr), EAssignError);
}

} // namespace
} // namespace velloran
