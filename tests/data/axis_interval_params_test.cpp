// tests/data/axis_interval_params_test.cpp
#include "chart/data/axis_interval_params.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chart/data/list_source.h"
#include "chart/data/listener.h"
#include "platform/exception.h"

namespace velloran {
namespace {

struct TCounter {
  int calls = 0;
  void Handle(TObject *) { ++calls; }
};

// A list source whose notifications are counted.
struct ListenedSource {
  // The order of the members matters: the listener is built from the counter's address, so the
  // counter has to exist first. The destructor's body unsubscribes the listener while the source
  // and the listener are both still alive.
  TListChartSource source;
  TCounter counter;
  TListener listener{TNotifyHandler(&counter, &TCounter::Handle)};

  ListenedSource() { source.Broadcaster()->Subscribe(&listener); }
  ~ListenedSource() { source.Broadcaster()->Unsubscribe(&listener); }
};

TEST(ChartAxisIntervalParams, StartsWithTheDefaults) {
  TChartAxisIntervalParams params(nullptr);
  EXPECT_EQ(params.Count(), 5);
  EXPECT_EQ(params.MaxLength(), 50);
  EXPECT_EQ(params.MinLength(), 10);
  EXPECT_EQ(params.NiceSteps(), "0.2|0.5|1.0");
  EXPECT_TRUE(params.Options() ==
              (TAxisIntervalParamOptions{aipUseMaxLength, aipUseMinLength, aipUseNiceSteps}));
  EXPECT_EQ(params.Tolerance(), 0u);
  EXPECT_EQ(params.StepValues(), (std::vector<double>{0.2, 0.5, 1.0}));
  EXPECT_EQ(params.Owner(), nullptr);
}

// The owner is subscribed before params is built, so these calls come from the constructor itself.
// Tests that count later changes set the counter back to 0 first.
TEST(ChartAxisIntervalParams, EachDefaultReachesTheOwningSource) {
  ListenedSource owner;
  TChartAxisIntervalParams params(&owner.source);
  EXPECT_EQ(params.Owner(), &owner.source);
  EXPECT_EQ(owner.counter.calls, 4); // Count, MaxLength, MinLength, Options
}

struct SetterCase {
  const char *name;
  std::function<void(TChartAxisIntervalParams &)> set;
  int notifications;
};

// Setters come in pairs: writing the current value is silent, writing another notifies once. Zero
// and negative lengths count as ordinary changes. Nice steps are compared as text, so "0.2|0.5|1"
// notifies although it parses to the same three numbers as the default.
const SetterCase kSetterCases[] = {
    {"Count to its value", [](auto &p) { p.SetCount(5); }, 0},
    {"Count", [](auto &p) { p.SetCount(6); }, 1},
    {"MaxLength to its value", [](auto &p) { p.SetMaxLength(50); }, 0},
    {"MaxLength", [](auto &p) { p.SetMaxLength(0); }, 1},
    {"MinLength to its value", [](auto &p) { p.SetMinLength(10); }, 0},
    {"MinLength", [](auto &p) { p.SetMinLength(-1); }, 1},
    {"Options to their value",
     [](auto &p) { p.SetOptions(TChartAxisIntervalParams::DefaultOptions); }, 0},
    {"Options", [](auto &p) { p.SetOptions({}); }, 1},
    {"Tolerance to its value", [](auto &p) { p.SetTolerance(0); }, 0},
    {"Tolerance", [](auto &p) { p.SetTolerance(3); }, 1},
    {"NiceSteps to its text", [](auto &p) { p.SetNiceSteps("0.2|0.5|1.0"); }, 0},
    {"NiceSteps to the same steps in another text", [](auto &p) { p.SetNiceSteps("0.2|0.5|1"); },
     1},
    {"NiceSteps to an empty text", [](auto &p) { p.SetNiceSteps(""); }, 1},
};

TEST(ChartAxisIntervalParams, ChangesNotifyTheOwnerOnce) {
  for (const SetterCase &c : kSetterCases) {
    SCOPED_TRACE(c.name);
    ListenedSource owner;
    TChartAxisIntervalParams params(&owner.source);
    // Drops the four calls made by the constructor, leaving those of the setter alone.
    owner.counter.calls = 0;
    c.set(params);
    EXPECT_EQ(owner.counter.calls, c.notifications);
  }
}

TEST(ChartAxisIntervalParams, ChangedDropsTheOwnersCaches) {
  TListChartSource source;
  TChartAxisIntervalParams params(&source);
  source.Add(1, 2);
  // This read is needed to fill the cache with 1. Without it the later read would compute the
  // extent for the first time and give 7 even if SetCount had dropped nothing.
  EXPECT_EQ(source.DataExtent().B.X, 1);
  source.Item(0).X = 7; // a direct write: the caches do not know
  params.SetCount(9);
  EXPECT_EQ(source.DataExtent().B.X, 7);
}

// An owner that is not a chart source is accepted and simply not told: the setter still stores its
// value, and calling Changed directly does no harm.
TEST(ChartAxisIntervalParams, ChangesWithoutASourceOwnerGoNowhere) {
  TObject owner;
  TChartAxisIntervalParams params(&owner);
  params.SetCount(9);
  params.Changed();
  EXPECT_EQ(params.Count(), 9);
}

struct StepsCase {
  const char *text;
  std::vector<double> steps;
};

// Steps keep the order of the text, so "5|2" is not sorted, and signs are kept too. A piece that
// is empty or not a number becomes 0 instead of being skipped: "0.5||2" has three pieces and gives
// 0.5, 0, 2, while "|" has two empty ones and gives 0, 0.
const StepsCase kStepsCases[] = {
    {"", {0.2, 0.5, 1.0}},  {"1|2|5", {1, 2, 5}},  {"5|2", {5, 2}},
    {"1e1|2.5", {10, 2.5}}, {"abc|0.5", {0, 0.5}}, {"0.5||2", {0.5, 0, 2}},
    {"0.5|", {0.5, 0}},     {"|", {0, 0}},         {"-1", {-1}},
};

TEST(ChartAxisIntervalParams, ParsesNiceSteps) {
  for (const StepsCase &c : kStepsCases) {
    SCOPED_TRACE(c.text);
    TChartAxisIntervalParams params(nullptr);
    params.SetNiceSteps(c.text);
    // The text reads back exactly as it was set, even where some of its pieces were unreadable.
    EXPECT_EQ(params.NiceSteps(), c.text);
    EXPECT_EQ(params.StepValues(), c.steps);
  }
}

TEST(ChartAxisIntervalParams, AssignCopiesAllButToleranceAndStaysQuiet) {
  TChartAxisIntervalParams from(nullptr);
  from.SetCount(3);
  from.SetMaxLength(80);
  from.SetMinLength(4);
  from.SetNiceSteps("1|2|5");
  from.SetOptions({aipUseCount, aipGraphCoords});
  from.SetTolerance(7);

  ListenedSource owner;
  TChartAxisIntervalParams to(&owner.source);
  // Differs from both the default 0 and the 7 of the other object, so the final 2 proves that
  // Assign left the tolerance alone rather than copying or resetting it.
  to.SetTolerance(2);
  owner.counter.calls = 0;
  to.Assign(&from);

  EXPECT_EQ(owner.counter.calls, 0);
  EXPECT_EQ(to.Count(), 3);
  EXPECT_EQ(to.MaxLength(), 80);
  EXPECT_EQ(to.MinLength(), 4);
  EXPECT_EQ(to.NiceSteps(), "1|2|5");
  // The parsed steps have to follow the copied text; a stale list would still hold 0.2, 0.5, 1.0.
  EXPECT_EQ(to.StepValues(), (std::vector<double>{1, 2, 5}));
  EXPECT_TRUE(to.Options() == (TAxisIntervalParamOptions{aipUseCount, aipGraphCoords}));
  EXPECT_EQ(to.Tolerance(), 2u);
  // Assign copies settings, not the tie to a source: the target still reports to its own owner.
  EXPECT_EQ(to.Owner(), &owner.source);
}

TEST(ChartAxisIntervalParams, AssignFromAnotherKindFails) {
  TChartAxisIntervalParams params(nullptr);
  TListChartSource source;
  // Caught by hand because the message is checked as well: it names the class of the source first,
  // then that of the target.
  try {
    params.Assign(&source);
    FAIL();
  } catch (const EAssignError &e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TListChartSource to a TChartAxisIntervalParams");
  }
  // Null is refused with the same error type, and after both failures the settings are unchanged.
  EXPECT_THROW(params.Assign(nullptr), EAssignError);
  EXPECT_EQ(params.Count(), 5);
}

} // namespace
} // namespace velloran
