/*
 * Checks how a chart title measures, places, draws and copies itself, using a drawer that logs
 * calls as text. Measure settles the centre and moves the caller's y past the title; Draw then
 * paints around that centre, so tests that compare drawing calls measure first and clear the log.
 * The title and drawer belong to a fixture built anew for each test, so a changed brush or font
 * does not carry over.
 */
#include "chart/element/chart_title.h"

#include <numbers>

#include <gtest/gtest.h>

#include "chart/element/chart_margins.h"
#include "chart/element/chart_pen.h"
#include "element/element_test_support.h"
#include "platform/brush.h"
#include "platform/font.h"
#include "platform/strings.h"

namespace velloran {
namespace {

using testing::TLogDrawer;
using testing::TRecordingOwner;
using Calls = std::vector<std::string>;

// A visible title whose single line "ab" measures 20 x 13 on the test drawer.
struct ChartTitle : ::testing::Test {
  std::shared_ptr<TLogDrawer> drawer = std::make_shared<TLogDrawer>();
  TChartTitle title{nullptr};
  ChartTitle() {
    title.SetVisible(true);
    title.Text().Add("ab");
  }
};

TEST_F(ChartTitle, DefaultsAreThoseOfAHiddenCentredTitle) {
  TChartTitle fresh(nullptr);
  EXPECT_FALSE(fresh.Visible());
  EXPECT_EQ(fresh.Alignment(), taCenter);
  EXPECT_EQ(fresh.Brush().Color(), clBtnFace);
  EXPECT_EQ(fresh.Font().Color(), 0xFF0000);
  EXPECT_FALSE(fresh.Frame().Visible());
  EXPECT_EQ(fresh.Margin(), 4);
  EXPECT_EQ(fresh.Margins().Data(), TRect(4, 2, 4, 2));
  EXPECT_EQ(fresh.Text().Count(), 0);
  EXPECT_TRUE(fresh.Clipped());
}

TEST_F(ChartTitle, MeasuresItsBoxAndTakesItsRow) {
  // The text box -10 .. 10 by -6 .. 6 (each half by integer division) grows by the label
  // margins to -14 .. 14 by -8 .. 8.
  EXPECT_EQ(title.MeasureLabel(*drawer, "ab"), (TPoint{28, 16}));
  // The box is 16 high: its centre lands at 10 + 8 = 18, and y moves on by 16 plus the default
  // margin of 4, to 30.
  int32_t y = 10;
  title.Measure(*drawer, +1, 0, 600, y);
  EXPECT_EQ(title.Center(), (TPoint{300, 18}));
  EXPECT_EQ(y, 30);
}

// One placement within 0 .. 600: y is the free edge before Measure, yAfter the edge it leaves. A
// dir of +1 stacks downwards and -1 upwards, so at the foot 200 - 8 gives centre 192 and 200 - 16
// - 4 gives 180.
struct PlacementCase {
  const char *name;
  TAlignment alignment;
  int32_t dir, y;
  TPoint center;
  int32_t yAfter;
};

TEST_F(ChartTitle, PlacesItselfByAlignmentAndDirection) {
  const PlacementCase cases[] = {
      {"left", taLeftJustify, +1, 10, {14, 18}, 30},
      {"right", taRightJustify, +1, 10, {586, 18}, 30},
      {"foot, from the bottom edge", taCenter, -1, 200, {300, 192}, 180},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    title.SetAlignment(c.alignment);
    int32_t y = c.y;
    title.Measure(*drawer, c.dir, 0, 600, y);
    EXPECT_EQ(title.Center(), c.center);
    EXPECT_EQ(y, c.yAfter);
  }
}

// The hidden title has text and the visible one has none, so each condition is tested alone; y
// must not move even by the margin.
TEST_F(ChartTitle, HiddenOrEmptyTakesNoRoomAndDrawsNothing) {
  TChartTitle empty(nullptr);
  empty.SetVisible(true);
  title.SetVisible(false);
  for (TChartTitle *t : {&title, &empty}) {
    int32_t y = 10;
    t->Measure(*drawer, +1, 0, 600, y);
    EXPECT_EQ(y, 10);
    t->Draw(*drawer);
  }
  EXPECT_TRUE(drawer->Log.empty());
}

TEST_F(ChartTitle, DrawsItsBoxThenItsText) {
  int32_t y = 10;
  title.Measure(*drawer, +1, 0, 600, y);
  drawer->Log.clear();
  title.Draw(*drawer);
  // The box corners are 300 -+ 14 by 18 -+ 8; the text starts inside them by the label margins, at
  // 286 + 4 and 10 + 2.
  const Calls expected{"SetFont", "SetBrush $FF00000F style 0",
                       "SetPenStyleColor 7 $20000000", // the frame is hidden
                       "Polygon (286,10) (286,26) (314,26) (314,10)", "Text (290,12) ab"};
  EXPECT_EQ(drawer->Log, expected);

  title.Frame().SetVisible(true);
  drawer->Log.clear();
  title.Draw(*drawer);
  EXPECT_EQ(drawer->Log[2], "SetPen $0 style 0");
}

TEST_F(ChartTitle, WithoutABoxMeasuresTheBareTextAndDrawsNoPolygon) {
  // With the frame hidden too, a clear brush leaves no box and the label margins drop out: the
  // height is 2 * 6 = 12, and y ends at 10 + 12 + 4 = 26.
  title.Brush().SetStyle(bsClear);
  EXPECT_FALSE(title.HasBox());
  EXPECT_EQ(title.MeasureLabel(*drawer, "ab"), (TPoint{20, 12}));
  int32_t y = 10;
  title.Measure(*drawer, +1, 0, 600, y);
  EXPECT_EQ(y, 26);
  drawer->Log.clear();
  title.Draw(*drawer);
  EXPECT_EQ(drawer->Log, (Calls{"SetFont", "SetBrush $FF00000F style 1", "Text (290,10) ab"}));
}

TEST_F(ChartTitle, VerticalTextExchangesWidthAndHeight) {
  // Orientation counts tenths of a degree, with the opposite sign to LabelAngle: 900 becomes
  // -pi/2.
  title.Font().SetOrientation(900);
  EXPECT_DOUBLE_EQ(title.LabelAngle(), -std::numbers::pi / 2);
  EXPECT_EQ(title.MeasureLabel(*drawer, "ab"), (TPoint{16, 28}));
}

TEST_F(ChartTitle, LinesAreJoinedAndAlignedWithinTheTextWidth) {
  title.Text().Add("abcd"); // 40 x (13 + 2 + 13)
  int32_t y = 0;
  title.Measure(*drawer, +1, 0, 600, y);
  EXPECT_EQ(title.Center(), (TPoint{300, 16}));
  drawer->Log.clear();
  title.Draw(*drawer);
  // Centred on x 300, the lines start at 300 - 10 and 300 - 20; the second sits 13 + 2 below the
  // first.
  EXPECT_EQ(drawer->Calls("Text"), (Calls{"Text (290,2) ab", "Text (280,17) abcd"}));
}

TEST_F(ChartTitle, ReportsChangesOfItsTextAndObjects) {
  TRecordingOwner owner;
  TChartTitle t(&owner);
  t.Text().Add("x");
  t.Font().SetSize(20);
  t.Margins().SetLeft(1);
  // The sender is the changed part, not the title, and construction itself reports nothing.
  const std::vector<TObject *> expected{&t.Text(), &t.Font(), &t.Margins()};
  EXPECT_EQ(owner.Senders, expected);
}

TEST_F(ChartTitle, MirrorsLeftAndRightAlignment) {
  const std::pair<TAlignment, TAlignment> cases[] = {
      {taLeftJustify, taRightJustify}, {taRightJustify, taLeftJustify}, {taCenter, taCenter}};
  for (const auto &[before, after] : cases) {
    title.SetAlignment(before);
    title.UpdateBidiMode();
    EXPECT_EQ(title.Alignment(), after);
  }
}

TEST_F(ChartTitle, AssignCopiesEverythingButTheMargin) {
  TChartTitle target(nullptr);
  title.Brush().SetColor(clRed);
  title.Font().SetSize(20);
  title.Frame().SetVisible(true);
  // Differs from the default 4, so a copied margin would show in the target.
  title.SetMargin(9);
  title.SetAlignment(taRightJustify);
  title.SetShape(clsEllipse);
  title.SetClipped(false);
  title.SetCalloutAngle(200);
  title.SetOverlapPolicy(opHideNeighbour);
  title.Margins().SetTop(7);
  target.Assign(title);
  EXPECT_TRUE(target.Visible());
  EXPECT_EQ(target.Brush().Color(), clRed);
  EXPECT_EQ(target.Font().Size(), 20);
  EXPECT_TRUE(target.Frame().Visible());
  EXPECT_EQ(target.Text().Text(), "ab\n");
  EXPECT_EQ(target.Margin(), 4);
  EXPECT_EQ(target.Alignment(), taRightJustify);
  EXPECT_EQ(target.Shape(), clsEllipse);
  EXPECT_FALSE(target.Clipped());
  EXPECT_EQ(target.CalloutAngle(), 200u);
  EXPECT_EQ(target.OverlapPolicy(), opHideNeighbour);
  EXPECT_EQ(target.Margins().Top(), 7);
}

} // namespace
} // namespace velloran
