/*
 * These tests cover an extent of four bounds, each with a flag that says whether it is used.
 * ValidateBounds compares the bounds of a direction only when both of its flags are set; on
 * failure it clears both flags and throws. A recording owner shows which steps go through the
 * setters, since here every setter call reports.
 */
#include "chart/element/chart_extent.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "element/element_test_support.h"

namespace velloran {
namespace {

using testing::TRecordingOwner;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A report from an extent is therefore no proof that a value differs from the one before.
TEST(ChartExtent, SettersReportEvenWithoutAChange) {
  TRecordingOwner owner;
  TChartExtent extent(&owner);
  extent.SetXMin(0);
  extent.SetUseYMax(false);
  EXPECT_EQ(owner.Senders.size(), 2u);
}

TEST(ChartExtent, AssignCopiesValuesAndFlags) {
  TChartExtent source(nullptr), target(nullptr);
  source.SetXMin(1);
  source.SetYMin(2);
  source.SetXMax(3);
  source.SetYMax(4);
  source.SetUseXMin(true);
  source.SetUseYMax(true);
  target.Assign(source);
  EXPECT_EQ(target.XMin(), 1);
  EXPECT_EQ(target.YMin(), 2);
  EXPECT_EQ(target.XMax(), 3);
  EXPECT_EQ(target.YMax(), 4);
  EXPECT_TRUE(target.UseXMin());
  EXPECT_FALSE(target.UseYMin());
  EXPECT_FALSE(target.UseXMax());
  EXPECT_TRUE(target.UseYMax());
}

// Each After field tells whether both flags of a direction are still set, so it is also false when
// only one bound was in use and nothing was cleared.
struct ValidateCase {
  const char *name;
  bool useXMin, useXMax, useYMin, useYMax;
  double xMin, xMax, yMin, yMax;
  const char *error; // nullptr: valid
  bool xFlagsAfter, yFlagsAfter;
};

// Equal bounds fail too, as 10 >= 10 holds. X is checked first and its error ends the call, so a
// bad Y range keeps its flags until a later call. Comparisons with NaN are false, so such a bound
// passes.
TEST(ChartExtent, ValidateBoundsDropsTheBoundsOfAFailingDirection) {
  const ValidateCase cases[] = {
      {"increasing X", true, true, false, false, 0, 10, 0, 0, nullptr, true, false},
      {"equal X", true, true, false, false, 10, 10, 0, 0, "ChartExtent: XMin >= XMax", false,
       false},
      {"decreasing Y", false, false, true, true, 0, 0, 5, 1, "ChartExtent: YMin >= YMax", false,
       false},
      {"X fails first, Y kept", true, true, true, true, 3, 2, 5, 1, "ChartExtent: XMin >= XMax",
       false, true},
      {"one bound used only", true, false, false, false, 10, 1, 0, 0, nullptr, false, false},
      {"NaN never fails", true, true, false, false, NaN, 1, 0, 0, nullptr, true, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TRecordingOwner owner;
    TChartExtent extent(&owner);
    extent.SetXMin(c.xMin);
    extent.SetXMax(c.xMax);
    extent.SetYMin(c.yMin);
    extent.SetYMax(c.yMax);
    extent.SetUseXMin(c.useXMin);
    extent.SetUseXMax(c.useXMax);
    extent.SetUseYMin(c.useYMin);
    extent.SetUseYMax(c.useYMax);
    // The setters above have reported already; from here on only reports caused by ValidateBounds
    // count.
    owner.Senders.clear();
    if (c.error) {
      try {
        extent.ValidateBounds();
        ADD_FAILURE() << "no error";
      } catch (const EExtentError &e) {
        EXPECT_EQ(e.Message(), c.error);
      }
      EXPECT_EQ(owner.Senders.size(), 2u); // one per flag cleared, through its setter
    } else {
      EXPECT_NO_THROW(extent.ValidateBounds());
      EXPECT_TRUE(owner.Senders.empty());
    }
    EXPECT_EQ(extent.UseXMin() && extent.UseXMax(), c.xFlagsAfter);
    EXPECT_EQ(extent.UseYMin() && extent.UseYMax(), c.yFlagsAfter);
  }
}

// The untouched default bounds already fail once both flags are set, and a handler for the base
// class catches the error.
TEST(ChartExtent, ErrorIsAChartError) {
  TChartExtent extent(nullptr);
  extent.SetUseXMin(true);
  extent.SetUseXMax(true);
  EXPECT_THROW(extent.ValidateBounds(), EChartError);
}

} // namespace
} // namespace velloran
