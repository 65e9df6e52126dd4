/*
 * These tests cover data label settings and the link drawn from a data point to its label. Style
 * and format are kept in step and together with Visible decide whether labels are shown.
 * Distances, margins and arrow sizes become pixels through the drawer's scale factor, except the
 * link distance. The drawing tests compare the recorded calls in order, and a recording owner
 * shows which object reports a change.
 */
#include "chart/element/chart_marks.h"

#include <numbers>

#include <gtest/gtest.h>

#include "chart/element/chart_margins.h"
#include "element/element_test_support.h"
#include "platform/exception.h"

namespace velloran {
namespace {

using testing::TLogDrawer;
using testing::TRecordingOwner;
using Calls = std::vector<std::string>;

TEST(ChartMarks, Defaults) {
  TChartMarks marks(nullptr);
  EXPECT_TRUE(marks.Visible());
  EXPECT_EQ(marks.Style(), smsNone);
  EXPECT_EQ(marks.Format(), "");
  EXPECT_EQ(marks.Distance(), 20);
  EXPECT_EQ(marks.Attachment(), maDefault);
  EXPECT_TRUE(marks.AutoMargins());
  EXPECT_EQ(marks.LinkDistance(), 0);
  EXPECT_EQ(marks.YIndex(), 0);
  EXPECT_FALSE(marks.Arrow().Visible());
  EXPECT_TRUE(marks.Frame().Visible());
  EXPECT_EQ(marks.Frame().Color(), clBlack);
  EXPECT_EQ(marks.LabelBrush().Color(), 0x00FFFF);
  EXPECT_EQ(marks.LinkPen().Color(), 0xFFFFFF);
  EXPECT_EQ(marks.Alignment(), taLeftJustify);
  EXPECT_EQ(marks.ExtraAngle(), 0);
}

// Setting a style puts in its format, and setting a known format selects its style. Choosing
// smsCustom keeps the format in place. The three reports come from the first three setters; a
// style and the format it brings count as one change.
TEST(ChartMarks, StyleAndFormatFollowEachOther) {
  TRecordingOwner owner;
  TChartMarks marks(&owner);
  marks.SetStyle(smsValue);
  EXPECT_EQ(marks.Format(), "%0:.9g");
  marks.SetFormat("%2:s");
  EXPECT_EQ(marks.Style(), smsLegend);
  marks.SetStyle(smsCustom);
  EXPECT_EQ(marks.Format(), "%2:s");
  marks.SetStyle(smsCustom); // unchanged
  EXPECT_EQ(owner.Senders.size(), 3u);
}

// The format has to be checked before anything is stored, so that after the exception style and
// format still belong together and no owner has been told of a change.
TEST(ChartMarks, ABadFormatChangesNothing) {
  TRecordingOwner owner;
  TChartMarks marks(&owner);
  marks.SetStyle(smsPercent);
  owner.Senders.clear();
  EXPECT_THROW(marks.SetFormat("%5:s"), EConvertError);
  EXPECT_EQ(marks.Format(), "%1:.2f%%");
  EXPECT_EQ(marks.Style(), smsPercent);
  EXPECT_TRUE(owner.Senders.empty());
}

// A new object is visible but has no style, so it shows nothing. Clearing the format resets the
// style as well, which hides the labels although Visible is still true.
TEST(ChartMarks, LabelsAreShownWhenVisibleWithAStyleAndAFormat) {
  TChartMarks marks(nullptr);
  EXPECT_FALSE(marks.LabelsShown());
  marks.SetStyle(smsValue);
  EXPECT_TRUE(marks.LabelsShown());
  marks.SetVisible(false);
  EXPECT_FALSE(marks.LabelsShown());
  marks.SetVisible(true);
  marks.SetStyle(smsCustom);
  marks.SetFormat(""); // back to smsNone
  EXPECT_FALSE(marks.LabelsShown());
}

struct OffsetCase {
  const char *name;
  TChartMarkAttachment attachment;
  int32_t scale;
  TPoint offset;
};

// Edge attachment gives 20 + 28 / 2 = 34 and 20 + 16 / 2 = 28, while centre attachment leaves out
// the label's half size. Scaling doubles the distance and the margins but not the text: 40 + 36 /
// 2 = 58 and 40 + 20 / 2 = 50.
TEST(ChartMarks, MarkOffsetIsTheDistancePlusHalfTheLabel) {
  // "ab" measures 20 x 13; its box 28 x 16 (36 x 20 with the margins scaled by 2).
  const OffsetCase cases[] = {
      {"edge attached", maDefault, 1, {34, 28}},
      {"centre attached", maCenter, 1, {20, 20}},
      {"scaled", maEdge, 2, {58, 50}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto drawer = std::make_shared<TLogDrawer>();
    drawer->ScaleFactor = c.scale;
    TChartMarks marks(nullptr);
    marks.SetAttachment(c.attachment);
    EXPECT_EQ(marks.MarkOffset(*drawer, "ab"), c.offset);
  }
}

TEST(ChartMarks, TheLinkEndsInAnArrowAtTheDataPoint) {
  auto drawer = std::make_shared<TLogDrawer>();
  TChartMarks marks(nullptr);
  marks.Arrow().SetVisible(true);
  TPointArray previous;
  marks.DrawLabel(*drawer, {100, 50}, {40, 50}, "ab", previous);
  const Calls expected{"SetPen $FFFFFF style 0", "Line (100,50) (40,50)",
                       "Polyline (90,55) (100,50) (90,45)"};
  // The slice skips the font call at the front and stops before the box and text.
  EXPECT_EQ(Calls(drawer->Log.begin() + 1, drawer->Log.begin() + 4), expected);
}

// The start moves from 100 to 90 whatever the scale, but the arrow's default 10 by 5 doubles, so
// its sides are 20 back and 10 off the axis, at (70,60) and (70,40).
TEST(ChartMarks, LinkDistanceMovesTheStartTowardsTheLabel) {
  auto drawer = std::make_shared<TLogDrawer>();
  TChartMarks marks(nullptr);
  marks.Arrow().SetVisible(true);
  marks.SetLinkDistance(10);
  drawer->ScaleFactor = 2; // not scaled
  marks.DrawLink(*drawer, {100, 50}, {40, 50});
  EXPECT_EQ(drawer->Calls("Line"), Calls{"Line (90,50) (40,50)"});
  EXPECT_EQ(drawer->Calls("Polyline"), Calls{"Polyline (70,60) (90,50) (70,40)"});
}

// Hiding the link pen removes the line only; the arrow has its own Visible and is still drawn.
TEST(ChartMarks, AHiddenLinkPenLeavesTheArrowWithoutAnOutline) {
  auto drawer = std::make_shared<TLogDrawer>();
  TChartMarks marks(nullptr);
  marks.Arrow().SetVisible(true);
  marks.LinkPen().SetVisible(false);
  marks.DrawLink(*drawer, {100, 50}, {40, 50});
  EXPECT_EQ(drawer->Log,
            (Calls{"SetPenStyleColor 7 $20000000", "Polyline (90,55) (100,50) (90,45)"}));
}

// A zero angle adds no rotation call. The angle is first cut to whole degrees and then passed in
// tenths, so 17.19 degrees become 170 and not 172. The label angle has the opposite sign of the
// extra angle, and a quarter turn swaps the 28 x 16 box to 16 x 28.
TEST(ChartMarks, ExtraAngleTurnsTheFontByWholeDegrees) {
  auto drawer = std::make_shared<TLogDrawer>();
  TChartMarks marks(nullptr);
  marks.UseLabelFont(*drawer);
  EXPECT_EQ(drawer->Log, Calls{"SetFont"});

  marks.SetExtraAngle(std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(marks.LabelAngle(), -std::numbers::pi / 2);
  EXPECT_EQ(marks.MeasureLabel(*drawer, "ab"), (TPoint{16, 28}));
  marks.SetExtraAngle(0.3); // 17.19 degrees
  drawer->Log.clear();
  marks.UseLabelFont(*drawer);
  EXPECT_EQ(drawer->Log, (Calls{"SetFont", "AddFontRotation 170"}));

  // 3e8 degrees fit 32 bits, their 3e9 tenths do not.
  marks.SetExtraAngle(3e8 * std::numbers::pi / 180);
  EXPECT_THROW(marks.UseLabelFont(*drawer), ERangeError);
}

// The arrow, frame, label brush and label font are changed on the source just to prove that the
// target keeps its defaults for them. The style is not set directly but follows from the copied
// format.
TEST(ChartMarks, AssignCopiesTheLabelSettingsNotTheirLook) {
  TChartMarks source(nullptr), target(nullptr);
  source.LinkPen().SetColor(clRed);
  source.SetAutoMargins(false);
  source.SetAttachment(maCenter);
  source.SetDistance(7);
  source.SetLinkDistance(3);
  source.SetFormat("%2:s");
  source.SetYIndex(2);
  source.SetShape(clsRoundRect);
  source.Arrow().SetVisible(true);
  source.Frame().SetColor(clRed);
  source.LabelBrush().SetColor(clRed);
  source.LabelFont().SetSize(30);
  target.Assign(source);
  EXPECT_EQ(target.LinkPen().Color(), clRed);
  EXPECT_FALSE(target.AutoMargins());
  EXPECT_EQ(target.Attachment(), maCenter);
  EXPECT_EQ(target.Distance(), 7);
  EXPECT_EQ(target.LinkDistance(), 3);
  EXPECT_EQ(target.Format(), "%2:s");
  EXPECT_EQ(target.Style(), smsLegend);
  EXPECT_EQ(target.YIndex(), 2);
  EXPECT_EQ(target.Shape(), clsRoundRect);
  EXPECT_FALSE(target.Arrow().Visible());
  EXPECT_EQ(target.Frame().Color(), clBlack);
  EXPECT_EQ(target.LabelBrush().Color(), 0x00FFFF);
  EXPECT_EQ(target.LabelFont().Size(), 0);
}

// The parts exist before the owner is set, so SetOwner has to hand it on; otherwise their changes
// would go unreported. Each part is its own sender.
TEST(ChartMarks, SetOwnerTakesTheArrowAndMarginsAlong) {
  TRecordingOwner owner;
  TChartMarks marks(nullptr);
  marks.SetOwner(&owner);
  marks.Arrow().SetLength(3);
  marks.Margins().SetLeft(1);
  marks.LabelFont().SetSize(12);
  const std::vector<TObject *> expected{&marks.Arrow(), &marks.Margins(), &marks.LabelFont()};
  EXPECT_EQ(owner.Senders, expected);
}

} // namespace
} // namespace velloran
