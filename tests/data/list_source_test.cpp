#include "chart/data/list_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "chart/data/chart_error.h"
#include "platform/exception.h"
#include "platform/format.h"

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
    FCountSeen = static_cast<TListChartSource *>(ASender)->Count();
  }

  void AddXs(std::initializer_list<double> AXs) {
    for (double x : AXs) FSource->Add(x, x * 10);
  }
  std::vector<double> Xs() const {
    std::vector<double> result;
    for (const TChartDataItem &item : std::as_const(*FSource)) result.push_back(item.X);
    return result;
  }
  int Take() { return std::exchange(FNotifications, 0); }

  std::unique_ptr<TListChartSource> FSource = std::make_unique<TListChartSource>();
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
  EXPECT_EQ(FSource->SumOfY(), 10000 + 999 * 1000 / 2);
}

TEST_F(ListSource, UnmatchedEndUpdateStillNotifies) {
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
  FSource->DataExtent();
  FSource->Item(2).X = 100; // unseen while the cache stays valid
  FSource->Delete(1);
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{1, 10}, {3, 30}}));
  EXPECT_EQ(FSource->SumOfY(), 40);

  FSource->Delete(1); // held the maximum: rebuilt
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{1, 10}, {1, 10}}));
  EXPECT_EQ(FSource->SumOfY(), 10);
  Take();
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
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{4, 5}, {4, 5}}));
}

TEST_F(ListSource, ItemOutsideTheListRaises) {
  AddXs({1});
  EXPECT_THROW(FSource->Item(1), EListError);
  EXPECT_THROW(FSource->Item(-1), EListError);
  EXPECT_THROW(FSource->SetXValue(1, 0), EListError);
  EXPECT_THROW(FSource->SetYValue(-1, 0), EListError);
  EXPECT_THROW(FSource->SetYList(1, {}), EListError);
}

TEST_F(ListSource, SetXValueAdjustsTheBoundItHeld) {
  AddXs({1, 3, 5});
  FSource->DataExtent();
  Take();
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
  EXPECT_EQ(FSource->DataExtent().B.X, 4);
}

TEST_F(ListSource, SetXValueOnAnEmptyExtentSetsBothBounds) {
  FSource->Add(NaN, 1);
  FSource->Add(NaN, 2);
  FSource->SetXValue(0, 4);
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{4, 1}, {4, 2}}));
}

TEST_F(ListSource, SetXValueMovesTheItemInASortedSource) {
  FSource->SetSorted(true);
  AddXs({1, 2, 3, 4});
  EXPECT_EQ(FSource->SetXValue(0, 3.5), 2);
  EXPECT_EQ(Xs(), (std::vector<double>{2, 3, 3.5, 4}));
  EXPECT_EQ(FSource->SetXValue(3, 0), 0);
  EXPECT_EQ(Xs(), (std::vector<double>{0, 2, 3, 3.5}));
  EXPECT_EQ(FSource->SetXValue(1, 2.5), 1); // stays
  Take();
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
  FSource->SetYValue(2, 5);
  EXPECT_EQ(FSource->SumOfY(), 35);
  EXPECT_EQ(FSource->DataExtent(), (TDoubleRect{{1, 5}, {3, 20}}));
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
  FSource->SetYList(0, {1});
  EXPECT_EQ(FSource->Item(0).YList(), (std::vector<double>{1, 8}));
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

struct VisibleRangeCase {
  const char *name;
  double min, max;
  int32_t lb, ub;
};

TEST_F(ListSource, VisibleIndexRangeBisectsASortedSource) {
  FSource->SetSorted(true);
  AddXs({1, 2, 3});
  const VisibleRangeCase cases[] = {
      {"inside", 1.5, 2.5, 1, 1}, {"reversed bounds", 2.5, 1.5, 1, 1},
      {"above all", 4, 9, 3, 2},  {"below all", -5, 0, 0, -1},
      {"exact ends", 1, 3, 0, 2}, {"everything", -Inf, Inf, 0, 2},
      {"one point", 2, 2, 1, 1},  {"between points", 2.2, 2.8, 2, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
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

TEST_F(ListSource, VisibleIndexRangeOfAnEmptySourceIsEmpty) {
  for (bool sorted : {false, true}) {
    FSource->SetSorted(sorted);
    int32_t lb, ub;
    FSource->VisibleIndexRange(0, 1, lb, ub);
    EXPECT_EQ(lb, 0);
    EXPECT_EQ(ub, -1);
  }
}

std::string Localised(std::string AText) {
  for (char &c : AText)
    if (c == '.') c = DefaultFormatSettings().DecimalSeparator;
  return AText;
}

TEST_F(ListSource, FormatMarkTextPassesTheFiveArguments) {
  EXPECT_EQ(FSource->FormatMarkText("%0:.9g", 0, 1.0 / 3, ""), Localised("0.333333333"));
  EXPECT_EQ(FSource->FormatMarkText("%1:.2f%%", 0, 1, ""), Localised("0.00%")); // total 0
  FSource->Add(0, 1);
  FSource->Add(0, 3);
  EXPECT_EQ(FSource->FormatMarkText("%2:s %1:.2f%% of %3:g, x=%4:g", 7, 1, "a"),
            Localised("a 25.00% of 4, x=7"));
  EXPECT_THROW(FSource->FormatMarkText("%0:s", 0, 1, ""), EConvertError);
}

TEST(ChartSource, ValidateFormatNeedsNoSource) {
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
  EXPECT_EQ(FSource->AllYExtent(), (TDoubleRect{{-4, -10}, {2, 5}}));
  FSource->SetYCount(1);
  EXPECT_EQ(FSource->StackedExtent(), FSource->DataExtent());
}

TEST_F(ListSource, DestroyedItNotifiesOnceMoreEmptyAndClearsTheField) {
  AddXs({1, 2});
  Take();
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
  source.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "listener failed\n");
  EXPECT_FALSE(listener.IsSubscribed());
}

TEST(ChartDataItem, GetYClampsTheIndex) {
  TChartDataItem item;
  item.Y = 1;
  item.SetYList({2, 3});
  EXPECT_EQ(item.GetY(-5), 1);
  EXPECT_EQ(item.GetY(0), 1);
  EXPECT_EQ(item.GetY(2), 3);
  EXPECT_EQ(item.GetY(9), 3);
}

} // namespace
} // namespace velloran
