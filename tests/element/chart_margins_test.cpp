/*
 * These tests check the defaults of both margin classes, that only real changes are reported, and
 * how scaled margins enlarge a rectangle.
 */
#include "chart/element/chart_margins.h"

#include <gtest/gtest.h>

#include "element/element_test_support.h"

namespace velloran {
namespace {

using testing::TLogDrawer;
using testing::TRecordingOwner;

TEST(ChartMargins, DefaultsAndCopy) {
  TChartMargins margins(nullptr);
  EXPECT_EQ(margins.Data(), TRect(4, 4, 4, 4));
  EXPECT_EQ(TChartLabelMargins(nullptr).Data(), TRect(4, 2, 4, 2));

  TChartMargins source(nullptr);
  source.SetLeft(5);
  source.SetTop(6);
  source.SetRight(7);
  source.SetBottom(8);
  margins.Assign(source);
  EXPECT_EQ(margins.Data(), TRect(5, 6, 7, 8));
  EXPECT_EQ(source.Data(), TRect(5, 6, 7, 8));
}

// Label margins start with 2 at the top and bottom, so only the 3 is a change.
TEST(ChartMargins, SettersReportOnlyChanges) {
  TRecordingOwner owner;
  TChartLabelMargins margins(&owner);
  margins.SetTop(2);
  EXPECT_TRUE(owner.Senders.empty());
  margins.SetBottom(3);
  EXPECT_EQ(owner.Senders.size(), 1u);
}

// With a scale of 2 the left side goes from 10 to 10 - 1 * 2 = 8 and the bottom from 40 to 40 + 4
// * 2 = 48.
TEST(ChartMargins, GrowRectScaledMovesEachSideOutwardsByItsScaledDistance) {
  auto drawer = std::make_shared<TLogDrawer>();
  drawer->ScaleFactor = 2;
  TChartMargins margins(nullptr);
  margins.SetLeft(1);
  margins.SetTop(2);
  margins.SetRight(3);
  margins.SetBottom(4);
  TRect r(10, 20, 30, 40);
  margins.GrowRectScaled(*drawer, r);
  EXPECT_EQ(r, TRect(8, 16, 36, 48));
}

} // namespace
} // namespace velloran
