/*
 * These tests fix how chart elements tell their owner about changes, using an owner that records
 * the sender of each report. A setter reports its own element, and objects held by an element
 * report themselves through the same owner. Copying with Assign transfers values but leaves the
 * owner as it was, and an element without an owner still accepts changes.
 */
#include "chart/element/chart_element.h"

#include <gtest/gtest.h>

#include "chart/element/chart_margins.h"
#include "chart/element/chart_pen.h"
#include "chart/element/chart_range.h"
#include "chart/element/chart_shadow.h"
#include "chart/element/series_pointer.h"
#include "chart/legend/chart_legend.h"
#include "element/element_test_support.h"
#include "platform/strings.h"

namespace velloran {
namespace {

using testing::TRecordingOwner;

// The first two setters pass the default values and must stay silent; the next two change
// something and report once each.
TEST(ChartElement, ReportsChangesWithItselfAsSenderOnlyWhenTheValueChanges) {
  TRecordingOwner owner;
  TChartShadow shadow(&owner);
  shadow.SetVisible(false); // the default
  shadow.SetOffsetX(8);     // the default
  EXPECT_TRUE(owner.Senders.empty());
  shadow.SetVisible(true);
  shadow.SetTransparency(0);
  ASSERT_EQ(owner.Senders.size(), 2u);
  EXPECT_EQ(owner.Senders[0], &shadow);
  EXPECT_EQ(owner.Senders[1], &shadow);
}

TEST(ChartElement, WithoutAnOwnerAcceptsChangesSilently) {
  TChartMargins margins(nullptr);
  margins.SetLeft(9);
  margins.SetVisible(true);
  EXPECT_EQ(margins.Left(), 9);
  EXPECT_TRUE(margins.Visible());
}

// The expected list follows the order of the changes. Neither the pointer nor the legend appears
// in it, so a receiver has to recognise the inner objects as senders.
TEST(ChartElement, OwnedPensBrushesFontsAndListsReportWithThemselvesAsSender) {
  TRecordingOwner owner;
  TSeriesPointer pointer(&owner);
  pointer.Pen().SetColor(clRed);
  pointer.Brush().SetStyle(bsCross);
  TChartLegend legend(&owner);
  legend.GroupFont().SetSize(14);
  legend.GroupTitles().Add("Group 0");
  const std::vector<TObject *> expected{&pointer.Pen(), &pointer.Brush(), &legend.GroupFont(),
                                        &legend.GroupTitles()};
  EXPECT_EQ(owner.Senders, expected);
}

// Only the last sender is fixed here: reports may come from the pen during the copy, but the
// pointer itself must report at the end.
TEST(ChartElement, ObjectValuedSettersCopyAndThenReportTheElement) {
  TRecordingOwner owner;
  TSeriesPointer pointer(&owner);
  TChartPen red;
  red.SetColor(clRed);
  red.SetVisible(false);
  pointer.SetPen(red);
  EXPECT_EQ(pointer.Pen().Color(), clRed);
  EXPECT_FALSE(pointer.Pen().Visible());
  EXPECT_NE(&pointer.Pen(), &red);
  ASSERT_FALSE(owner.Senders.empty());
  EXPECT_EQ(owner.Senders.back(), &pointer);
}

TEST(ChartElement, SetOwnerRedirectsLaterChanges) {
  TRecordingOwner first, second;
  TChartRange range(&first);
  range.SetOwner(&second);
  range.SetMin(1);
  EXPECT_TRUE(first.Senders.empty());
  EXPECT_EQ(second.Senders.size(), 1u);
  EXPECT_EQ(range.Owner(), &second);
}

// The two elements have different owners, so a copied owner would show.
TEST(ChartElement, AssignCopiesVisibleButKeepsItsOwnOwner) {
  TRecordingOwner owner, other;
  TChartShadow source(&other), target(&owner);
  source.SetVisible(true);
  target.Assign(source);
  EXPECT_TRUE(target.Visible());
  EXPECT_EQ(target.Owner(), &owner);
}

// Each source value differs from its default, so a property that Assign skips makes the test fail.
TEST(ChartShadow, DefaultsAndCopy) {
  TChartShadow shadow(nullptr);
  EXPECT_FALSE(shadow.Visible());
  EXPECT_EQ(shadow.Color(), clBlack);
  EXPECT_EQ(shadow.OffsetX(), 8);
  EXPECT_EQ(shadow.OffsetY(), 8);
  EXPECT_EQ(shadow.Transparency(), 128);
  TChartShadow source(nullptr);
  source.SetColor(clRed);
  source.SetOffsetX(1);
  source.SetOffsetY(2);
  source.SetTransparency(3);
  source.SetVisible(true);
  shadow.Assign(source);
  EXPECT_EQ(shadow.Color(), clRed);
  EXPECT_EQ(shadow.OffsetX(), 1);
  EXPECT_EQ(shadow.OffsetY(), 2);
  EXPECT_EQ(shadow.Transparency(), 3);
  EXPECT_TRUE(shadow.Visible());
}

} // namespace
} // namespace velloran
