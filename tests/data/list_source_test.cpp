/*
 * Checks a list source's items, their order, its notifications and the answers it caches: extents,
 * total, order flag and Y extremes. The first tests use small cases with worked results; the later
 * ones make random edits and compare with a plain vector, with a second source taking the same
 * steps, or with a reference list of texts and colours. The caches are the shared state to watch:
 * a write through Item() does not reach a filled cache until it is dropped or rebuilt, so many
 * tests read an answer before the edit. The random seeds are constants, so a failing step can be
 * repeated.
 */
#include "chart/data/list_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "chart/data/chart_error.h"
#include "chart/data/chart_utils.h"
#include "chart/data/exact_sum.h"
#include "chart/data/list_source_strings.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/strings.h"
#include "support/test_random.h"

namespace velloran {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

// A list source with one subscribed listener that counts notifications, as a series has.
class ListSource : public ::testing::Test {
protected:
  void SetUp() override { FSource->Broadcaster()->Subscribe(&FListener); }

  void Changed(TObject *ASender) {
    ++FNotifications;
    FLastSender = ASender;
    // Read during the call, which is how the destruction test sees that the source is already
    // empty at its last notification. The cast needs the sender to be a TListChartSource, as
    // FSource is.
    FCountSeen = static_cast<TListChartSource *>(ASender)->Count();
  }

  // Y is ten times X, so {1, 2, 3} gives Y 10, 20 and 30, and a NaN X gives a NaN Y as well.
  void AddXs(std::initializer_list<double> AXs) {
    for (double x : AXs) FSource->Add(x, x * 10);
  }
  std::vector<double> Xs() const {
    std::vector<double> result;
    for (const TChartDataItem &item : std::as_const(*FSource)) result.push_back(item.X);
    return result;
  }
  int Take() { return std::exchange(FNotifications, 0); }

  // Held by pointer so that a test can destroy the source while the fixture and its listener live
  // on.
  std::unique_ptr<TListChartSource> FSource = std::make_unique<TListChartSource>();
  // The listener is given the address of this field, and the field is null once the source has
  // gone. It is initialised from FSource and so has to be declared after it.
  TCustomChartSource *FTarget = FSource.get();
  TListener FListener{&FTarget, TNotifyHandler(this, &ListSource::Changed)};
  int FNotifications = 0;
  int FCountSeen = -1;
  TObject *FLastSender = nullptr;
};

TEST_F(ListSource, StartsEmpty) {
  EXPECT_EQ(FSource->Count(), 0);
  EXPECT_EQ(FSource->DataExtent(), EmptyExtent);
  EXPECT_EQ(FSource->SumOfY(), 0);
  // A count of 1 stands for the item's own X or Y. Further values lie in XList and YList, which
  // hold one fewer than the count.
  EXPECT_EQ(FSource->XCount(), 1u);
  EXPECT_EQ(FSource->YCount(), 1u);
  EXPECT_FALSE(FSource->Sorted());
}

TEST_F(ListSource, AddUpdatesExtentAndTotalAndNotifiesOnce) {
  EXPECT_EQ(FSource->Add(1, 2), 0);
  EXPECT_EQ(Take(), 1);
  EXPECT_EQ(FLastSender, FSource.get());
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{1, 2}, {1, 2}}));
  EXPECT_EQ(FSource->SumOfY(), 2);
  const TChartDataItem &item = FSource->Item(0);
  EXPECT_EQ(item.Color(), ChartColorNone);
  EXPECT_EQ(item.Text(), "");
  EXPECT_TRUE(item.XList().empty());
  EXPECT_TRUE(item.YList().empty());

  FSource->Add(-3, NaN, "a", 0x0000FF);
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{-3, 2}, {1, 2}})); // NaN Y widens nothing
  // The NaN is left out of the sum; adding it would have turned the total into NaN.
  EXPECT_EQ(FSource->SumOfY(), 2);
  EXPECT_EQ(FSource->Item(1).Text(), "a");
  EXPECT_EQ(FSource->Item(1).Color(), 0x0000FF);
}

TEST_F(ListSource, AddKeepsArrivalOrderUnlessSorted) {
  std::vector<int32_t> positions;
  for (double x : {3.0, 1.0, 2.0}) positions.push_back(FSource->Add(x, 0));
  EXPECT_EQ(positions, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(Xs(), (std::vector<double>{3, 1, 2}));

  TListChartSource sorted;
  sorted.SetSorted(true);
  positions.clear();
  for (double x : {3.0, 1.0, 2.0}) positions.push_back(sorted.Add(x, 0));
  // 3 is placed at 0, then 1 in front of it at 0, then 2 between them at 1. Add returns the place
  // at that moment, and a later Add can shift it: the 3 ends up at 2.
  EXPECT_EQ(positions, (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(sorted.Item(0).X, 1);
  EXPECT_EQ(sorted.Item(2).X, 3);
}

TEST_F(ListSource, SortedAddPutsEqualXAfterTheOthersAndStopsAtNaN) {
  FSource->SetSorted(true);
  FSource->Add(5, 0, "first");
  FSource->Add(7, 0);
  EXPECT_EQ(FSource->Add(5, 0, "second"), 1);
  EXPECT_EQ(FSource->Item(0).Text(), "first");

  FSource->Add(NaN, 0); // a NaN goes to the end and stops later searches
  // The items are 5, 5, 7, NaN. Stepping back from the end stops at once because NaN > 1 is false,
  // so the 1 lands at 4, behind the NaN, and the X values are no longer ascending. The model's Add
  // further down follows the same rule.
  EXPECT_EQ(FSource->Add(1, 0), 4);
  EXPECT_EQ(FSource->Add(NaN, 0), 5);
}

TEST_F(ListSource, UpdateBracketNotifiesOnceAndRescansAfterwards) {
  FSource->Add(1, 1);
  Take();
  FSource->BeginUpdate();
  for (int i = 0; i < 1000; ++i) FSource->Add(i, i);
  EXPECT_TRUE(FSource->IsUpdating());
  EXPECT_EQ(Take(), 0);
  FSource->EndUpdate();
  EXPECT_EQ(Take(), 1);

  // A direct write shows up only when the caches are rebuilt: the EndUpdate dropped them.
  FSource->Item(0).X = -50;
  FSource->Item(0).Y = 10000;
  EXPECT_EQ(FSource->DataExtent().A.X, -50);
  // Item 0 is the (1, 1) added before the bracket, now with Y 10000. The thousand others have Y 0
  // to 999, which makes 499500, so the total is 509500.
  EXPECT_EQ(FSource->SumOfY(), 10000 + 999 * 1000 / 2);
}

TEST_F(ListSource, UnmatchedEndUpdateStillNotifies) {
  // The nesting count goes to -1 here and back to 0 with the next BeginUpdate, so the Add after
  // that notifies directly. One more BeginUpdate makes it 1, and the last Add is held back.
  FSource->EndUpdate();
  EXPECT_EQ(Take(), 1);
  FSource->BeginUpdate(); // back at 0: not updating
  EXPECT_FALSE(FSource->IsUpdating());
  FSource->Add(1, 1);
  EXPECT_EQ(Take(), 1);
  FSource->BeginUpdate();
  FSource->Add(2, 2);
  EXPECT_EQ(Take(), 0);
}

TEST_F(ListSource, DeleteKeepsTheExtentOnlyForAnInteriorItem) {
  AddXs({1, 2, 3}); // Y 10, 20, 30
  // Fills the cached extent, so that the deletes have one to keep or to drop.
  FSource->DataExtent();
  FSource->Item(2).X = 100; // unseen while the cache stays valid
  FSource->Delete(1);
  // The deleted (2, 20) lay strictly inside 1 .. 3 and 10 .. 30, so it held no bound and the
  // cached extent stays. That is why the X of 100 written above does not show yet.
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{1, 10}, {3, 30}}));
  EXPECT_EQ(FSource->SumOfY(), 40);

  FSource->Delete(1); // held the maximum: rebuilt
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{1, 10}, {1, 10}}));
  EXPECT_EQ(FSource->SumOfY(), 10);
  Take();
  // One item is left, so index 1 is past the end. The error must leave the count alone and send no
  // notification.
  EXPECT_THROW(FSource->Delete(1), EListError);
  EXPECT_EQ(FSource->Count(), 1);
  EXPECT_EQ(Take(), 0);
}

TEST_F(ListSource, ClearEmptiesAndNotifies) {
  AddXs({1, 2});
  Take();
  FSource->Clear();
  EXPECT_EQ(Take(), 1);
  EXPECT_EQ(FSource->Count(), 0);
  EXPECT_EQ(FSource->DataExtent(), EmptyExtent);
  EXPECT_EQ(FSource->SumOfY(), 0);
  FSource->Add(4, 5);
  // If bounds had survived the Clear, X would still begin at 1.
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{4, 5}, {4, 5}}));
}

TEST_F(ListSource, ItemOutsideTheListRaises) {
  AddXs({1});
  EXPECT_THROW(FSource->Item(1), EListError);
  EXPECT_THROW(FSource->Item(-1), EListError);
  EXPECT_THROW(FSource->SetXValue(1, 0), EListError);
  EXPECT_THROW(FSource->SetYValue(-1, 0), EListError);
  // The index is checked even when there are no values to copy.
  EXPECT_THROW(FSource->SetYList(1, {}), EListError);
}

TEST_F(ListSource, SetXValueAdjustsTheBoundItHeld) {
  AddXs({1, 3, 5});
  FSource->DataExtent();
  Take();
  // Each step works on the result of the one before: X goes from 1 3 5 to 1 4 5, 1 4 0, 9 4 0 and
  // 9 4 2. When the item that held a bound moves inwards, the bound has to be looked for among the
  // others.
  struct {
    int32_t index;
    double x;
    double min, max;
  } const steps[] = {
      {1, 4, 1, 5}, // interior to interior
      {2, 0, 0, 4}, // the maximum moves below the minimum
      {0, 9, 0, 9}, // the old minimum was not the bound any more
      {2, 2, 2, 9}, // the minimum moves inwards
  };
  for (const auto &s : steps) {
    SCOPED_TRACE(s.x);
    FSource->SetXValue(s.index, s.x);
    EXPECT_EQ(FSource->DataExtent().A.X, s.min);
    EXPECT_EQ(FSource->DataExtent().B.X, s.max);
  }
  EXPECT_EQ(Take(), 4);
  FSource->SetXValue(0, 9); // the same bits
  EXPECT_EQ(Take(), 0);
  FSource->SetXValue(0, NaN); // an unsorted source takes NaN
  // The 9 was the maximum; as NaN it no longer counts, which leaves 4 and 2.
  EXPECT_EQ(FSource->DataExtent().B.X, 4);
}

TEST_F(ListSource, SetXValueOnAnEmptyExtentSetsBothBounds) {
  FSource->Add(NaN, 1);
  FSource->Add(NaN, 2);
  // Both X are NaN, so the X bounds are still those of an empty extent. The first number has to
  // become minimum and maximum at once.
  FSource->SetXValue(0, 4);
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{4, 1}, {4, 2}}));
}

TEST_F(ListSource, SetXValueMovesTheItemInASortedSource) {
  FSource->SetSorted(true);
  AddXs({1, 2, 3, 4});
  // 3.5 passes 2 and 3 and stops before 4, so the item moves from 0 to 2 and its new index is
  // returned. The items it passed move one place to the front, so an index kept from before the
  // call may name another item.
  EXPECT_EQ(FSource->SetXValue(0, 3.5), 2);
  EXPECT_EQ(Xs(), (std::vector<double>{2, 3, 3.5, 4}));
  EXPECT_EQ(FSource->SetXValue(3, 0), 0);
  EXPECT_EQ(Xs(), (std::vector<double>{0, 2, 3, 3.5}));
  EXPECT_EQ(FSource->SetXValue(1, 2.5), 1); // stays
  Take();
  // Caught by hand because the message is checked as well as the type.
  try {
    FSource->SetXValue(1, NaN);
    FAIL() << "no error";
  } catch (const EChartError &e) {
    EXPECT_EQ(e.Message(), "X = NaN in a sorted source");
  }
  EXPECT_TRUE(std::isnan(FSource->Item(1).X)); // stored, not moved, not notified
  EXPECT_EQ(Take(), 0);
}

TEST_F(ListSource, SetYValueKeepsTotalAndExtent) {
  AddXs({1, 2, 3}); // Y 10, 20, 30
  FSource->DataExtent();
  FSource->SumOfY();
  Take();
  // The 30 was the maximum: the total becomes 10 + 20 + 5 = 35, the upper bound falls back to 20
  // and 5 is the new lower one.
  FSource->SetYValue(2, 5);
  EXPECT_EQ(FSource->SumOfY(), 35);
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{1, 5}, {3, 20}}));
  // NaN takes the 10 out of the total and adds nothing, which leaves 25. When 7 replaces the NaN
  // there is nothing to take out, so the total is 32; subtracting the NaN would have spoiled it.
  FSource->SetYValue(0, NaN);
  EXPECT_EQ(FSource->SumOfY(), 25);
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{1, 5}, {3, 20}}));
  FSource->SetYValue(0, 7);
  EXPECT_EQ(FSource->SumOfY(), 32);
  EXPECT_EQ(Take(), 3);
  EXPECT_EQ(FSource->Item(0).X, 1); // never reordered
}

TEST_F(ListSource, CountsResizeTheListsSilently) {
  AddXs({1});
  Take();
  FSource->SetYCount(3);
  FSource->SetXCount(2);
  EXPECT_EQ(FSource->Item(0).YList(), (std::vector<double>{0, 0}));
  EXPECT_EQ(FSource->Item(0).XList(), (std::vector<double>{0}));
  FSource->Add(2, 2);
  EXPECT_EQ(FSource->Item(1).YList().size(), 2u);
  Take();
  FSource->SetYList(0, {7, 8, 9}); // only the values both lists have
  EXPECT_EQ(FSource->Item(0).YList(), (std::vector<double>{7, 8}));
  // A shorter list overwrites the front and leaves the rest: 1 replaces the 7 and the 8 stays.
  FSource->SetYList(0, {1});
  EXPECT_EQ(FSource->Item(0).YList(), (std::vector<double>{1, 8}));
  // 0 empties the list just as 1 does. The count is unsigned, so one less than 0 would wrap around
  // to a huge length.
  FSource->SetYCount(0);
  EXPECT_TRUE(FSource->Item(0).YList().empty());
  EXPECT_EQ(Take(), 0);
}

TEST_F(ListSource, SortedPropertySortsOnceAndNotifiesOnce) {
  AddXs({3, NaN, 1, 2});
  Take();
  FSource->SetSorted(true);
  EXPECT_EQ(Take(), 1);
  const std::vector<double> xs = Xs();
  // The three numbers are compared apart from the NaN, since a vector holding NaN is unequal even
  // to its own copy.
  EXPECT_EQ(std::vector<double>(xs.begin(), xs.begin() + 3), (std::vector<double>{1, 2, 3}));
  EXPECT_TRUE(std::isnan(xs[3])); // NaN goes last
  FSource->SetSorted(true);
  EXPECT_EQ(Take(), 0);

  FSource->SetSorted(false);
  EXPECT_EQ(Take(), 0);
  FSource->Add(0, 0);
  EXPECT_EQ(Xs().back(), 0); // appended again
}

TEST_F(ListSource, SortBreaksTiesByXList) {
  FSource->SetXCount(3);
  // The three items share X 1 and a first XList value of 5, so the second XList value decides. Y
  // repeats that value, which lets the order be read from the Y values.
  for (double second : {2.0, 1.0, 3.0}) {
    const int32_t i = FSource->Add(1, second);
    FSource->Item(i).SetXList({5, second});
  }
  FSource->Add(0, 0);
  FSource->Sort();
  std::vector<double> ys;
  for (const TChartDataItem &item : std::as_const(*FSource)) ys.push_back(item.Y);
  EXPECT_EQ(ys, (std::vector<double>{0, 1, 2, 3}));
}

// lb and ub are the expected first and last index; lb above ub stands for an empty range.
struct VisibleRangeCase {
  const char *name;
  double min, max;
  int32_t lb, ub;
};

TEST_F(ListSource, VisibleIndexRangeBisectsASortedSource) {
  FSource->SetSorted(true);
  AddXs({1, 2, 3});
  // The X are 1, 2, 3 at indices 0 to 2. For 2.2 to 2.8 the first X not below 2.2 is at 2 and the
  // last not above 2.8 is at 1, so the range is empty. Bounds given the wrong way round are
  // swapped.
  const VisibleRangeCase cases[] = {
      {"inside", 1.5, 2.5, 1, 1}, {"reversed bounds", 2.5, 1.5, 1, 1},
      {"above all", 4, 9, 3, 2},  {"below all", -5, 0, 0, -1},
      {"exact ends", 1, 3, 0, 2}, {"everything", -Inf, Inf, 0, 2},
      {"one point", 2, 2, 1, 1},  {"between points", 2.2, 2.8, 2, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // -7 is no possible answer, so an output left unwritten shows up.
    int32_t lb = -7, ub = -7;
    FSource->VisibleIndexRange(c.min, c.max, lb, ub);
    EXPECT_EQ(lb, c.lb);
    EXPECT_EQ(ub, c.ub);
  }
  FSource->Add(NaN, 0); // counts as larger than any bound
  int32_t lb, ub;
  FSource->VisibleIndexRange(0, 10, lb, ub);
  EXPECT_EQ(lb, 0);
  EXPECT_EQ(ub, 2);
}

TEST_F(ListSource, VisibleIndexRangeScansAnUnsortedSourceSkippingNaN) {
  // Each end is searched on its own: the first X >= min from the front, the last X <= max from
  // the back.
  AddXs({NaN, 5, 1, 3, NaN});
  // From 0 to 2 the answer is 1 .. 2, which takes in the 5 at index 1: in an unsorted source the
  // range may hold items outside the bounds. From 6 to 9 no X is large enough, so lb runs on to
  // the count, 5, while ub stops at the 3 at index 3.
  const VisibleRangeCase cases[] = {
      {"all", 0, 10, 1, 3},    {"reversed", 10, 0, 1, 3}, {"from 2", 2, 10, 1, 3},
      {"up to 2", 0, 2, 1, 2}, {"none", 6, 9, 5, 3},      {"below", -2, -1, 1, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    int32_t lb = -7, ub = -7;
    FSource->VisibleIndexRange(c.min, c.max, lb, ub);
    EXPECT_EQ(lb, c.lb);
    EXPECT_EQ(ub, c.ub);
  }
}

// An unsorted source answers with the scans even where its X happen to be in order and it
// takes a quicker road: NaN bounds, which match no X, included.
TEST(ListChartSource, VisibleIndexRangeOfAnUnsortedSourceIsThatOfTheScans) {
  // The plain scans used as reference. The swap does not happen when a bound is NaN, because the
  // comparison is then false. The tests in the loops are negated so that a NaN item or bound
  // counts as no match and the scan goes on to the end.
  const auto scans = [](const std::vector<double> &AXs, double AMin, double AMax, int32_t &ALB,
                        int32_t &AUB) {
    if (AMin > AMax) std::swap(AMin, AMax);
    const auto n = static_cast<int32_t>(AXs.size());
    ALB = 0;
    while (ALB < n && !(AXs[static_cast<size_t>(ALB)] >= AMin)) ++ALB;
    AUB = n - 1;
    while (AUB >= 0 && !(AXs[static_cast<size_t>(AUB)] <= AMax)) --AUB;
  };
  const std::vector<double> xLists[] = {
      {1, 2, 3}, {1, 3, 2},   {1, 2, 2, 3}, {-Inf, 0, Inf}, {-0.0, 0.0},
      {},        {1, NaN, 3}, {NaN, 1, 2},  {1, 2, NaN},
  };
  // Eight bounds give 64 pairs for each list, with equal and reversed ones and NaN on either side.
  const double bounds[] = {NaN, -Inf, -0.0, 1, 1.5, 2, 3, Inf};
  for (const std::vector<double> &xs : xLists) {
    TListChartSource source;
    for (double x : xs) source.Add(x, 0);
    for (double min : bounds)
      for (double max : bounds) {
        SCOPED_TRACE(testing::PrintToString(xs) + " from " + std::to_string(min) + " to " +
                     std::to_string(max));
        int32_t lb = -7, ub = -7, scannedLB = -7, scannedUB = -7;
        source.VisibleIndexRange(min, max, lb, ub);
        scans(xs, min, max, scannedLB, scannedUB);
        EXPECT_EQ(lb, scannedLB);
        EXPECT_EQ(ub, scannedUB);
      }
  }
  // A sorted source bisects, and there a NaN bound counts as larger than every X.
  const struct {
    bool sorted;
    std::vector<double> xs;
    int32_t lb, ub;
  } cases[] = {
      {false, {1, 2, 3}, 1, -1},
      {false, {1, 3, 2}, 1, -1},
      {true, {1, 2, 3}, 1, 2},
  };
  for (const auto &c : cases) {
    TListChartSource source;
    source.SetSorted(c.sorted);
    for (double x : c.xs) source.Add(x, 0);
    int32_t lb = -7, ub = -7;
    // From 2 to NaN the first X that reaches 2 is at index 1 in each list. No X is <= NaN, so the
    // scan from the back runs down to -1, while the sorted source takes NaN as above everything
    // and ends at 2.
    source.VisibleIndexRange(2, NaN, lb, ub);
    EXPECT_EQ(lb, c.lb) << testing::PrintToString(c.xs) << (c.sorted ? " sorted" : "");
    EXPECT_EQ(ub, c.ub) << testing::PrintToString(c.xs) << (c.sorted ? " sorted" : "");
  }
}

TEST_F(ListSource, VisibleIndexRangeOfAnEmptySourceIsEmpty) {
  for (bool sorted : {false, true}) {
    FSource->SetSorted(sorted);
    int32_t lb, ub;
    FSource->VisibleIndexRange(0, 1, lb, ub);
    EXPECT_EQ(lb, 0);
    EXPECT_EQ(ub, -1);
  }
}

// The expected texts are written with a point, while formatting uses the separator of
// DefaultFormatSettings. Each point in the text is replaced, so pass texts whose points are
// decimal ones.
std::string Localised(std::string AText) {
  for (char &c : AText)
    if (c == '.') c = DefaultFormatSettings().DecimalSeparator;
  return AText;
}

TEST_F(ListSource, FormatMarkTextPassesTheFiveArguments) {
  // The arguments are, by index: 0 the value, 1 its percentage of the total, 2 the text, 3 the
  // total and 4 the X.
  EXPECT_EQ(FSource->FormatMarkText("%0:.9g", 0, 1.0 / 3, ""), Localised("0.333333333"));
  // There are no items yet, so the total is 0; the percentage then comes out as 0 and not as a
  // division by zero.
  EXPECT_EQ(FSource->FormatMarkText("%1:.2f%%", 0, 1, ""), Localised("0.00%")); // total 0
  FSource->Add(0, 1);
  FSource->Add(0, 3);
  // The Y values 1 and 3 add up to 4, and 1 is 25 percent of that.
  EXPECT_EQ(FSource->FormatMarkText("%2:s %1:.2f%% of %3:g, x=%4:g", 7, 1, "a"),
            Localised("a 25.00% of 4, x=7"));
  EXPECT_THROW(FSource->FormatMarkText("%0:s", 0, 1, ""), EConvertError);
}

TEST(ChartSource, ValidateFormatNeedsNoSource) {
  // Passes by not raising. Below, argument 2 is a text and takes no number format, 5 lies past the
  // last argument, 4, and a lone percent sign is incomplete.
  TCustomChartSource::ValidateFormat("%0:.9g %1:.2f %2:s %3:g %4:e");
  EXPECT_THROW(TCustomChartSource::ValidateFormat("%2:f"), EConvertError);
  EXPECT_THROW(TCustomChartSource::ValidateFormat("%5:g"), EConvertError);
  EXPECT_THROW(TCustomChartSource::ValidateFormat("%"), EConvertError);
}

TEST_F(ListSource, StackedAndAllYExtents) {
  FSource->SetXCount(2);
  FSource->SetYCount(3);
  FSource->Add(1, 1);
  FSource->Item(0).SetYList({2, -10});
  FSource->Item(0).SetXList({-4});
  FSource->Add(2, NaN);
  FSource->Item(1).SetYList({NaN, 5});
  // Running sums: 1+2=3, 3-10=-7; 0+0=0, 0+5=5.
  EXPECT_EQ(FSource->StackedExtent(), (TDoubleRect{{1, -7}, {2, 5}}));
  // Here the values count one by one and not as running sums, so Y spans -10 to 5. The further X
  // of -4 counts too, which it does not in the stacked extent.
  EXPECT_EQ(FSource->AllYExtent(), (TDoubleRect{{-4, -10}, {2, 5}}));
  // With one Y per item there is nothing to stack, so the stacked extent is the data extent.
  FSource->SetYCount(1);
  EXPECT_EQ(FSource->StackedExtent(), FSource->DataExtent());
}

// The infinities stay in the data extent; the finite extent is what a series' bounds need, and
// it must follow every change once it is kept apart.
TEST(ListChartSource, FiniteExtentLeavesOutInfinitiesAndFollowsChanges) {
  const struct {
    const char *name;
    std::vector<TDoublePoint> items;
    // Runs after the finite extent has been read once, so an edit that forgets to carry that
    // extent along is caught.
    std::function<void(TListChartSource &)> change;
    // Written as {{smallest X, smallest Y}, {largest X, largest Y}}. A direction without a finite
    // value keeps the empty bounds, Inf below and -Inf above, as the case with only infinities
    // shows.
    TDoubleRect extent, finite;
  } cases[] = {
      {"an infinity between finite values",
       {{0, 5}, {1, Inf}, {2, 0}},
       [](auto &) {},
       {{0, 0}, {2, Inf}},
       {{0, 0}, {2, 5}}},
      {"both infinities",
       {{0, 5}, {1, Inf}, {2, -Inf}, {3, 1}},
       [](auto &) {},
       {{0, -Inf}, {3, Inf}},
       {{0, 1}, {3, 5}}},
      {"infinite X",
       {{-Inf, 1}, {2, 3}, {Inf, 4}},
       [](auto &) {},
       {{-Inf, 1}, {Inf, 4}},
       {{2, 1}, {2, 4}}},
      {"only infinities: empty in Y",
       {{1, Inf}, {2, -Inf}, {3, NaN}},
       [](auto &) {},
       {{1, -Inf}, {3, Inf}},
       {{1, Inf}, {3, -Inf}}},
      {"finite values added after it was kept apart",
       {{0, 5}, {1, Inf}},
       [](auto &s) {
         // The 9 raises the finite maximum from 5. The next item's Y of -Inf moves only the data
         // extent, but its X of -1 counts in both. The line then brings the finite minimum to -2.
         s.Add(2, 9);
         s.Add(-1, -Inf);
         s.DataPoints()->Add("3|-2|?|");
       },
       {{-1, -Inf}, {3, Inf}},
       {{-1, -2}, {3, 9}}},
      {"the finite maximum deleted",
       {{0, 5}, {1, Inf}, {2, 3}, {3, 0}},
       [](auto &s) { s.Delete(0); },
       {{1, 0}, {3, Inf}},
       {{1, 0}, {3, 3}}},
      {"an inner item and the infinity deleted",
       {{0, 5}, {1, Inf}, {2, 3}, {3, 0}},
       [](auto &s) {
         // Deleted from the back, so that the infinity is still at index 1 for the second call.
         s.Delete(2);
         s.Delete(1);
       },
       {{0, 0}, {3, 5}},
       {{0, 0}, {3, 5}}},
      {"the finite maximum lowered",
       {{0, 5}, {1, Inf}, {2, 0}},
       [](auto &s) { s.SetYValue(0, 1); },
       {{0, 0}, {2, Inf}},
       {{0, 0}, {2, 1}}},
      {"an X made infinite",
       {{0, 5}, {1, Inf}, {2, 0}},
       [](auto &s) { s.SetXValue(2, Inf); },
       {{0, 0}, {Inf, Inf}},
       {{0, 0}, {1, 5}}},
      {"a direct write, then DropCaches",
       {{0, 5}, {1, Inf}, {2, 0}},
       [](auto &s) {
         s.Item(0).Y = -3;
         s.DropCaches();
       },
       {{0, -3}, {2, Inf}},
       {{0, -3}, {2, 0}}},
      {"cleared and filled again",
       {{0, 5}, {1, Inf}},
       [](auto &s) {
         s.Clear();
         s.Add(7, 8);
       },
       {{7, 8}, {7, 8}},
       {{7, 8}, {7, 8}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TListChartSource source;
    for (const TDoublePoint &p : c.items) source.Add(p.X, p.Y);
    source.FiniteDataExtent(); // kept apart from here on where the extent holds an infinity
    c.change(source);
    EXPECT_EQ(source.DataExtent(), c.extent);
    EXPECT_EQ(source.FiniteDataExtent(), c.finite);
  }
}

TEST_F(ListSource, FiniteStackedAndAllYExtentsSkipInfinities) {
  FSource->SetXCount(2);
  FSource->SetYCount(3);
  FSource->Add(1, 1);
  FSource->Item(0).SetYList({2, Inf});
  FSource->Item(0).SetXList({-Inf});
  FSource->Add(2, -Inf);
  FSource->Item(1).SetYList({4, 5});
  // Running sums: 1+2=3, then infinite; from a Y of -inf every sum is -inf. The second item's
  // XList is the 0 it was made with.
  EXPECT_EQ(FSource->StackedExtent(), (TDoubleRect{{1, -Inf}, {2, Inf}}));
  // The first item gives the sums 1 and 3. The second has no finite sum, yet its X of 2 still
  // widens the extent.
  EXPECT_EQ(FSource->FiniteStackedExtent(), (TDoubleRect{{1, 1}, {2, 3}}));
  EXPECT_EQ(FSource->AllYExtent(), (TDoubleRect{{-Inf, -Inf}, {2, Inf}}));
  // The -Inf in the first item's XList is skipped, so X spans the second item's 0 up to 2. The
  // finite Y values are 1, 2, 4 and 5.
  EXPECT_EQ(FSource->FiniteAllYExtent(), (TDoubleRect{{0, 1}, {2, 5}}));
}

TEST_F(ListSource, DestroyedItNotifiesOnceMoreEmptyAndClearsTheField) {
  AddXs({1, 2});
  Take();
  // The listener outlives the source here. The last notification comes when the items are already
  // gone, so a handler that reads the sender finds a count of 0. After the reset the target field
  // is null and the listener is no longer subscribed.
  FSource.reset();
  EXPECT_EQ(Take(), 1);
  EXPECT_EQ(FCountSeen, 0);
  EXPECT_EQ(FTarget, nullptr);
  EXPECT_FALSE(FListener.IsSubscribed());
}

// A handler that fails while the source goes must not end the process.
TEST(ListChartSource, AListenerFailingDuringDestructionIsReportedOnStderr) {
  struct TFailing {
    void Changed(TObject *) { throw EChartError("listener failed"); }
  } failing;
  TListener listener{TNotifyHandler(&failing, &TFailing::Changed)};
  auto source = std::make_unique<TListChartSource>();
  source->Broadcaster()->Subscribe(&listener);
  testing::internal::CaptureStderr();
  // The handler throws while the source is being destroyed. An exception leaving a destructor
  // would by default end the process through std::terminate, so it has to be caught inside; its
  // message goes to stderr, and the listener is still unsubscribed.
  source.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "listener failed\n");
  EXPECT_FALSE(listener.IsSubscribed());
}

// --- The storage ---

TEST(ListChartSource, ItemsStayInPlaceWhileItemsAreAppended) {
  TListChartSource source;
  source.Add(0, 0);
  // Points into the first block. 20000 items fill two blocks of 8192 and part of a third, so
  // storage that copied its items when growing would change this address.
  const TChartDataItem *first = &source.Item(0);
  for (int i = 1; i < 20000; ++i) source.Add(i, -i);
  EXPECT_EQ(&source.Item(0), first);
  // Runs end at the blocks' edges and together give every item once, in order.
  EXPECT_EQ(source.ItemRun(0).size(), 8192u);
  // 8191 is the last place of the first block, so its run has one item although more follow. At
  // 19999 the run ends because the items do.
  EXPECT_EQ(source.ItemRun(8191).size(), 1u);
  EXPECT_EQ(source.ItemRun(19999).size(), 1u);
  EXPECT_TRUE(source.ItemRun(20000).empty());
  EXPECT_TRUE(source.ItemRun(-1).empty());
  // The walk begins at 5 and takes 19990 items, so it has to end at 19995. AK counts from the
  // start of the walk and not of the list, hence the + 5 below; X equals the index, which shows a
  // skipped or repeated item.
  int32_t expected = 5;
  ForEachItem(source, 5, 19990, [&](int32_t AK, const TChartDataItem &AItem) {
    EXPECT_EQ(AK + 5, expected);
    EXPECT_EQ(AItem.X, expected++);
  });
  EXPECT_EQ(expected, 19995);
}

// --- The cached total, the order flag and the Y extremes ---

TEST(ListChartSource, TheTotalNeverDriftsFromTheItems) {
  // In plain doubles 1e17 + 1 - 1e17 gives 0, Inf - Inf gives NaN, and 0.1 + 0.2 + 0.3 gives
  // 0.6000000000000001 because each addition rounds. The total has to be that of the items left,
  // rounded once at the end.
  const struct {
    const char *name;
    std::vector<double> ys;
    std::function<void(TListChartSource &)> change;
    double total;
  } cases[] = {
      {"a large value added and deleted", {1e17, 1}, [](auto &s) { s.Delete(0); }, 1},
      {"an infinity deleted", {Inf, 2}, [](auto &s) { s.Delete(0); }, 2},
      {"both infinities, one deleted", {Inf, -Inf, 3}, [](auto &s) { s.Delete(1); }, Inf},
      {"a large value replaced", {1e17, 1}, [](auto &s) { s.SetYValue(0, 0); }, 1},
      {"an infinity replaced by NaN", {Inf, 2}, [](auto &s) { s.SetYValue(0, NaN); }, 2},
      {"cancellation in any order", {1, 1e100, -1e100}, [](auto &) {}, 1},
      {"beyond the largest double and back", {1e308, 1e308, -1e308}, [](auto &) {}, 1e308},
      {"0.1 + 0.2 + 0.3 rounded once", {0.1, 0.2, 0.3}, [](auto &) {}, 0.6},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TListChartSource source;
    for (double y : c.ys) source.Add(source.Count(), y);
    // Fills the cached total first. Without this read the total could be summed afresh after the
    // change, and an error in updating it would not show.
    source.SumOfY();
    c.change(source);
    EXPECT_EQ(source.SumOfY(), c.total);
    source.DropCaches(); // a fresh sum of the items
    EXPECT_EQ(source.SumOfY(), c.total);
  }
}

TEST_F(ListSource, XIsOrderedFollowsEveryChange) {
  const auto ordered = [this] { return FSource->XIsOrdered(); };
  EXPECT_TRUE(ordered()); // no items
  // The X go from 1 2 2 3 to 1 5 2 3 and 1 1.5 2 3, then a 0 is appended and deleted again, and
  // the Delete(1) leaves 1 2 3. The flag has to become true again when the one item out of place
  // goes, not just turn false.
  AddXs({1, 2, 2, 3});
  EXPECT_TRUE(ordered()); // equal neighbours are in order
  FSource->SetXValue(1, 5);
  EXPECT_FALSE(ordered());
  FSource->SetXValue(1, 1.5);
  EXPECT_TRUE(ordered());
  FSource->Add(0, 0);
  EXPECT_FALSE(ordered());
  FSource->Delete(4);
  EXPECT_TRUE(ordered());
  FSource->Delete(1); // the neighbours of a deleted item meet
  EXPECT_TRUE(ordered());
  FSource->Add(NaN, 0);
  EXPECT_FALSE(ordered()); // a NaN anywhere, even last
  FSource->Delete(FSource->Count() - 1);
  EXPECT_TRUE(ordered());
  FSource->DataPoints()->Insert(0, "9|0|?|");
  EXPECT_FALSE(ordered());
  FSource->DataPoints()->Put(0, "-1|0|?|");
  EXPECT_TRUE(ordered());
  FSource->Item(1).X = 100; // a direct write shows once the caches are dropped
  FSource->DropCaches();
  EXPECT_FALSE(ordered());
  // The direct write left -1 100 2 3; the sort that comes with SetSorted puts the 100 last.
  FSource->SetSorted(true);
  EXPECT_TRUE(ordered());
  FSource->Add(-Inf, 0); // a sorted source keeps it ordered
  EXPECT_TRUE(ordered());
  FSource->Clear();
  EXPECT_TRUE(ordered());
  FSource->Add(NaN, 0);
  EXPECT_FALSE(ordered()); // a lone NaN is not a number in order
}

// The first position of the smallest and of the largest Y over AFirst .. ALast, by a plain scan.
TCustomChartSource::TYExtremes ScanYExtremes(const std::vector<double> &AYs, int32_t AFirst,
                                             int32_t ALast) {
  TCustomChartSource::TYExtremes result;
  // Clamped as the source is expected to do. A reversed range, or one past the items, leaves
  // AFirst above ALast, and the loop is skipped.
  AFirst = std::max(AFirst, 0);
  ALast = std::min(ALast, static_cast<int32_t>(AYs.size()) - 1);
  for (int32_t i = AFirst; i <= ALast; ++i) {
    const double y = AYs[static_cast<size_t>(i)];
    if (std::isnan(y)) {
      result.HasNaN = true;
      continue;
    }
    // The indices of a fresh result are negative until the first number is met, so a range of NaN
    // alone keeps them at -1. The strict comparison keeps the first of equal values, and since
    // -0.0 < 0.0 is false, zeros of either sign are ties too.
    if (result.MinIndex < 0 || y < AYs[static_cast<size_t>(result.MinIndex)]) result.MinIndex = i;
    if (result.MaxIndex < 0 || y > AYs[static_cast<size_t>(result.MaxIndex)]) result.MaxIndex = i;
  }
  return result;
}

void ExpectSameExtremes(const TCustomChartSource::TYExtremes &A,
                        const TCustomChartSource::TYExtremes &B) {
  EXPECT_EQ(A.MinIndex, B.MinIndex);
  EXPECT_EQ(A.MaxIndex, B.MaxIndex);
  EXPECT_EQ(A.HasNaN, B.HasNaN);
}

TEST(ListChartSource, FindYExtremesGivesTheFirstPositionOfEachExtreme) {
  const double NZ = -0.0;
  // In 3 1 5 1 5 the extremes are at 1 and 2, not at the later equal values. For the part 1 .. 3
  // of 9 1 5 7 0 the 9 and the 0 lie outside, so the answers are the 1 at 1 and the 7 at 3. HasNaN
  // is told apart from the indices, because numbers and NaN may stand in one range.
  const struct {
    const char *name;
    std::vector<double> ys;
    int32_t first, last;
    int32_t min, max;
    bool nan;
  } cases[] = {
      {"equal values: the first", {3, 1, 5, 1, 5}, 0, 4, 1, 2, false},
      {"minus zero equals zero", {NZ, 0, NZ}, 0, 2, 0, 0, false},
      {"zero before minus zero", {1, 0, NZ}, 0, 2, 1, 0, false},
      {"infinities are extremes", {1, Inf, -Inf, 2}, 0, 3, 2, 1, false},
      {"only infinities", {Inf, Inf}, 0, 1, 0, 0, false},
      {"NaN is skipped and told", {NaN, 4, NaN, 2}, 0, 3, 3, 1, true},
      {"only NaN", {NaN, NaN}, 0, 1, -1, -1, true},
      {"a part", {9, 1, 5, 7, 0}, 1, 3, 1, 3, false},
      {"one item", {9, 1, 5}, 2, 2, 2, 2, false},
      {"reversed bounds: empty", {1, 2, 3}, 2, 1, -1, -1, false},
      {"clamped to the items", {1, 2, 3}, -5, 10, 0, 2, false},
      {"past the items: empty", {1, 2, 3}, 3, 9, -1, -1, false},
      {"no items", {}, 0, 0, -1, -1, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TListChartSource source;
    for (double y : c.ys) source.Add(0, y);
    TCustomChartSource::TYExtremes found;
    EXPECT_TRUE(source.FindYExtremes(c.first, c.last, found));
    ExpectSameExtremes(found, {c.min, c.max, c.nan});
  }
}

// Every length of a leaf and every place in it for the extremes, with a later equal value, a
// zero of the other sign and NaN around them: the lanes, the pairs and the tail of the leaf's
// summary give the first position of each extreme, as a scan does.
TEST(ListChartSource, FindYExtremesFindsTheFirstExtremeAnywhereInALeaf) {
  // The lengths 1 to 70 with each place in them make 1 + 2 + ... + 70 = 2485 lists.
  for (int32_t n = 1; n <= 70; ++n)
    for (int32_t p = 0; p < n; ++p) {
      std::vector<double> ys(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i)
        ys[static_cast<size_t>(i)] = i % 5 == 4 ? NaN : (i % 2 ? 0.0 : -0.0);
      // The 9 lies at the mirrored place n - 1 - p. In the middle of an odd length that is p
      // itself and the 9 replaces the -7, and the second -7 may in turn replace the 9. The
      // expected indices are therefore scanned from the finished list and not derived from p.
      ys[static_cast<size_t>(p)] = -7;
      ys[static_cast<size_t>(n - 1 - p)] = 9;
      if (p + 2 < n) ys[static_cast<size_t>(p + 2)] = -7;
      SCOPED_TRACE(testing::Message() << n << " items, extreme at " << p);
      TListChartSource source;
      for (double y : ys) source.Add(0, y);
      TCustomChartSource::TYExtremes found;
      source.FindYExtremes(0, n - 1, found);
      ExpectSameExtremes(found, ScanYExtremes(ys, 0, n - 1));
    }
}

// Passes the values below Low or above High.
struct OutsideTest : TCustomChartSource::TYTest {
  OutsideTest(double ALow, double AHigh) : Low(ALow), High(AHigh) {}
  // A NaN value fails both comparisons and does not pass. With Low at -Inf nothing lies below it,
  // so High alone decides, and the reverse holds for High at Inf. A NaN bound switches its side
  // off in the same way.
  bool Passes(double AY) const override { return AY < Low || AY > High; }
  double Low, High;
};

// Many levels of the tree, with ties, zeros of both signs, infinities and NaN, kept through
// edits in place, in the middle, at the end, and direct writes; the first value that reaches a
// bound likewise.
TEST(ListChartSource, FindYExtremesMatchesAScanOverManyLevels) {
  // The standard defines the sequence of std::mt19937, and the draws below use a plain remainder,
  // so a failing range comes back on the next run. The distributions of <random> could differ
  // between libraries.
  std::mt19937 random(20261220);
  const double values[] = {-3, -1, -0.0, 0, 1, 2, 7, Inf, -Inf, NaN};
  const auto value = [&] { return values[random() % std::size(values)]; };
  TListChartSource source;
  std::vector<double> ys;
  for (int i = 0; i < 150000; ++i) {
    // Long runs of one value make ties across whole nodes.
    const double y = i % 5000 < 2500 ? 1 : value();
    source.Add(i, y);
    ys.push_back(y);
  }
  const auto check = [&](int ARanges) {
    const auto n = static_cast<int32_t>(ys.size());
    for (int r = 0; r < ARanges; ++r) {
      const int32_t first = static_cast<int32_t>(random() % n);
      // Odd rounds take up to 100 items, even rounds up to the whole list. The end is cut at the
      // last item, so here the source gets ranges inside the list.
      const int32_t width = static_cast<int32_t>(random() % (r % 2 ? 100 : n));
      const int32_t last = std::min(first + width, n - 1);
      TCustomChartSource::TYExtremes found;
      source.FindYExtremes(first, last, found);
      SCOPED_TRACE(testing::Message() << first << ".." << last);
      ExpectSameExtremes(found, ScanYExtremes(ys, first, last));
      // The first and the last value outside an interval, against a scan; one side of the
      // interval may be open.
      const double inf = std::numeric_limits<double>::infinity();
      // low may come out above high. Then each number passes on one side or the other, and the
      // answer is the first value of the range that is not NaN.
      double low = values[random() % std::size(values)],
             high = values[random() % std::size(values)];
      if (r % 3 == 1) low = -inf;
      if (r % 3 == 2) high = inf;
      const OutsideTest test(low, high);
      for (const bool fromEnd : {false, true}) {
        int32_t expected = -1;
        // k counts steps from whichever end the search starts at, and the loop ends at the first
        // value that passes. expected stays -1 when there is none.
        for (int32_t k = 0; k <= last - first && expected < 0; ++k) {
          const int32_t i = fromEnd ? last - k : first + k;
          if (test.Passes(ys[static_cast<size_t>(i)])) expected = i;
        }
        // -2 is neither an index nor the -1 for nothing found, so an output left unwritten fails
        // the comparison.
        int32_t found = -2;
        EXPECT_TRUE(source.FindYPassing(first, last, test, fromEnd, found));
        EXPECT_EQ(found, expected)
            << "outside " << low << ".." << high << (fromEnd ? ", the last" : "");
      }
      // Leaves after the first wrong range; the rest would mostly repeat the same failure.
      if (testing::Test::HasFailure()) return;
    }
  };
  check(400);
  // 300 values are replaced without a read in between, so the next check meets them all at once.
  for (int edit = 0; edit < 300; ++edit) {
    const auto at = static_cast<int32_t>(random() % ys.size());
    const double y = value();
    source.SetYValue(at, y);
    ys[static_cast<size_t>(at)] = y;
  }
  check(400);
  // The delete moves the items after 70000 one place to the front, and the insert moves those from
  // 1000 on one place back, so summaries kept for groups of items no longer match by position.
  source.Delete(70000);
  ys.erase(ys.begin() + 70000);
  source.DataPoints()->Insert(1000, "5|-9|?|");
  ys.insert(ys.begin() + 1000, -9);
  source.Add(0, 8);
  ys.push_back(8);
  check(400);
  source.Item(5).Y = 99;
  ys[5] = 99;
  source.DropCaches();
  check(400);
}

// --- Against a model ---

// A list source's items and caches as the rules say, kept in a plain vector and rescanned for
// every answer. Y values are multiples of 2^-8 below 2^60, or not finite, so that the exact sum
// fits an integer.
struct TModel {
  std::vector<TChartDataItem> Items;
  bool Sorted = false;

  TDoubleRect Extent() const {
    TDoubleRect extent = EmptyExtent;
    for (const TChartDataItem &item : Items) {
      WidenMinMax(item.X, extent.A.X, extent.B.X);
      WidenMinMax(item.Y, extent.A.Y, extent.B.Y);
    }
    return extent;
  }
  TDoubleRect FiniteExtent() const {
    TDoubleRect extent = EmptyExtent;
    for (const TChartDataItem &item : Items) {
      if (std::isfinite(item.X)) WidenMinMax(item.X, extent.A.X, extent.B.X);
      if (std::isfinite(item.Y)) WidenMinMax(item.Y, extent.A.Y, extent.B.Y);
    }
    return extent;
  }
  double Total() const {
    // Infinities cannot go into the integer and are noted as flags. Both signs together give NaN,
    // one sign gives that infinity, and NaN values are passed over.
    __int128 sum = 0;
    bool plus = false, minus = false;
    for (const TChartDataItem &item : Items) {
      if (std::isnan(item.Y)) continue;
      if (std::isinf(item.Y)) {
        (item.Y > 0 ? plus : minus) = true;
        continue;
      }
      // Scaling by 2^8 makes a multiple of 2^-8 whole. A value below 2^60 becomes less than 2^68,
      // which leaves room for about 2^59 of them in the 127 bits of the sum.
      sum += static_cast<__int128>(std::ldexp(item.Y, 8));
    }
    if (plus && minus) return NaN;
    if (plus || minus) return plus ? Inf : -Inf;
    // Rounds once, where the integer becomes a double; the scaling by a power of two adds no error
    // at this size. A sum of zeros is +0.0 even if the values are all -0.0, and Compare asks the
    // source for the same bits.
    return std::ldexp(static_cast<double>(sum), -8);
  }
  // Equal neighbours are in order, and no items give true. NaN is tested on its own because a
  // first or lone NaN has no neighbour to be compared with.
  bool XIsOrdered() const {
    for (size_t i = 0; i < Items.size(); ++i)
      if (std::isnan(Items[i].X) || (i > 0 && !(Items[i - 1].X <= Items[i].X))) return false;
    return true;
  }
  std::vector<double> Ys() const {
    std::vector<double> ys;
    for (const TChartDataItem &item : Items) ys.push_back(item.Y);
    return ys;
  }
};

// Unlike ==, tells -0.0 from 0.0 and takes a NaN as equal to one with the same bits.
bool SameBits(double A, double B) {
  return std::bit_cast<uint64_t>(A) == std::bit_cast<uint64_t>(B);
}

bool SameItem(const TChartDataItem &A, const TChartDataItem &B) {
  const auto sameList = [](const TCompactDoubleList &AL, const TCompactDoubleList &BL) {
    return std::equal(AL.begin(), AL.end(), BL.begin(), BL.end(), SameBits);
  };
  return SameBits(A.X, B.X) && SameBits(A.Y, B.Y) && A.Color() == B.Color() &&
         A.Text() == B.Text() && sameList(A.XList(), B.XList()) && sameList(A.YList(), B.YList());
}

// Ascending X with NaN last, the order the sort promises; equal X in any order.
bool SortedByX(const std::vector<TChartDataItem> &AItems) {
  const auto rank = [](double AX) { return std::isnan(AX) ? Inf : AX; };
  for (size_t i = 1; i < AItems.size(); ++i) {
    // A number after a NaN is out of order even when it is Inf. The ranks could not tell, since a
    // NaN ranks as Inf too.
    if (std::isnan(AItems[i - 1].X) && !std::isnan(AItems[i].X)) return false;
    if (!std::isnan(AItems[i].X) && rank(AItems[i - 1].X) > rank(AItems[i].X)) return false;
  }
  return true;
}

std::vector<TChartDataItem> ItemsOf(const TListChartSource &ASource) {
  std::vector<TChartDataItem> items;
  for (const TChartDataItem &item : ASource) items.push_back(item);
  return items;
}

struct TModelRun {
  uint32_t Seed;
  int Prefill; // items added before the steps: over 8192, the steps cross blocks of items
  int Steps;
};

// GoogleTest finds this by the type of the parameter and prints the text in its messages; without
// it the struct would appear as raw bytes.
void PrintTo(const TModelRun &ARun, std::ostream *AOut) {
  *AOut << "seed " << ARun.Seed << ", " << ARun.Prefill << " items first";
}

// Each step makes one change to the source and the same change to the model, and Compare then asks
// both for their answers. The steps and their values come from the one generator, so an added,
// removed or reordered draw changes the whole run of a seed.
class ListSourceAgainstAModel : public ::testing::TestWithParam<TModelRun> {
protected:
  double RandomX() {
    // Twelve entries, with 2 listed twice and two zeros that compare equal, so equal X values come
    // up often.
    const double xs[] = {-1, 0, -0.0, 1, 2, 2, 2.5, 3, 4, NaN, Inf, -Inf};
    return xs[FRandom() % std::size(xs)];
  }
  double RandomY() {
    switch (FRandom() % 8) {
    case 0:
      // From -1 up to 255/256 in steps of 2^-8, the finest fraction that TModel::Total can hold.
      return std::ldexp(static_cast<double>(FRandom() % 512) - 256, -8);
    case 1:
      return 1e17;
    case 2:
      // At most 63 * 2^50, below the limit of 2^60. From 2^50 on, neighbouring doubles are at
      // least a quarter apart, so a running sum kept in a double would lose the fractions of case
      // 0.
      return std::ldexp(static_cast<double>(FRandom() % 64), 50);
    case 3:
      return (FRandom() % 2 ? 1 : -1) * Inf;
    case 4:
      return NaN;
    case 5:
      return -0.0;
    default:
      return static_cast<double>(FRandom() % 9) - 4;
    }
  }
  // Finite values whose text reads back to the same bits.
  double RandomTextValue() { return static_cast<double>(FRandom() % 17) * 0.25 - 2; }
  // ACount has to be above 0, as a remainder by 0 is undefined. The callers deal with an empty
  // list first or pass a count plus one.
  int32_t RandomIndex(int32_t ACount) { return static_cast<int32_t>(FRandom() % ACount); }

  void Compare(const std::string &AStep) {
    SCOPED_TRACE(AStep);
    const std::vector<TChartDataItem> items = ItemsOf(FSource);
    // An ASSERT leaves only this function; the loop in the test stops because it looks at
    // HasFailure.
    ASSERT_EQ(items.size(), FModel.Items.size());
    for (size_t i = 0; i < items.size(); ++i)
      ASSERT_TRUE(SameItem(items[i], FModel.Items[i])) << "item " << i;
    // Zeros of either sign hold a bound equally well; the extent compares them as equal.
    EXPECT_EQ(FSource.DataExtent(), FModel.Extent());
    EXPECT_EQ(FSource.FiniteDataExtent(), FModel.FiniteExtent());
    EXPECT_TRUE(SameBits(FSource.SumOfY(), FModel.Total()))
        << FSource.SumOfY() << " against " << FModel.Total();
    EXPECT_EQ(FSource.XIsOrdered(), FModel.XIsOrdered());
    const std::vector<double> ys = FModel.Ys();
    const auto n = static_cast<int32_t>(ys.size());
    for (int r = 0; r < 4; ++r) {
      const int32_t first = n > 0 ? RandomIndex(n) : 0;
      // Round 0 takes the whole list. In the others the end may run past the last item, which
      // exercises the clamping. With no items the ranges are 0 .. -1 and 0 .. 0.
      const int32_t last = r == 0 ? n - 1 : first + RandomIndex(n + 1);
      TCustomChartSource::TYExtremes found;
      FSource.FindYExtremes(r == 0 ? 0 : first, last, found);
      ExpectSameExtremes(found, ScanYExtremes(ys, r == 0 ? 0 : first, last));
    }
  }

  void Add() {
    const double x = RandomX(), y = RandomY();
    const bool labelled = FRandom() % 4 == 0;
    const std::string label = labelled ? "p" + std::to_string(FRandom() % 10) : "";
    const TChartColor color =
        labelled ? static_cast<TChartColor>(FRandom() % 0x1000000) : ChartColorNone;
    // Steps back over larger X only, so the new item goes behind equal ones. A NaN already in the
    // list stops the search, and a NaN x is appended, since the comparison is false in both cases.
    auto position = static_cast<int32_t>(FModel.Items.size());
    if (FModel.Sorted)
      while (position > 0 && FModel.Items[static_cast<size_t>(position - 1)].X > x) --position;
    TChartDataItem item = NewModelItem();
    item.X = x;
    item.Y = y;
    item.SetColor(color);
    item.SetText(label);
    FModel.Items.insert(FModel.Items.begin() + position, item);
    EXPECT_EQ(FSource.Add(x, y, label, color), position);
  }

  TChartDataItem NewModelItem() const {
    TChartDataItem item;
    // The lists hold one fewer than the count; the test for more than 1 keeps an unsigned 0 from
    // wrapping around.
    item.ResizeXList(FSource.XCount() > 1 ? FSource.XCount() - 1 : 0);
    item.ResizeYList(FSource.YCount() > 1 ? FSource.YCount() - 1 : 0);
    return item;
  }

  void SetX(int32_t AIndex) {
    const double x = RandomX();
    std::vector<TChartDataItem> &items = FModel.Items;
    const double old = items[static_cast<size_t>(AIndex)].X;
    bool fails = false;
    int32_t position = AIndex;
    // The bits decide whether this is a change: -0.0 over 0.0 is stored, while writing the same
    // NaN again does nothing and does not raise even in a sorted source.
    if (!SameBits(old, x)) {
      items[static_cast<size_t>(AIndex)].X = x;
      fails = FModel.Sorted && std::isnan(x);
      if (FModel.Sorted && !fails) {
        const auto at = [&](int32_t AAt) { return items[static_cast<size_t>(AAt)].X; };
        // The search goes one way, depending on whether X grew, and halts at an equal X. In 1 2 2
        // 3, raising the 1 to 2 leaves it at 0 and lowering the 3 to 2 leaves it at 3. An old NaN
        // makes x > old false, so the search goes to the front.
        if (x > old)
          while (position + 1 < static_cast<int32_t>(items.size()) && at(position + 1) < x)
            ++position;
        else
          while (position > 0 && at(position - 1) > x) --position;
        // Copied before the erase. The position was found with the item still in the list and
        // holds after the erase too: moving 0 to 2 in A B C gives B C, then B C A.
        TChartDataItem moving = items[static_cast<size_t>(AIndex)];
        items.erase(items.begin() + AIndex);
        items.insert(items.begin() + position, moving);
      }
    }
    // In a sorted source the NaN is stored although the call raises, so the model keeps it as
    // well.
    if (fails) {
      EXPECT_THROW(FSource.SetXValue(AIndex, x), EChartError);
    } else {
      EXPECT_EQ(FSource.SetXValue(AIndex, x), position);
    }
  }

  std::string Line(double AX, double AY) const {
    TChartDataItem item = NewModelItem();
    item.X = AX;
    item.Y = AY;
    // The further Y values are half of Y, as the steps that call this set them in the model. Y is
    // a multiple of a quarter there, so the halves are exact and survive the text.
    for (double &y : item.YValues()) y = AY / 2;
    return TListChartSourceStrings::ItemToText(item, FSource.YCount());
  }

  void Step(int AStep) {
    const auto count = static_cast<int32_t>(FModel.Items.size());
    const uint32_t kind = FRandom() % 100;
    std::string name;
    // An empty list takes an Add, because other kinds need an index to draw. 40 steps in 100 add
    // and 10 delete, so the list mostly grows until a Clear or an assignment of lines cuts it
    // down.
    if (kind < 40 || count == 0) {
      name = "Add";
      Add();
    } else if (kind < 50) {
      name = "Delete";
      const int32_t at = RandomIndex(count);
      FModel.Items.erase(FModel.Items.begin() + at);
      FSource.Delete(at);
    } else if (kind < 60) {
      name = "SetXValue";
      SetX(RandomIndex(count));
    } else if (kind < 70) {
      name = "SetYValue";
      const int32_t at = RandomIndex(count);
      const double y = RandomY();
      FModel.Items[static_cast<size_t>(at)].Y = y;
      FSource.SetYValue(at, y);
    } else if (kind < 73) {
      name = "Sort";
      FSource.Sort();
      AdoptSortedOrder();
    } else if (kind < 76) {
      name = "Sorted";
      const bool sorted = FRandom() % 2 == 0;
      // Only the change from unsorted to sorted sorts the items. Setting the value it already has
      // must leave the order alone, even when an inserted line has put an X out of place.
      if (sorted && !FModel.Sorted) {
        FSource.SetSorted(true);
        AdoptSortedOrder();
      } else {
        FSource.SetSorted(sorted);
      }
      FModel.Sorted = sorted;
    } else if (kind < 77) {
      name = "Clear";
      FModel.Items.clear();
      FSource.Clear();
    } else if (kind < 83) {
      name = "insert a line";
      const int32_t at = RandomIndex(count + 1);
      const double x = RandomTextValue(), y = RandomTextValue();
      TChartDataItem item = NewModelItem();
      item.X = x;
      item.Y = y;
      for (double &v : item.YValues()) v = y / 2;
      // Goes to the drawn place, the end included, even in a sorted source, because inserting a
      // line does not look at Sorted.
      FModel.Items.insert(FModel.Items.begin() + at, item);
      FSource.DataPoints()->Insert(at, Line(x, y));
    } else if (kind < 88) {
      name = "replace a line";
      const int32_t at = RandomIndex(count);
      TChartDataItem &item = FModel.Items[static_cast<size_t>(at)];
      item.X = RandomTextValue();
      item.Y = RandomTextValue();
      for (double &v : item.YValues()) v = item.Y / 2;
      // The line has neither colour nor text, so replacing an item clears both. The item keeps its
      // place whatever its new X is.
      item.SetColor(ChartColorNone);
      item.SetText("");
      FSource.DataPoints()->Put(at, Line(item.X, item.Y));
    } else if (kind < 93) {
      name = "direct write";
      const int32_t at = RandomIndex(count);
      const double x = RandomX(), y = RandomY();
      FModel.Items[static_cast<size_t>(at)].X = x;
      FModel.Items[static_cast<size_t>(at)].Y = y;
      FSource.Item(at).X = x;
      FSource.Item(at).Y = y;
      // The caches have not seen the two writes above; without this call the comparison could meet
      // the old bounds and total.
      FSource.DropCaches();
    } else if (kind < 96) {
      name = "bracketed adds";
      FSource.BeginUpdate();
      for (int i = 0; i < 5; ++i) Add();
      FSource.EndUpdate();
    } else if (kind < 98) {
      name = "assign lines";
      TStringList lines;
      std::vector<TChartDataItem> items;
      // Zero to five lines; with none, the assignment leaves the source empty.
      for (int i = RandomIndex(6); i > 0; --i) {
        TChartDataItem item = NewModelItem();
        item.X = RandomTextValue();
        item.Y = RandomTextValue();
        for (double &v : item.YValues()) v = item.Y / 2;
        lines.Add(Line(item.X, item.Y));
        items.push_back(item);
      }
      FModel.Items = items;
      FSource.SetDataPoints(lines);
      if (FModel.Sorted) AdoptSortedOrder();
    } else {
      name = "YCount";
      const auto yCount = static_cast<uint32_t>(1 + FRandom() % 3);
      for (TChartDataItem &item : FModel.Items) item.ResizeYList(yCount - 1);
      FSource.SetYCount(yCount);
    }
    Compare("step " + std::to_string(AStep) + ": " + name);
  }

  // The sort is not stable: take its order after checking that it is a sorted permutation.
  void AdoptSortedOrder() {
    const std::vector<TChartDataItem> sorted = ItemsOf(FSource);
    ASSERT_TRUE(SortedByX(sorted));
    // X and Y go in as bits for two reasons: NaN has no place in the order of <, which std::sort
    // relies on, and a 0.0 turned into -0.0 has to show as a difference.
    const auto key = [](const TChartDataItem &AItem) {
      return std::make_tuple(std::bit_cast<uint64_t>(AItem.X), std::bit_cast<uint64_t>(AItem.Y),
                             AItem.Color(), AItem.Text());
    };
    std::vector<std::tuple<uint64_t, uint64_t, TChartColor, std::string>> a, b;
    for (const TChartDataItem &item : sorted) a.push_back(key(item));
    for (const TChartDataItem &item : FModel.Items) b.push_back(key(item));
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b);
    FModel.Items = sorted;
  }

  std::mt19937 FRandom{GetParam().Seed};
  TListChartSource FSource;
  TModel FModel;
};

TEST_P(ListSourceAgainstAModel, AgreesAfterEveryStep) {
  for (int i = 0; i < GetParam().Prefill; ++i) Add();
  Compare("prefilled");
  // Stops at the first step that differs, since source and model would stay apart from there on.
  for (int step = 0; step < GetParam().Steps && !HasFailure(); ++step) Step(step);
}

// 17000 items reach into a third block of 8192, and 8190 lies two short of the first edge, so a
// few adds cross it. Each comparison reads the whole list, and these two runs take 300 steps in
// place of 1500.
INSTANTIATE_TEST_SUITE_P(Seeds, ListSourceAgainstAModel,
                         ::testing::Values(TModelRun{1, 0, 1500}, TModelRun{2, 0, 1500},
                                           TModelRun{3, 0, 1500}, TModelRun{42, 0, 1500},
                                           TModelRun{2026, 0, 1500}, TModelRun{7, 17000, 300},
                                           TModelRun{8, 8190, 300}));

// --- Plain appends taken in later ---

// Every answer a source gives, as bits, in a fixed order; without AWhole, those that need no
// rescan of the items.
void AppendAnswers(const TListChartSource &ASource, bool AWhole, std::vector<uint64_t> &AOut) {
  // As bits, a NaN answer equals the same NaN from the other source, and zeros of different sign
  // count as different.
  const auto put = [&AOut](double AValue) { AOut.push_back(std::bit_cast<uint64_t>(AValue)); };
  const auto putRect = [&put](const TDoubleRect &ARect) {
    for (double v : {ARect.A.X, ARect.A.Y, ARect.B.X, ARect.B.Y}) put(v);
  };
  putRect(ASource.DataExtent());
  putRect(ASource.FiniteDataExtent());
  if (AWhole) {
    putRect(ASource.StackedExtent());
    putRect(ASource.AllYExtent());
    putRect(ASource.FiniteStackedExtent());
    putRect(ASource.FiniteAllYExtent());
  }
  put(ASource.SumOfY());
  const int32_t n = ASource.Count();
  // The count takes the upper bits and the order flag the lowest one, as the shift binds before
  // the |.
  AOut.push_back(static_cast<uint64_t>(n) << 1 | ASource.XIsOrdered());
  // The whole list, its second half and its last 100 items. With fewer than 100 items the last
  // range starts below 0 and is clamped.
  for (const auto &[first, last] : {std::pair{0, n - 1}, {n / 2, n - 1}, {n - 100, n - 1}}) {
    TCustomChartSource::TYExtremes found;
    ASource.FindYExtremes(first, last, found);
    AOut.insert(AOut.end(), {static_cast<uint64_t>(found.MinIndex),
                             static_cast<uint64_t>(found.MaxIndex), found.HasNaN});
  }
  for (bool fromEnd : {false, true}) {
    int32_t at = -2;
    ASource.FindYPassing(0, n - 1, OutsideTest(-1, 1.5), fromEnd, at);
    AOut.push_back(static_cast<uint64_t>(at));
  }
  int32_t lb = 0, ub = 0;
  ASource.VisibleIndexRange(1, 50, lb, ub);
  AOut.insert(AOut.end(), {static_cast<uint64_t>(lb), static_cast<uint64_t>(ub)});
}

// Two sources take the same steps: one has each plain append taken into its caches at once
// (reading the item makes it, as an item-by-item update did), the other takes them in later, in
// runs. Runs of appends with NaN, zeros of both signs, infinities, X out of order and Y of one
// exponent or of many, then any other read or change; every answer must be the same bit for bit,
// between steps and inside notifications, and that of a rescan of the items while no direct
// write is left undropped.
class ListSourceTakingAppendsLater : public ::testing::TestWithParam<uint32_t> {
protected:
  struct TSide {
    // Listener is declared last but is built before this body runs, so it can be subscribed here.
    // It refers to Target and to this object by address, so a TSide has to stay where it was made.
    explicit TSide(bool AAtOnce) : AtOnce(AAtOnce) { Source.Broadcaster()->Subscribe(&Listener); }
    void Changed(TObject *) {
      // Each 97th notification reads the answers in the middle of the change that sent it. Each
      // side counts its own notifications, so Seen has equal entries only if both notify at the
      // same steps.
      if (++Notifications % 97 == 0) AppendAnswers(Source, false, Seen);
    }
    bool AtOnce;
    TListChartSource Source;
    TCustomChartSource *Target = &Source;
    std::vector<uint64_t> Seen; // answers read inside notifications
    int Notifications = 0;
    TListener Listener{&Target, TNotifyHandler(this, &TSide::Changed)};
  };

  // In order, X stays a number and grows, from below 0.
  double PickX(bool AInOrder = false) {
    // Moves on even when the value returned is another one, so the values in order keep growing
    // from one call to the next. From -300 in steps of 0.5, X reaches 0 after 600 calls.
    FX += 0.5;
    if (AInOrder) return FX;
    switch (FRandom() % 40) {
    case 0:
      return NaN;
    case 1:
      return FRandom() % 2 ? 0.0 : -0.0;
    case 2:
      return FRandom() % 2 ? Inf : -Inf;
    case 3:
    case 4:
      return FX - static_cast<double>(FRandom() % 20); // out of order
    default:
      return FX;
    }
  }
  double PickY(bool AOneExponent) {
    // From 1 to just under 2 in steps of 1/4096, so the values share one binary exponent.
    const double mantissa = 1 + static_cast<double>(FRandom() % 4096) / 4096;
    // One draw in 50 falls through to the mixed values below, so a run of one exponent is broken
    // now and then.
    if (AOneExponent && FRandom() % 50 != 0) return FRandom() % 2 ? mantissa : -mantissa;
    const double ys[] = {0.0, -0.0, NaN, Inf, -Inf, 1e300, -1e300, 5e-324, 0x1p-1022, 3, -7, 1e17};
    return FRandom() % 3 ? ys[FRandom() % std::size(ys)] : std::ldexp(mantissa, FRandom() % 40);
  }
  // Needs at least one item; Step has gone to AppendRun before this when the source is empty.
  int32_t PickIndex() { return static_cast<int32_t>(FRandom() % FLater.Source.Count()); }

  // A step must not draw random numbers inside AStep: the two sides would get different values.
  // They are drawn before and captured.
  template <typename TStep> void Both(TStep AStep) {
    AStep(FAtOnce);
    AStep(FLater);
  }
  void Add(TSide &ASide, double AX, double AY, const std::string &ALabel = {}) {
    ASide.Source.Add(AX, AY, ALabel);
    // Asked for its effect and not its result. The other side reads nothing here, so its plain
    // appends wait until some answer or change needs them.
    if (ASide.AtOnce) ASide.Source.ItemRun(ASide.Source.Count() - 1);
  }
  void AppendRun() {
    // With 0 to 4 added below, the lengths fall short of 64, meet it and pass it, and go up to
    // 1104.
    const int lengths[] = {1, 3, 7, 63, 64, 65, 130, 1100};
    const int length = lengths[FRandom() % std::size(lengths)] + static_cast<int>(FRandom() % 5);
    const bool oneExponent = FRandom() % 3 != 0;
    const bool inOrder = FRandom() % 3 == 0;
    for (int i = 0; i < length; ++i) {
      const double x = PickX(inOrder), y = PickY(oneExponent);
      Both([&](TSide &ASide) { Add(ASide, x, y); });
    }
  }

  void Compare(const std::string &AStep) {
    SCOPED_TRACE(AStep);
    std::vector<uint64_t> atOnce, later;
    AppendAnswers(FAtOnce.Source, true, atOnce);
    AppendAnswers(FLater.Source, true, later);
    ASSERT_EQ(atOnce, later);
    ASSERT_EQ(FAtOnce.Seen, FLater.Seen);
    // After a direct write that was not followed by DropCaches the caches may differ from the
    // items. The two sides must still agree with each other, but a rescan would not match.
    if (FUndropped) return;
    const TListChartSource &source = FLater.Source;
    TDoubleRect extent = EmptyExtent, finite = EmptyExtent;
    TExactSum sum;
    bool ordered = true;
    for (int32_t i = 0; i < source.Count(); ++i) {
      const TChartDataItem &item = source.Item(i);
      WidenMinMax(item.X, extent.A.X, extent.B.X);
      WidenMinMax(item.Y, extent.A.Y, extent.B.Y);
      WidenFiniteMinMax(item.X, finite.A.X, finite.B.X);
      WidenFiniteMinMax(item.Y, finite.A.Y, finite.B.Y);
      sum.Add(item.Y);
      ordered = ordered && !std::isnan(item.X) && (i == 0 || source.Item(i - 1).X <= item.X);
    }
    // Zeros of either sign hold a bound equally well after changes in place.
    EXPECT_EQ(source.DataExtent(), extent);
    EXPECT_EQ(source.FiniteDataExtent(), finite);
    EXPECT_TRUE(SameBits(source.SumOfY(), sum.Value()));
    EXPECT_EQ(source.XIsOrdered(), ordered);
  }

  void Step() {
    const uint32_t kind = FRandom() % 100;
    // Drawn in each step, whatever its kind; PickX also moves FX on when x is not used.
    const double x = PickX(), y = PickY(FRandom() % 2 == 0);
    if (kind < 40 || FLater.Source.Count() == 0) return AppendRun();
    if (kind < 52) return Compare("read");
    const int32_t at = PickIndex();
    if (kind < 56) return Both([&](TSide &ASide) { Add(ASide, x, y, "p"); });
    if (kind < 61) return Both([&](TSide &ASide) { ASide.Source.Delete(at); });
    if (kind < 66) {
      // A NaN X raises in a sorted source. The error is caught inside the step so that the second
      // side still takes its turn, and then both must have raised or neither.
      std::vector<bool> thrown;
      Both([&](TSide &ASide) {
        thrown.push_back(ThrowsChartError([&] { ASide.Source.SetXValue(at, x); }));
      });
      EXPECT_EQ(thrown[0], thrown[1]);
      return;
    }
    if (kind < 71) return Both([&](TSide &ASide) { ASide.Source.SetYValue(at, y); });
    if (kind < 73) return Both([&](TSide &ASide) { ASide.Source.Sort(); });
    if (kind < 76) {
      const bool sorted = FRandom() % 2 == 0;
      return Both([&](TSide &ASide) { ASide.Source.SetSorted(sorted); });
    }
    if (kind < 77) {
      // An emptied source has no direct write left in it, so the rescan in Compare is valid again.
      // FX starts over at -300 as well.
      FUndropped = false;
      FX = -300;
      return Both([&](TSide &ASide) { ASide.Source.Clear(); });
    }
    if (kind < 80) {
      // The EndUpdate drops the caches, so a direct write made earlier counts from then on.
      FUndropped = false;
      const auto more = static_cast<int>(FRandom() % 100);
      for (TSide *side : {&FAtOnce, &FLater}) side->Source.BeginUpdate();
      for (int i = 0; i < more; ++i) {
        const double ax = PickX(), ay = PickY(true);
        Both([&](TSide &ASide) { Add(ASide, ax, ay); });
      }
      return Both([&](TSide &ASide) { ASide.Source.EndUpdate(); });
    }
    if (kind < 85) {
      TChartDataItem item;
      item.X = static_cast<double>(FRandom() % 9) - 2;
      item.Y = static_cast<double>(FRandom() % 9) * 0.25;
      // YCount is 1 or 2 in these runs, so one less cannot wrap around.
      item.ResizeYList(FLater.Source.YCount() - 1);
      const std::string line = TListChartSourceStrings::ItemToText(item, FLater.Source.YCount());
      if (kind < 83)
        return Both([&](TSide &ASide) { ASide.Source.DataPoints()->Insert(at, line); });
      return Both([&](TSide &ASide) { ASide.Source.DataPoints()->Put(at, line); });
    }
    if (kind < 90) {
      // A direct write: without DropCaches the caches keep what they knew, on both sides alike.
      const bool drop = FRandom() % 2 == 0;
      // Assigned and not merely set: with drop, the caches are rebuilt from the items and an
      // earlier undropped write is taken in too.
      FUndropped = !drop;
      // Often the newest item, which may not be in the caches yet.
      const int32_t to = FRandom() % 2 ? FLater.Source.Count() - 1 : at;
      return Both([&](TSide &ASide) {
        ASide.Source.Item(to).Y = y;
        if (drop) ASide.Source.DropCaches();
      });
    }
    if (kind < 93) {
      const auto yCount = static_cast<uint32_t>(1 + FRandom() % 2);
      return Both([&](TSide &ASide) { ASide.Source.SetYCount(yCount); });
    }
    // With a YCount of 1 the item has no further Y values, and the call changes nothing.
    if (kind < 95) return Both([&](TSide &ASide) { ASide.Source.SetYList(at, {y}); });
    FUndropped = false;
    Both([&](TSide &ASide) { ASide.Source.DropCaches(); });
  }

  // Catches EChartError alone; an exception of another type goes on and fails the test.
  template <typename TCall> static bool ThrowsChartError(TCall ACall) {
    try {
      ACall();
    } catch (const EChartError &) {
      return true;
    }
    return false;
  }

  std::mt19937 FRandom{GetParam()};
  double FX = -300;
  bool FUndropped = false; // a direct write into an item has not been followed by DropCaches
  TSide FAtOnce{true};
  TSide FLater{false};
};

TEST_P(ListSourceTakingAppendsLater, GivesTheAnswersOfAnItemByItemUpdate) {
  for (int step = 0; step < 400 && !HasFailure(); ++step) {
    Step();
    // Most steps carry no name of their own in a failure, so the number is what leads back to the
    // step.
    if (HasFailure()) ADD_FAILURE() << "at step " << step;
  }
  Compare("the end");
  EXPECT_GT(FLater.Seen.size(), 100u); // the notifications did read
  std::vector<TChartDataItem> atOnce = ItemsOf(FAtOnce.Source), later = ItemsOf(FLater.Source);
  ASSERT_EQ(atOnce.size(), later.size());
  for (size_t i = 0; i < atOnce.size(); ++i) EXPECT_TRUE(SameItem(atOnce[i], later[i])) << i;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ListSourceTakingAppendsLater,
                         ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// --- Items with a text and a colour among millions of plain ones ---

// What an item should hold, in a plain vector beside the source.
struct TReferenceItem {
  double X = 0;
  double Y = 0;
  TChartColor Color = ChartColorNone;
  std::string Text;
};

// Random edits that move items across many blocks, checked item by item against the reference
// after every step: an extra that stays behind, moves one place too far or outlives its item
// shows as a wrong text or colour somewhere among the plain items.
class ListSourceMarkedAmongPlainItems : public ::testing::Test {
protected:
  // 1,200,000 items take 147 blocks of 8192, so an edit near the front shifts items across many
  // block edges.
  static constexpr int32_t kPlain = 1'200'000;

  // Distinct integers below 2^32, so that every sort has one outcome and a text line reads back
  // the same value.
  double NewX() { return static_cast<double>((FNextX++ * 2654435761u) & 0xFFFFFFFFu); }
  double NewY() { return static_cast<double>(FRandom.Below(2001)) - 1000; }
  int32_t RandomIndex() { return FRandom.Below(FReference.size()); }
  // Half of the time an item with a text, when there is one.
  int32_t RandomIndexOftenMarked() {
    std::vector<int32_t> marked;
    if (FRandom.Below(2) == 0)
      for (size_t i = 0; i < FReference.size(); ++i)
        if (!FReference[i].Text.empty()) marked.push_back(static_cast<int32_t>(i));
    return marked.empty() ? RandomIndex()
                          : marked[static_cast<size_t>(FRandom.Below(marked.size()))];
  }

  // The place a sorted source gives X: after every item with an X not above it.
  int32_t PlaceOf(double AX) const {
    if (!FSorted) return static_cast<int32_t>(FReference.size());
    const auto at = std::upper_bound(
        FReference.begin(), FReference.end(), AX,
        [](double AValue, const TReferenceItem &AItem) { return AValue < AItem.X; });
    return static_cast<int32_t>(at - FReference.begin());
  }

  void AddPlain(int32_t ACount) {
    FSource.BeginUpdate();
    for (int32_t i = 0; i < ACount; ++i) {
      const TReferenceItem item{NewX(), NewY(), ChartColorNone, {}};
      const int32_t at = PlaceOf(item.X);
      FReference.insert(FReference.begin() + at, item);
      ASSERT_EQ(FSource.Add(item.X, item.Y), at);
    }
    FSource.EndUpdate();
  }

  TReferenceItem NewMarked() {
    // A braced list is evaluated from left to right, so NewX has moved FNextX on before the text
    // is made. The texts therefore differ from one another as the counter does.
    return {NewX(), NewY(), static_cast<TChartColor>(FRandom.Below(0x1000000)),
            "item " + std::to_string(FNextX)};
  }

  void AddMarked() {
    const TReferenceItem item = NewMarked();
    const int32_t at = PlaceOf(item.X);
    FReference.insert(FReference.begin() + at, item);
    EXPECT_EQ(FSource.Add(item.X, item.Y, item.Text, item.Color), at);
  }

  void InsertMarkedLine() {
    const TReferenceItem item = NewMarked();
    // A place from 0 to the count, also while the source is sorted, since inserting a line does
    // not look at Sorted.
    const auto at = static_cast<int32_t>(FRandom.Below(FReference.size() + 1));
    TChartDataItem line;
    line.X = item.X;
    line.Y = item.Y;
    line.SetColor(item.Color);
    line.SetText(item.Text);
    FReference.insert(FReference.begin() + at, item);
    FSource.DataPoints()->Insert(at, TListChartSourceStrings::ItemToText(line, 1));
  }

  void SetX() {
    const int32_t from = RandomIndexOftenMarked();
    TReferenceItem item = FReference[static_cast<size_t>(from)];
    item.X = NewX();
    FReference.erase(FReference.begin() + from);
    // Asked after the erase, so the item's old X plays no part. The result is the index after the
    // move: with the 1 of 1 2 3 raised to 2.5, the search runs over 2 3 and gives 1.
    const int32_t to = FSorted ? PlaceOf(item.X) : from;
    FReference.insert(FReference.begin() + to, item);
    EXPECT_EQ(FSource.SetXValue(from, item.X), to);
  }

  void SortReference() {
    // std::sort may reorder equal items, but the X values are distinct, so one order is possible.
    std::sort(FReference.begin(), FReference.end(),
              [](const TReferenceItem &A, const TReferenceItem &B) { return A.X < B.X; });
  }

  void Step() {
    const int kind = FRandom.Below(100);
    if (kind < 20) {
      AddMarked();
    } else if (kind < 35) {
      InsertMarkedLine();
    } else if (kind < 50) {
      const int32_t at = RandomIndexOftenMarked();
      FReference.erase(FReference.begin() + at);
      FSource.Delete(at);
    } else if (kind < 60) {
      // The last item goes and a plain one takes its place in memory.
      FReference.pop_back();
      FSource.Delete(FSource.Count() - 1);
      // Left out while sorted: the new item would go to the place of its X and seldom to the end.
      if (!FSorted) AddPlain(1);
    } else if (kind < 70) {
      SetX();
    } else if (kind < 75) {
      const int32_t at = RandomIndex();
      FReference[static_cast<size_t>(at)].Y = NewY();
      FSource.SetYValue(at, FReference[static_cast<size_t>(at)].Y);
    } else if (kind < 82) {
      // Sorts once without touching FSorted, so in an unsorted source the next item is appended
      // again.
      FSource.Sort();
      SortReference();
    } else if (kind < 92) {
      FSorted = !FSorted;
      FSource.SetSorted(FSorted);
      if (FSorted) SortReference();
    } else if (kind < 95) {
      // Turned off before the refill, so the 300,000 plain items are appended; in order, each
      // would shift the items behind its place.
      FSorted = false;
      FSource.SetSorted(false);
      FReference.clear();
      FSource.Clear();
      AddPlain(kPlain / 4);
    } else {
      // 20,000 items fill more than two blocks at the end of the list.
      if (!FSorted) AddPlain(20'000);
    }
  }

  void ExpectSameItems(int AStep) {
    ASSERT_EQ(FSource.Count(), static_cast<int32_t>(FReference.size())) << "step " << AStep;
    for (int32_t i = 0; i < FSource.Count(); ++i) {
      const TChartDataItem &item = FSource.Item(i);
      const TReferenceItem &expected = FReference[static_cast<size_t>(i)];
      // The message is put together only when the comparison fails, which matters for a million
      // items checked in each step.
      ASSERT_TRUE(item.X == expected.X && item.Y == expected.Y && item.Color() == expected.Color &&
                  item.Text() == expected.Text)
          << "step " << AStep << ", item " << i << ": (" << item.X << ", " << item.Y << ", "
          << item.Color() << ", \"" << item.Text() << "\") against (" << expected.X << ", "
          << expected.Y << ", " << expected.Color << ", \"" << expected.Text << "\")";
    }
  }

  TTestRandom FRandom{2027};
  // Multiplying by an odd number is one-to-one modulo 2^32, so NewX gives no value twice until the
  // counter has run through 2^32.
  uint64_t FNextX = 1;
  bool FSorted = false;
  std::vector<TReferenceItem> FReference;
  TListChartSource FSource;
};

// An item appended where a deleted or cleared one lay is plain, and a source leaves no extras
// behind when it goes.
TEST(ListChartSource, ExtrasGoWithTheirItems) {
  // The table is shared by the whole process. Extras left by another test would make the last
  // check fail for a reason that has nothing to do with this source.
  ASSERT_TRUE(TItemExtrasTable::IsEmpty());
  {
    TListChartSource source;
    for (int i = 0; i < 20000; ++i)
      source.Add(i, i, i % 7 == 0 ? "t" : "", i % 5 == 0 ? i : ChartColorNone);
    // 19999 is 7 * 2857, so this item has a text. The plain one added next takes its index and
    // must not inherit it.
    source.Delete(19999);
    source.Add(1, 1);
    EXPECT_EQ(source.Item(19999).Text(), "");
    source.Clear();
    for (int i = 0; i < 20000; ++i) source.Add(i, i);
    for (int i = 0; i < 20000; ++i)
      ASSERT_TRUE(source.Item(i).Text().empty() && source.Item(i).Color() == ChartColorNone) << i;
    // Leaves an item with a text and a colour in the source, so that its destructor has extras to
    // remove.
    source.Add(0, 0, "last", 3);
  }
  EXPECT_TRUE(TItemExtrasTable::IsEmpty()) << "extras outlived their items";
}

TEST_F(ListSourceMarkedAmongPlainItems, EveryItemKeepsItsOwnTextAndColour) {
  AddPlain(kPlain / 2);
  // These go in one after another behind the first 600,000 items, with as many plain ones to
  // follow, so edits at either end or between them have marked items to move.
  for (int i = 0; i < 300; ++i) AddMarked();
  AddPlain(kPlain / 2);
  ExpectSameItems(-1);
  for (int step = 0; step < 60 && !HasFailure(); ++step) {
    Step();
    ExpectSameItems(step);
  }
}

} // namespace
} // namespace velloran
