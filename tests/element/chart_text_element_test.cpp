/*
 * These tests follow a text label from its measured text to the calls on the drawer. The box
 * polygon is built about the origin, may be replaced by a handler, is then turned with the font
 * and moved to the label centre. DrawLabel takes the polygon of the previous label, uses it for
 * the overlap check and leaves the new polygon in its place when the label is drawn. Tests that
 * loop over drawings start each case with a new drawer and an empty polygon.
 */
#include "chart/element/chart_text_element.h"

#include <numbers>

#include <gtest/gtest.h>

#include "chart/draw/geometry.h"
#include "chart/draw/outlines.h"
#include "chart/element/chart_margins.h"
#include "chart/element/chart_marks.h"
#include "element/element_test_support.h"
#include "platform/exception.h"

namespace velloran {
namespace {

using testing::TLogDrawer;
using Calls = std::vector<std::string>;

// The points are taken by value, so the caller's outline stays as it was.
TPointArray Moved(TPointArray APoints, TPoint ABy) {
  for (TPoint &p : APoints) p = p + ABy;
  return APoints;
}

// Data labels with a style, so that their text "ab" (20 x 13 on the test drawer) sits in a
// 28 x 16 box: -14 .. 14 by -8 .. 8 about the label centre.
struct ChartTextElement : ::testing::Test {
  std::shared_ptr<TLogDrawer> drawer = std::make_shared<TLogDrawer>();
  TChartMarks marks{nullptr};
  // Carried from one Draw to the next, so a second label in the same test is checked against the
  // first.
  TPointArray previous;

  void Draw(TPoint ADataPoint, TPoint ACenter, const std::string &AText = "ab") {
    marks.DrawLabel(*drawer, ADataPoint, ACenter, AText, previous);
  }
};

struct ShapeCase {
  TChartLabelShape shape;
  TPointArray polygon; // about the origin
};

// The shorter side is 16, which gives the corner radii 16 div 3 = 5 and 16 div 2 = 8. A
// user-defined shape without a handler has no polygon, so no box is drawn, but the text is still
// written at (100 - 10, 100 - 6).
TEST_F(ChartTextElement, BuildsTheBoxPolygonOfEveryShape) {
  const TRect box(-14, -8, 14, 8);
  const ShapeCase cases[] = {
      {clsRectangle, {{-14, -8}, {-14, 8}, {14, 8}, {14, -8}}},
      {clsEllipse, EllipseOutline(box, 3)},
      {clsRoundRect, RoundRectOutline(box, 5, 3)}, // a third of the shorter side
      {clsRoundSide, RoundRectOutline(box, 8, 3)}, // half of it
      {clsUserDefined, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shape);
    drawer = std::make_shared<TLogDrawer>();
    marks.SetShape(c.shape);
    previous.clear();
    Draw({100, 100}, {100, 100});
    const TPointArray expected = Moved(c.polygon, {100, 100});
    EXPECT_EQ(previous, expected);
    if (expected.empty())
      EXPECT_TRUE(drawer->Polygons.empty());
    else
      EXPECT_EQ(drawer->Polygons, std::vector<TPointArray>{expected});
    EXPECT_EQ(drawer->Calls("Text"), Calls{"Text (90,94) ab"});
  }
}

// The handler sees the box unturned and about the origin, and its points go through the same turn
// and shift as a built-in shape: (0, -8) becomes (-8, 0) and ends at (92,100).
TEST_F(ChartTextElement, OnGetShapeMayReplaceTheBoxBeforeItIsTurned) {
  TRect seen;
  struct Handler {
    TRect *seen;
    void GetShape(TChartTextElement *, const TRect &ABox, TPointArray &APolygon) {
      *seen = ABox;
      APolygon = {{0, ABox.Top}, {ABox.Left, ABox.Bottom}, {ABox.Right, ABox.Bottom}};
    }
  } handler{&seen};
  marks.SetOnGetShape({&handler, &Handler::GetShape});
  marks.LabelFont().SetOrientation(900); // turned by -pi/2: (x, y) becomes (y, -x)
  Draw({100, 100}, {100, 100});
  EXPECT_EQ(seen, TRect(-14, -8, 14, 8));
  EXPECT_EQ(previous, (TPointArray{{92, 100}, {108, 114}, {108, 86}}));
}

// The corner (-14, -8) turns into (-8, 14) and lands at (92,114). The measured size is that of the
// turned box, so width and height swap.
TEST_F(ChartTextElement, TurnsBoxAndTextWithTheFont) {
  marks.LabelFont().SetOrientation(900);
  EXPECT_EQ(marks.MeasureLabel(*drawer, "ab"), (TPoint{16, 28}));
  Draw({100, 100}, {100, 100});
  EXPECT_EQ(previous, (TPointArray{{92, 114}, {108, 114}, {108, 86}, {92, 86}}));
  // The top-left corner of the unrotated text, (-10, -6), turned about the centre.
  EXPECT_EQ(drawer->Calls("Text"), Calls{"Text (94,110) ab"});
}

// Only the margins grow: the width is 20 + 2 * 4 * 2 = 36.
TEST_F(ChartTextElement, ScalesTheMarginsOfTheBox) {
  drawer->ScaleFactor = 2;
  EXPECT_EQ(marks.MeasureLabel(*drawer, "ab"), (TPoint{36, 20}));
}

struct HasBoxCase {
  const char *name;
  TBrushStyle brush;
  bool frameVisible;
  TPenStyle frameStyle;
  bool hasBox;
};

// A frame counts only if it is visible and its style is not clear; either one missing leaves an
// unfilled label without a box.
TEST_F(ChartTextElement, HasABoxWhenFilledOrFramed) {
  const HasBoxCase cases[] = {
      {"filled", bsSolid, false, psSolid, true},
      {"framed", bsClear, true, psSolid, true},
      {"clear frame", bsClear, true, psClear, false},
      {"hidden frame", bsClear, false, psSolid, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    marks.LabelBrush().SetStyle(c.brush);
    marks.Frame().SetVisible(c.frameVisible);
    marks.Frame().SetStyle(c.frameStyle);
    EXPECT_EQ(marks.HasBox(), c.hasBox);
  }
}

// The link runs to the label centre, not to the edge of the box, so the box has to come after it
// to cover its end. The text comes last to stay on top of the fill.
TEST_F(ChartTextElement, DrawsLinkBoxAndTextInThisOrder) {
  Draw({100, 50}, {40, 50});
  const Calls expected{"SetFont",
                       "SetPen $FFFFFF style 0", // the link pen
                       "Line (100,50) (40,50)",
                       "SetBrush $FFFF style 0", // the yellow label brush
                       "SetPen $0 style 0",      // the frame
                       "Polygon (26,42) (26,58) (54,58) (54,42)",
                       "Text (30,44) ab"};
  EXPECT_EQ(drawer->Log, expected);
}

TEST_F(ChartTextElement, UnclippedLabelsSwitchClippingOffAroundThemselves) {
  marks.SetClipped(false);
  Draw({100, 50}, {40, 50});
  ASSERT_GE(drawer->Log.size(), 3u);
  EXPECT_EQ(drawer->Log[1], "EndClip"); // after the font, before the link
  EXPECT_EQ(drawer->Log[2], "SetPen $FFFFFF style 0");
  EXPECT_EQ(drawer->Log.back(), "BeginClip");
}

// The exception comes from the arrow, after clipping was switched off and before the text.
// Clipping must be restored on this path too, or later drawing would run unclipped.
TEST_F(ChartTextElement, ClippingComesBackOnWhenAnUnclippedLabelFails) {
  marks.SetClipped(false);
  marks.Arrow().SetVisible(true);
  marks.Arrow().SetLength(2147483647); // its sides no longer fit a pixel coordinate
  marks.Arrow().SetWidth(2147483647);
  EXPECT_THROW(Draw({100, 50}, {40, 50}), ERangeError);
  EXPECT_EQ(drawer->Log.back(), "BeginClip");
  EXPECT_TRUE(drawer->Calls("Text").empty());
}

// The first label sits on its data point and the second has a hidden pen; the shared log must hold
// no line from either.
TEST_F(ChartTextElement, NoLinkWithoutDistanceOrVisibleLinkPen) {
  Draw({40, 50}, {40, 50});
  marks.LinkPen().SetVisible(false);
  Draw({100, 50}, {40, 150});
  EXPECT_TRUE(drawer->Calls("Line").empty());
}

struct OverlapCase {
  const char *name;
  TChartMarksOverlapPolicy policy;
  TPoint second;
  size_t drawn;
};

// Boxes 28 wide overlap when their centres are 10 apart, but not at 100. A hidden label leaves the
// polygon of the first one in place, so the next label is compared with one that is really on the
// drawing.
TEST_F(ChartTextElement, TheOverlapPolicyKeepsTheFirstOfTwoOverlappingLabels) {
  const OverlapCase cases[] = {
      {"overlapping, hidden", opHideNeighbour, {110, 100}, 1},
      {"overlapping, ignored", opIgnore, {110, 100}, 2},
      {"apart", opHideNeighbour, {200, 100}, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    drawer = std::make_shared<TLogDrawer>();
    previous.clear();
    marks.SetOverlapPolicy(c.policy);
    Draw({100, 100}, {100, 100});
    const TPointArray first = previous;
    Draw(c.second, c.second);
    EXPECT_EQ(drawer->Polygons.size(), c.drawn);
    EXPECT_EQ(drawer->Calls("Text").size(), c.drawn);
    if (c.drawn == 1)
      EXPECT_EQ(previous, first);
    else
      EXPECT_EQ(previous, drawer->Polygons.back());
  }
}

// The angle is given in tenths of a degree: 300 is 30 degrees, or pi / 6. The polygon handed on
// includes the wedge, and the last check makes sure that the outline really differs from the plain
// box.
TEST_F(ChartTextElement, ACalloutAngleAddsAWedgeTowardsTheDataPoint) {
  marks.SetCalloutAngle(300);
  Draw({100, 200}, {100, 100});
  const TPointArray box = Moved({{-14, -8}, {-14, 8}, {14, 8}, {14, -8}}, {100, 100});
  EXPECT_EQ(previous, CalloutOutline(box, {100, 100}, {100, 200}, std::numbers::pi / 6));
  EXPECT_NE(previous, box);
}

} // namespace
} // namespace velloran
