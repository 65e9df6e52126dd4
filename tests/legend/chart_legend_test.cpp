/*
 * Pins the values that a new legend and a new set of series legend settings start with, then
 * checks how a change of reading direction moves the legend. The objects are built on a null
 * pointer and nothing is drawn, so the results depend on the constructors and setters alone.
 */
#include "chart/legend/chart_legend.h"

#include <gtest/gtest.h>

#include "chart/legend/chart_series_legend.h"
#include "element/element_test_support.h"
#include "platform/strings.h"

namespace velloran {
namespace {

TEST(ChartLegend, Defaults) {
  TChartLegend legend(nullptr);
  EXPECT_FALSE(legend.Visible());
  EXPECT_EQ(legend.Alignment(), laTopRight);
  EXPECT_TRUE(legend.UseSidebar());
  EXPECT_EQ(legend.ColumnCount(), 1);
  EXPECT_EQ(legend.FixedItemHeight(), 0);
  EXPECT_FALSE(legend.Inverted());
  EXPECT_EQ(legend.ItemFillOrder(), lfoColRow);
  EXPECT_EQ(legend.MarginX(), 4);
  EXPECT_EQ(legend.MarginY(), 4);
  EXPECT_EQ(legend.Spacing(), 4);
  EXPECT_EQ(legend.SymbolWidth(), 20);
  EXPECT_EQ(legend.Transparency(), 0);
  EXPECT_TRUE(legend.Frame().Visible());
  EXPECT_FALSE(legend.GridHorizontal().Visible());
  EXPECT_EQ(legend.GroupTitles().Count(), 0);

  TChartSeriesLegend series(nullptr);
  EXPECT_TRUE(series.Visible());
  EXPECT_EQ(series.Format(), "");
  EXPECT_EQ(series.GroupIndex(), -1);
  EXPECT_EQ(series.Order(), -1);
  EXPECT_EQ(series.Multiplicity(), lmSingle);
  EXPECT_EQ(series.UserItemsCount(), 1);
  EXPECT_FALSE(series.OnCreate());
  EXPECT_FALSE(series.OnDraw());
}

// Both directions of a pair are listed because mirroring has to be its own inverse: laTopLeft
// becomes laTopRight and laTopRight becomes laTopLeft. The two centred alignments have no side to
// swap and must stay.
TEST(ChartLegend, MirrorsLeftAndRightForTheOtherReadingDirection) {
  const std::pair<TLegendAlignment, TLegendAlignment> cases[] = {
      {laTopLeft, laTopRight},    {laCenterLeft, laCenterRight},    {laBottomLeft, laBottomRight},
      {laTopRight, laTopLeft},    {laCenterRight, laCenterLeft},    {laBottomRight, laBottomLeft},
      {laTopCenter, laTopCenter}, {laBottomCenter, laBottomCenter},
  };
  for (const auto &[before, after] : cases) {
    TChartLegend legend(nullptr);
    legend.SetAlignment(before);
    legend.UpdateBidiMode();
    EXPECT_EQ(legend.Alignment(), after) << before;
  }
}

} // namespace
} // namespace velloran
