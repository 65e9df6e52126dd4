/*
 * These tests cover the defaults of the chart pens and brushes and the way pens copy and report.
 * Pens held by a series pointer report to its owner, which makes the number of reports countable.
 */
#include "chart/element/chart_pen.h"

#include <gtest/gtest.h>

#include "chart/element/chart_brush.h"
#include "chart/element/series_pointer.h"
#include "chart/legend/chart_legend.h"
#include "element/element_test_support.h"

namespace velloran {
namespace {

using testing::TRecordingOwner;

TEST(ChartPens, DeclaredDefaults) {
  TChartPen pen;
  EXPECT_TRUE(pen.Visible());
  EXPECT_EQ(pen.Color(), clBlack);
  EXPECT_EQ(pen.Style(), psSolid);
  EXPECT_EQ(pen.Width(), 1);
  EXPECT_FALSE(TChartTitleFramePen().Visible());
  EXPECT_EQ(TChartLinkPen().Color(), 0xFFFFFF);
  EXPECT_TRUE(TChartLinkPen().Visible());
  EXPECT_FALSE(TChartLegendGridPen().Visible());
  EXPECT_EQ(TClearBrush().Style(), bsClear);
  EXPECT_EQ(TChartLabelBrush().Color(), 0x00FFFF);
  EXPECT_EQ(TChartLabelBrush().Style(), bsSolid);
}

// The pen is visible from the start, yet both calls report, unlike the Visible of a shadow.
TEST(ChartPens, VisibleNotifiesEvenWhenUnchanged) {
  TRecordingOwner owner;
  TSeriesPointer pointer(&owner);
  pointer.Pen().SetVisible(true);
  pointer.Pen().SetVisible(true);
  EXPECT_EQ(owner.Senders.size(), 2u);
}

// The target is hidden by the first copy, so the second one shows that a plain pen passes on its
// colour without resetting Visible to true.
TEST(ChartPens, AssignTakesVisibleFromChartPensOnly) {
  TChartPen hidden;
  hidden.SetVisible(false);
  hidden.SetWidth(3);
  TChartPen target;
  target.Assign(hidden);
  EXPECT_FALSE(target.Visible());
  EXPECT_EQ(target.Width(), 3);

  TPen plain;
  plain.SetColor(clRed);
  target.Assign(plain);
  EXPECT_FALSE(target.Visible()); // a plain pen has no Visible to give
  EXPECT_EQ(target.Color(), clRed);
}

// The counts add up over the test. The last copy changes visibility, colour and width together and
// still raises the count by only one, from 1 to 2.
TEST(ChartPens, AssignReportsOnceAndOnlyAChange) {
  TRecordingOwner owner;
  TSeriesPointer pointer(&owner);
  TChartPen source;
  pointer.Pen().Assign(source); // the same settings
  EXPECT_TRUE(owner.Senders.empty());

  source.SetVisible(false);
  pointer.Pen().Assign(source); // only Visible differs
  EXPECT_FALSE(pointer.Pen().Visible());
  EXPECT_EQ(owner.Senders.size(), 1u);

  source.SetVisible(true);
  source.SetColor(clRed);
  source.SetWidth(2);
  pointer.Pen().Assign(source);
  EXPECT_EQ(owner.Senders.size(), 2u);
}

} // namespace
} // namespace velloran
