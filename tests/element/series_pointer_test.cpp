/*
 * Checks the exact drawing calls a series pointer makes for its style, size, colours and angle, as
 * logged by a test drawer. Drawing sets the brush, then the pen, then emits the shape; ShapeCalls
 * cuts that setup off, while the colour test compares it in full. DrawSize takes half-sizes
 * directly, whereas Draw uses the pointer's own sizes multiplied by the drawer's scale.
 */
#include "chart/element/series_pointer.h"

#include <numbers>

#include <gtest/gtest.h>

#include "chart/element/chart_pen.h"
#include "element/element_test_support.h"
#include "platform/brush.h"

namespace velloran {
namespace {

using testing::TLogDrawer;
using Calls = std::vector<std::string>;

// The drawing calls after the brush and the pen have been set.
Calls ShapeCalls(const TLogDrawer &ADrawer) {
  // The setup is two entries when the pen is visible and no point colour is passed; an override
  // can add more, so such a log has to be compared whole. The log must hold at least two entries,
  // or begin() + 2 passes its end.
  return Calls(ADrawer.Log.begin() + 2, ADrawer.Log.end());
}

// The shape calls expected for one style. Polygons repeat their first point to close, and the
// ellipse's second corner is one past the grid: 104 + 1, 102 + 1.
struct StyleCase {
  TSeriesPointerStyle style;
  Calls calls;
};

TEST(SeriesPointer, DrawsEveryStyleFromItsShape) {
  // Centre (100, 100), half-sizes 4 x 2: the keypad grid runs over x 96, 100, 104 and
  // y 98 (top row, 7 8 9), 100, 102 (bottom row, 1 2 3).
  const StyleCase cases[] = {
      {psNone, {}},
      {psRectangle, {"Polygon (96,102) (96,98) (104,98) (104,102) (96,102)"}},
      {psCircle, {"Ellipse (96,98) (105,103)"}},
      {psCross, {"Polyline (100,102) (100,98)", "Polyline (96,100) (104,100)"}},
      {psDiagCross, {"Polyline (96,102) (104,98)", "Polyline (96,98) (104,102)"}},
      {psStar,
       {"Polyline (100,102) (100,98)", "Polyline (96,100) (104,100)", "Polyline (96,102) (104,98)",
        "Polyline (96,98) (104,102)"}},
      {psLowBracket, {"Polyline (96,100) (96,102) (100,102) (104,102) (104,100)"}},
      {psHighBracket, {"Polyline (96,100) (96,98) (100,98) (104,98) (104,100)"}},
      {psLeftBracket, {"Polyline (100,98) (96,98) (96,100) (96,102) (100,102)"}},
      {psRightBracket, {"Polyline (100,98) (104,98) (104,100) (104,102) (100,102)"}},
      {psDiamond, {"Polygon (100,98) (96,100) (100,102) (104,100) (100,98)"}},
      {psTriangle, {"Polygon (96,102) (100,98) (104,102) (96,102)"}},
      {psLeftTriangle, {"Polygon (100,98) (96,100) (100,102) (100,98)"}},
      {psRightTriangle, {"Polygon (100,98) (104,100) (100,102) (100,98)"}},
      {psVertBar, {"Polyline (100,98) (100,102)"}},
      {psHorBar, {"Polyline (96,100) (104,100)"}},
      {psPoint, {"PutPixel (100,100) $FF"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.style);
    auto drawer = std::make_shared<TLogDrawer>();
    TSeriesPointer pointer(nullptr);
    pointer.SetStyle(c.style);
    // Red tells the pen from the white brush: psPoint must put its pixel in the pen colour, $FF.
    pointer.Pen().SetColor(clRed);
    pointer.DrawSize(*drawer, {100, 100}, {4, 2}, ChartColorNone, 0);
    // Stops before ShapeCalls would step past the end of a short log.
    ASSERT_GE(drawer->Log.size(), 2u);
    EXPECT_EQ(drawer->Log[0], "SetBrush $FFFFFF style 0");
    EXPECT_EQ(drawer->Log[1], "SetPen $FF style 0");
    EXPECT_EQ(ShapeCalls(*drawer), c.calls);
  }
}

TEST(SeriesPointer, DrawUsesTheScaledSizes) {
  auto drawer = std::make_shared<TLogDrawer>();
  TSeriesPointer pointer(nullptr);
  pointer.SetStyle(psDiamond);
  pointer.Draw(*drawer, {100, 100}, ChartColorNone);
  EXPECT_EQ(ShapeCalls(*drawer), Calls{"Polygon (100,96) (96,100) (100,104) (104,100) (100,96)"});

  drawer = std::make_shared<TLogDrawer>();
  drawer->ScaleFactor = 2;
  pointer.SetStyle(psHorBar);
  pointer.SetVertSize(2);
  // The horizontal size of 4 doubles to 8, giving 92 .. 108; the vertical size of 2 must leave no
  // trace in a horizontal bar.
  pointer.Draw(*drawer, {100, 100}, ChartColorNone);
  EXPECT_EQ(ShapeCalls(*drawer), Calls{"Polyline (92,100) (108,100)"});
}

TEST(SeriesPointer, AClearBrushOutlinesClosedShapes) {
  auto drawer = std::make_shared<TLogDrawer>();
  TSeriesPointer pointer(nullptr);
  pointer.Brush().SetStyle(bsClear);
  // The outline needs the repeated first point: without it the polyline would leave the bottom
  // edge open.
  pointer.DrawSize(*drawer, {0, 0}, {1, 1}, ChartColorNone, 0);
  EXPECT_EQ(ShapeCalls(*drawer), Calls{"Polyline (-1,1) (-1,-1) (1,-1) (1,1) (-1,1)"});
}

TEST(SeriesPointer, TurnsItsShapeByTheAngle) {
  auto drawer = std::make_shared<TLogDrawer>();
  TSeriesPointer pointer(nullptr);
  pointer.SetStyle(psVertBar);
  // The bar's ends lie at (0,-4) and (0,4) from the centre; a quarter turn maps (x,y) to (-y,x),
  // so they become (4,0) and (-4,0), clockwise with y pointing down.
  pointer.DrawSize(*drawer, {100, 100}, {4, 4}, ChartColorNone, std::numbers::pi / 2);
  EXPECT_EQ(ShapeCalls(*drawer), Calls{"Polyline (104,100) (96,100)"});
}

struct OverrideCase {
  const char *name;
  TOverrideColors overrides;
  TChartColor color;
  bool penVisible;
  Calls calls; // before the shape
};

TEST(SeriesPointer, ThePointColourOverridesBrushOrPen) {
  // An override follows the normal setup as an extra colour call that keeps the style.
  // ChartColorNone suppresses it for brush and pen alike, and a hidden pen stays hidden even when
  // the point colour is meant for it.
  const OverrideCase cases[] = {
      {"brush",
       {ocBrush},
       clRed,
       true,
       {"SetBrush $FFFFFF style 0", "SetBrushColor $FF", "SetPen $0 style 0"}},
      {"no colour of its own",
       {ocBrush, ocPen},
       ChartColorNone,
       true,
       {"SetBrush $FFFFFF style 0", "SetPen $0 style 0"}},
      {"pen",
       {ocPen},
       clRed,
       true,
       {"SetBrush $FFFFFF style 0", "SetPen $0 style 0", "SetPenStyleColor 0 $FF"}},
      {"both",
       {ocBrush, ocPen},
       clRed,
       true,
       {"SetBrush $FFFFFF style 0", "SetBrushColor $FF", "SetPen $0 style 0",
        "SetPenStyleColor 0 $FF"}},
      {"hidden pen draws no outline",
       {ocPen},
       clRed,
       false,
       {"SetBrush $FFFFFF style 0", "SetPenStyleColor 7 $20000000"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto drawer = std::make_shared<TLogDrawer>();
    TSeriesPointer pointer(nullptr);
    // With no shape calls from psNone, the whole log is the brush and pen setup.
    pointer.SetStyle(psNone);
    pointer.SetOverrideColor(c.overrides);
    pointer.Pen().SetVisible(c.penVisible);
    pointer.DrawSize(*drawer, {0, 0}, {4, 4}, c.color, 0);
    EXPECT_EQ(drawer->Log, c.calls);
  }
}

TEST(SeriesPointer, DefaultsAndCopy) {
  TSeriesPointer pointer(nullptr);
  EXPECT_TRUE(pointer.Visible());
  EXPECT_EQ(pointer.Style(), psRectangle);
  EXPECT_EQ(pointer.HorizSize(), 4);
  EXPECT_EQ(pointer.VertSize(), 4);
  EXPECT_EQ(pointer.OverrideColor(), TOverrideColors{ocBrush});

  TSeriesPointer source(nullptr);
  source.SetStyle(psStar);
  // The two sizes differ from the default 4 and from each other, so a skipped or swapped copy
  // shows.
  source.SetHorizSize(7);
  source.SetVertSize(8);
  source.SetOverrideColor({ocPen});
  source.Brush().SetColor(clRed);
  source.Pen().SetWidth(3);
  source.SetVisible(false);
  pointer.Assign(source);
  EXPECT_EQ(pointer.Style(), psStar);
  EXPECT_EQ(pointer.HorizSize(), 7);
  EXPECT_EQ(pointer.VertSize(), 8);
  EXPECT_EQ(pointer.OverrideColor(), TOverrideColors{ocPen});
  EXPECT_EQ(pointer.Brush().Color(), clRed);
  EXPECT_EQ(pointer.Pen().Width(), 3);
  EXPECT_FALSE(pointer.Visible());
}

} // namespace
} // namespace velloran
