/*
 * Checks a chart item whose extras, such as its text and colour, are kept apart from it in
 * TItemExtrasTable. The tests change one property and look at the others, copy and move single
 * items, and then let a vector shift a hundred of them. The last test needs the table empty at its
 * start, so items of the earlier tests must have given back their extras when destroyed.
 */
#include "chart/data/chart_data_item.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velloran {
namespace {

TEST(ChartDataItem, KeepsItsColourWhateverElseItHolds) {
  TChartDataItem item;
  EXPECT_EQ(item.Color(), ChartColorNone);
  item.SetColor(0x123456);
  item.SetText("label");
  EXPECT_EQ(item.Color(), 0x123456);
  item.SetColor(-1);
  item.SetYList({1, 2});
  item.SetText("");
  EXPECT_EQ(item.Color(), -1);
  EXPECT_EQ(item.Text(), "");
  item.ResizeYList(0);
  EXPECT_EQ(item.Color(), -1);
  EXPECT_TRUE(item.YList().empty());
  item.ResizeXList(2);
  EXPECT_EQ(item.XList(), (std::vector<double>{0, 0}));
  item.XValues()[1] = 7;
  EXPECT_EQ(item.XList(), (std::vector<double>{0, 7}));
  EXPECT_EQ(item.Color(), -1);
  EXPECT_TRUE(TChartDataItem().YValues().empty());
}

TEST(ChartDataItem, CopiesAreDeepAndMovesLeaveAPlainItem) {
  TChartDataItem item;
  item.X = 1;
  item.Y = 2;
  item.SetText("a");
  item.SetColor(5);
  item.SetYList({3});
  TChartDataItem copy = item;
  copy.SetText("b");
  copy.YValues()[0] = 4;
  EXPECT_EQ(item.Text(), "a");
  EXPECT_EQ(item.YList(), std::vector<double>{3});

  TChartDataItem moved = std::move(copy);
  EXPECT_EQ(moved.Text(), "b");
  EXPECT_EQ(moved.Color(), 5);
  // A moved-from item stays readable and is back to no text and no colour.
  EXPECT_EQ(copy.Text(), "");
  EXPECT_EQ(copy.Color(), ChartColorNone);
  moved = item;
  EXPECT_EQ(moved.Text(), "a");
  moved = TChartDataItem();
  EXPECT_EQ(moved.Text(), "");
  EXPECT_EQ(moved.X, 0);
}

TEST(ChartDataItem, GetYClampsTheIndex) {
  TChartDataItem item;
  item.Y = 1;
  item.SetYList({2, 3});
  // Index 0 is Y itself and the list follows from 1, so index 2 gives the 3 at its end; -5 is
  // raised to 0 and 9 lowered to 2.
  EXPECT_EQ(item.GetY(-5), 1);
  EXPECT_EQ(item.GetY(0), 1);
  EXPECT_EQ(item.GetY(2), 3);
  EXPECT_EQ(item.GetY(9), 3);
}

// The extras live beside the item under its address: a vector that grows and closes gaps moves
// every item, and each must take its own extras along and leave nothing behind.
TEST(ChartDataItem, ItemsMovedByAVectorKeepTheirOwnExtras) {
  ASSERT_TRUE(TItemExtrasTable::IsEmpty());
  {
    std::vector<TChartDataItem> items;
    for (int i = 0; i < 100; ++i) {
      items.emplace_back(i, -i, i % 3 == 0 ? ChartColorNone : i);
      if (i % 2 == 0) items.back().SetText(std::to_string(i));
    }
    items.erase(items.begin() + 10, items.begin() + 20);
    // After the erase items[50] is the item made with i = 60, which has a text and no colour. It
    // is an element of the very vector being shifted, so its extras must reach the new copy
    // intact.
    items.insert(items.begin() + 5, items[50]);
    ASSERT_EQ(items.size(), 91u);
    for (size_t at = 0; at < items.size(); ++at) {
      const TChartDataItem &item = items[at];
      const int i = static_cast<int>(item.X);
      EXPECT_EQ(item.Text(), i % 2 == 0 ? std::to_string(i) : "") << "at " << at;
      EXPECT_EQ(item.Color(), i % 3 == 0 ? ChartColorNone : i) << "at " << at;
    }
  }
  EXPECT_TRUE(TItemExtrasTable::IsEmpty()) << "extras outlived their items";
}

} // namespace
} // namespace velloran
