/*
 * Exercises axis drawing by comparing a text log of drawing calls with expected pixel coordinates.
 * A test sets up axes on a bench, calls Layout, which fills the bounds the draw helper works with,
 * then draws and inspects the bench's log. Between drawing passes some tests change settings or
 * helper fields without a second Layout, so those changes have to show up in the next pass by
 * themselves. Two tests go round the axis list and call BeginDrawing and DrawMark on the helper,
 * to probe single marks at the edges of the clip range and the axis bounds.
 */
#include "chart/axis/axis_draw_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "axis/axis_test_support.h"
#include "chart/axis/chart_styles.h"
#include "chart/data/list_source.h"
#include "chart/draw/geometry.h"
#include "chart/element/chart_arrow.h"
#include "chart/element/chart_range.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/linear_transform.h"
#include "platform/exception.h"

namespace velloran {
namespace {

using testing::TAxisBench;
using testing::TFixedMarks;

// Draws every axis of the bench (axes and titles), after a layout, into a fresh log.
std::vector<std::string> DrawAll(TAxisBench &ABench) {
  // The log is emptied first, so a second call in the same test sees just its own pass. No layout
  // happens here: callers run Layout beforehand, and anything they change afterwards is drawn with
  // the existing layout.
  ABench.Drawer->Log.clear();
  int32_t index = 0;
  // Draw takes a depth limit and an index that it advances. Starting at 0 with 1000, far above the
  // z positions 3 and 5 used in these tests, one call covers the whole list.
  ABench.List.Draw(1000, index);
  return ABench.Drawer->Log;
}

// Matches whole log entries, so coordinates, order of the end points and label text must all
// agree.
size_t CountOf(const std::vector<std::string> &ALog, const std::string &AEntry) {
  return static_cast<size_t>(std::count(ALog.begin(), ALog.end(), AEntry));
}

// The default bench maps X 0 .. 10 onto 50 .. 350 and Y 0 .. 100 onto 220 .. 20.
TEST(AxisDraw, ProgramDefaultsDrawGridTickAndLabelButNoLineOrTitle) {
  // One unit of X is 30 pixels, so the mark 5 lies at 50 + 5 * 30 = 200. Its label is 10 pixels
  // wide and centred there, which gives 195; its top is the tick end 224 plus the distance 1.
  TAxisBench bench;
  TFixedMarks marks{5};
  TChartAxis &axis = bench.AddAxis(calBottom);
  axis.Marks().SetSource(&marks.Source);
  bench.Layout();
  const std::vector<std::string> expected = {
      "SetTransparency 0",
      "SetFont",
      // Grid: dotted, across the plot area.
      "SetPen $0 style 2",
      "SetBrushStyleColor 1 $20000000",
      "Line (200,20) (200,220)",
      // Tick: 4 pixels outside.
      "UseThinPen $0",
      "SetFont",
      "Line (200,220) (200,224)",
      // Label: 1 pixel beyond the tick end, no box.
      "SetFont",
      "SetBrush $FFFFFF style 1",
      "Text (195,225) 5",
  };
  // Comparing the whole log pins the order of the calls as well as their content, and an
  // additional call such as an axis line or a title would fail it too.
  EXPECT_EQ(DrawAll(bench), expected);
}

// Ticks run from the inner to the outer side across the axis line, and labels start beyond the
// outer end. On the left the outer end is 50 - 4 = 46, so a 20 pixel wide label starts at 46 - 1 -
// 20 = 25; vertically it is centred on 120, starting at 120 - 6 = 114.
TEST(AxisDraw, TicksAndLabelsOnAllFourSides) {
  struct Case {
    TChartAxisAlignment align;
    const char *grid;
    const char *tick;
    const char *text;
  };
  // Labels "5" (10 x 12) and "50" (20 x 12); inner ticks 3, outer 4; distance 1.
  const Case cases[] = {
      {calBottom, "Line (200,20) (200,220)", "Line (200,217) (200,224)", "Text (195,225) 5"},
      {calTop, "Line (200,20) (200,220)", "Line (200,16) (200,23)", "Text (195,3) 5"},
      {calLeft, "Line (50,120) (350,120)", "Line (46,120) (53,120)", "Text (25,114) 50"},
      {calRight, "Line (50,120) (350,120)", "Line (347,120) (354,120)", "Text (355,114) 50"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.align);
    TAxisBench bench;
    // Bottom and top take the X value 5, left and right the Y value 50.
    TListChartSource source;
    source.Add(5, IsVerticalAlignment(c.align) ? 50 : 5);
    TChartAxis &axis = bench.AddAxis(c.align);
    axis.Marks().SetSource(&source);
    axis.SetTickInnerLength(3);
    bench.Layout();
    const std::vector<std::string> log = DrawAll(bench);
    // Just these three entries are counted, so the test does not depend on pen, font or brush
    // calls, nor on the order of drawing.
    EXPECT_EQ(CountOf(log, c.grid), 1u);
    EXPECT_EQ(CountOf(log, c.tick), 1u);
    EXPECT_EQ(CountOf(log, c.text), 1u);
  }
}

// The z position 3 moves grid line, tick and label 3 pixels to the left and 3 down: the grid line
// at 200 from 20 to 220 becomes 197 from 23 to 223. The 10 given to Layout does not enter into
// these offsets.
TEST(AxisDraw, DepthShiftsEverything) {
  TAxisBench bench;
  TFixedMarks marks{5};
  TChartAxis &axis = bench.AddAxis(calBottom);
  axis.Marks().SetSource(&marks.Source);
  axis.SetZPosition(3);
  bench.Layout(10);
  const std::vector<std::string> log = DrawAll(bench);
  EXPECT_EQ(CountOf(log, "Line (197,23) (197,223)"), 1u);
  EXPECT_EQ(CountOf(log, "Line (197,223) (197,227)"), 1u);
  EXPECT_EQ(CountOf(log, "Text (192,228) 5"), 1u);
}

TEST(AxisDraw, MarksOutsideTheClipRangeOrTheAxisEndsAreSkipped) {
  TAxisBench bench;
  // At 30 pixels a unit these lie at X 20, 50, 350 and 380, one mark on each clip edge and one
  // beyond each.
  TFixedMarks marks{-1, 0, 10, 11};
  TChartAxis &axis = bench.AddAxis(calBottom);
  axis.Marks().SetSource(&marks.Source);
  bench.Layout();
  const std::vector<std::string> log = DrawAll(bench);
  // The marks on the clip edges are drawn, the ones beyond are not.
  EXPECT_EQ(bench.Drawer->Calls("Text"),
            (std::vector<std::string>{"Text (45,225) 0", "Text (340,225) 10"}));

  // The same marks with the axis cut down to 0 .. 5 graph units.
  axis.Helper()->FGraphHigh = 5;
  // FGraphHigh was changed after the layout and DrawAll does not lay out again, so the value 5
  // survives until the marks are tested. The mark 10 is still inside the clip range and is now
  // dropped by the axis end alone.
  DrawAll(bench);
  EXPECT_EQ(bench.Drawer->Calls("Text"), (std::vector<std::string>{"Text (45,225) 0"}));
}

TEST(AxisDraw, MarkOnTheClipEdgeIsDrawnForAMajorAxisOnlyAndHiddenPartsStayHidden) {
  TAxisBench bench;
  TChartAxis &axis = bench.AddAxis(calBottom);
  bench.Layout();
  TAxisDrawHelper &major = *axis.Helper();
  // BeginDrawing precedes the direct DrawMark calls, and the log is cleared after it so that the
  // counts below come from DrawMark alone.
  major.BeginDrawing();
  bench.Drawer->Log.clear();
  major.DrawMark(220, "0", 0); // at the left clip edge
  EXPECT_EQ(bench.Drawer->Calls("Text").size(), 1u);

  // The clone is a separate helper with its own inset, so the major helper keeps drawing marks on
  // the edge and can be used again further down.
  std::unique_ptr<TAxisDrawHelper> minor = major.Clone();
  // An inset of 1 pixel moves the accepted range inside the clip edges: X 50 and 350 are refused,
  // while 0.1 lies at 50 + 3 = 53 and passes.
  minor->FClipInset = 1;
  minor->BeginDrawing();
  bench.Drawer->Log.clear();
  minor->DrawMark(220, "0", 0);
  minor->DrawMark(220, "10", 10); // the right edge
  EXPECT_TRUE(bench.Drawer->Log.empty());
  minor->DrawMark(220, "0.1", 0.1); // 3 pixels inside
  // One grid line and one tick.
  EXPECT_EQ(bench.Drawer->Calls("Line").size(), 2u);

  // A hidden grid pen still leaves the tick and label, hidden marks still the grid line.
  axis.Grid().SetVisible(false);
  bench.Drawer->Log.clear();
  // The visibility of grid and marks is read while the mark is drawn: neither Layout nor
  // BeginDrawing is repeated after the switches are changed.
  major.DrawMark(220, "5", 5);
  EXPECT_EQ(bench.Drawer->Calls("Line"), (std::vector<std::string>{"Line (200,220) (200,224)"}));
  EXPECT_EQ(bench.Drawer->Calls("Text").size(), 1u);
  axis.Grid().SetVisible(true);
  axis.Marks().SetVisible(false);
  bench.Drawer->Log.clear();
  major.DrawMark(220, "5", 5);
  EXPECT_EQ(bench.Drawer->Calls("Line"), (std::vector<std::string>{"Line (200,20) (200,220)"}));
  EXPECT_TRUE(bench.Drawer->Calls("Text").empty());
}

TEST(AxisDraw, MarksJustBeyondTheBoundsCountWithinTwoDoubles) {
  // n doubles beyond ABound in the direction of ATowards.
  const auto beyond = [](double ABound, double ATowards, int AN) {
    // Counting in neighbouring doubles makes the tolerance scale with the value. Just above 8 they
    // are 2^-49 apart, just below 2 only 2^-52, so a fixed epsilon could not separate two steps
    // from three at both bounds.
    for (int i = 0; i < AN; ++i) ABound = std::nextafter(ABound, ATowards);
    return ABound;
  };
  struct Case {
    const char *name;
    bool marksRange; // the bounds are the marks range, not the axis ends
    double graph;
    bool drawn;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"on the high end", false, 8, true},
      {"two doubles above the high end", false, beyond(8, inf, 2), true},
      {"three doubles above the high end", false, beyond(8, inf, 3), false},
      {"two doubles below the low end", false, beyond(2, -inf, 2), true},
      {"three doubles below the low end", false, beyond(2, -inf, 3), false},
      {"two doubles above the marks range", true, beyond(8, inf, 2), true},
      {"three doubles above the marks range", true, beyond(8, inf, 3), false},
      {"three doubles below the marks range", true, beyond(2, -inf, 3), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAxisBench bench;
    TChartAxis &axis = bench.AddAxis(calBottom);
    bench.Layout();
    TAxisDrawHelper &helper = *axis.Helper();
    // Layout fills these four fields, so they are overwritten after it. The pair not under test
    // gets the wider range 0 .. 10, which leaves the 2 .. 8 pair as the only one that can reject
    // the mark.
    helper.FGraphLow = c.marksRange ? 0 : 2;
    helper.FGraphHigh = c.marksRange ? 10 : 8;
    helper.FMarksLow = c.marksRange ? 2 : 0;
    helper.FMarksHigh = c.marksRange ? 8 : 10;
    helper.BeginDrawing();
    bench.Drawer->Log.clear();
    helper.DrawMark(220, "m", c.graph);
    EXPECT_EQ(bench.Drawer->Calls("Text").size(), c.drawn ? 1u : 0u);
  }
}

TEST(AxisDraw, DecreasingChainSwapsTheAxisRangeAndDrawsNoMinorMarks) {
  // Declared before the bench and therefore destroyed after it, so the axis has a live chain
  // throughout this test.
  TChartAxisTransformations chain;
  auto *negate = new TLinearAxisTransform(&chain);
  negate->SetScale(-1);
  negate->SetTransformations(&chain);
  TAxisBench bench;
  TChartAxis &axis = bench.AddAxis(calLeft);
  axis.SetTransformations(&chain);
  // A minor axis is added on purpose: without one, the missing minor ticks checked at the end
  // would prove nothing.
  axis.Minors().Add();
  bench.Layout();
  // Graph 0 .. 100 is axis -0 .. -100: generated as -100 .. 0.
  EXPECT_EQ(bench.MarkValues(axis), (std::vector<double>{-120, -100, -80, -60, -40, -20, 0, 20}));
  const TAxisDrawHelper &helper = *axis.Helper();
  // The bounds are in graph units and stay ascending although the axis values fall. With low and
  // high the wrong way round, no mark could lie between them.
  EXPECT_EQ(helper.FGraphLow, 0);
  EXPECT_EQ(helper.FGraphHigh, 100);
  EXPECT_EQ(helper.FMarksLow, 0);
  EXPECT_EQ(helper.FMarksHigh, 100);
  DrawAll(bench);
  // Only the major ticks, 4 pixels long: no 2-pixel minor ones.
  EXPECT_EQ(bench.Drawer->Calls("Line (4"),
            (std::vector<std::string>{"Line (46,20) (50,20)", "Line (46,60) (50,60)",
                                      "Line (46,100) (50,100)", "Line (46,140) (50,140)",
                                      "Line (46,180) (50,180)", "Line (46,220) (50,220)"}));
}

TEST(AxisDraw, ChainDestroyedAfterTheLayoutLeavesTheIdentityMapping) {
  TAxisBench bench;
  TFixedMarks marks{2};
  TChartAxis &axis = bench.AddAxis(calBottom);
  axis.Marks().SetSource(&marks.Source);
  auto *chain = new TChartAxisTransformations;
  auto *linear = new TLinearAxisTransform(chain);
  linear->SetTransformations(chain);
  linear->SetScale(2);
  axis.SetTransformations(chain);
  bench.Layout();
  DrawAll(bench); // the mark 2 at the graph value 4
  EXPECT_EQ(bench.Drawer->Calls("Line"),
            (std::vector<std::string>{"Line (170,20) (170,220)", "Line (170,220) (170,224)"}));
  // The axis still had this chain at the layout, and no new layout follows. Drawing has to cope
  // with its disappearance and use mark values as graph values: 2 moves from X 50 + 4 * 30 = 170
  // to 50 + 2 * 30 = 110.
  delete chain;
  DrawAll(bench);
  EXPECT_EQ(bench.Drawer->Calls("Line"),
            (std::vector<std::string>{"Line (110,20) (110,220)", "Line (110,220) (110,224)"}));
}

TEST(AxisDraw, MinorMarksBetweenMajorMarksAreNotDrawnTwice) {
  TAxisBench bench;
  TFixedMarks marks{0, 10};
  TChartAxis &axis = bench.AddAxis(calBottom);
  axis.Marks().SetSource(&marks.Source);
  // Five intervals between 0 and 10 put minor marks at 2, 4, 6 and 8. The interval ends coincide
  // with the major marks and must not get a minor mark as well.
  axis.Minors().Add(); // five intervals between neighbouring marks
  bench.Layout();
  const std::vector<std::string> log = DrawAll(bench);
  for (int32_t x : {50, 350}) { // the major marks: one grid line and one 4-pixel tick each
    SCOPED_TRACE(x);
    const std::string at = "(" + std::to_string(x) + ",";
    EXPECT_EQ(CountOf(log, "Line " + at + "20) " + at + "220)"), 1u);
    EXPECT_EQ(CountOf(log, "Line " + at + "220) " + at + "224)"), 1u);
    // A 2-pixel tick here would mean that a minor mark was drawn on top of the major one.
    EXPECT_EQ(CountOf(log, "Line " + at + "220) " + at + "222)"), 0u);
  }
  for (int32_t x : {110, 170, 230, 290}) { // the minor marks: grid and 2-pixel tick
    SCOPED_TRACE(x);
    const std::string at = "(" + std::to_string(x) + ",";
    EXPECT_EQ(CountOf(log, "Line " + at + "20) " + at + "220)"), 1u);
    EXPECT_EQ(CountOf(log, "Line " + at + "220) " + at + "222)"), 1u);
  }
  // Two major and four minor marks, each with a grid line and a tick.
  EXPECT_EQ(bench.Drawer->Calls("Line").size(), 2u * 6);
  // Minor marks have no labels: style smsNone gives empty texts.
  EXPECT_EQ(bench.Drawer->Calls("Text").size(), 2u + 4);
}

TEST(AxisDraw, MinorMarksFollowTheirOwnSettings) {
  TAxisBench bench;
  TFixedMarks marks{0, 10};
  TChartAxis &axis = bench.AddAxis(calBottom);
  axis.Marks().SetSource(&marks.Source);
  TChartMinorAxis &minor = axis.Minors().Add();
  minor.Grid().SetVisible(false);
  minor.SetTickColor(clRed);
  minor.SetTickLength(6);
  // Two intervals leave a single minor mark in the middle, at 5 or X 200. With the tick length 6
  // it ends at 226, and its hidden grid means no line across the plot at that X.
  minor.Intervals().SetCount(2);
  TChartMinorAxis &hidden = axis.Minors().Add();
  hidden.SetVisible(false);
  bench.Layout();
  const std::vector<std::string> log = DrawAll(bench);
  // The drawer logs clRed as $FF; one such pen matches the single mark of the visible minor axis.
  EXPECT_EQ(CountOf(log, "UseThinPen $FF"), 1u);
  EXPECT_EQ(CountOf(log, "Line (200,220) (200,226)"), 1u);
  EXPECT_EQ(CountOf(log, "Line (200,20) (200,220)"), 0u);
}

// Flipping the axis moves the extension to its other end but keeps the order of the line's end
// points. At the bottom, 50 .. 350 becomes 50 .. 360 normally and 40 .. 350 when flipped.
TEST(AxisDraw, AxisLineWithArrow) {
  struct Case {
    const char *name;
    TChartAxisAlignment align;
    bool inverted;
    const char *line;
    TPoint tip;
  };
  // The arrow is 10 long; the line grows by that at the end the arrow points to.
  const Case cases[] = {
      {"bottom: to the right", calBottom, false, "Line (50,220) (360,220)", {360, 220}},
      {"bottom flipped: to the left", calBottom, true, "Line (40,220) (350,220)", {40, 220}},
      {"left: upwards", calLeft, false, "Line (50,220) (50,10)", {50, 10}},
      {"left flipped: downwards", calLeft, true, "Line (50,230) (50,20)", {50, 230}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAxisBench bench;
    // An empty source yields no marks, hence no grid lines or ticks, so the axis line is the only
    // Line call in the log.
    TFixedMarks marks{};
    TChartAxis &axis = bench.AddAxis(c.align);
    axis.Marks().SetSource(&marks.Source);
    axis.AxisPen().SetVisible(true);
    axis.Arrow().SetVisible(true);
    axis.SetInverted(c.inverted); // turns the arrow along
    bench.Layout();
    // The arrow's 10 pixels are reserved on the side it points to: right or top normally, left or
    // bottom when the axis is inverted.
    EXPECT_EQ(bench.Margins.Side(c.inverted ? (IsVerticalAlignment(c.align) ? calBottom : calLeft)
                                            : (IsVerticalAlignment(c.align) ? calTop : calRight)),
              10);
    const std::vector<std::string> log = DrawAll(bench);
    EXPECT_EQ(bench.Drawer->Calls("Line"), (std::vector<std::string>{c.line}));
    const auto heads = bench.Drawer->Calls("Polyline");
    // Stops the test here if there is no head, since heads[0] is read next.
    ASSERT_EQ(heads.size(), 1u);
    // The middle point of the open head is the tip.
    EXPECT_NE(heads[0].find(" " + testing::PointText(c.tip) + " "), std::string::npos) << heads[0];
  }
}

TEST(AxisDraw, ArrowHeadPointsAlongTheLine) {
  TAxisBench bench;
  TFixedMarks marks{};
  TChartAxis &axis = bench.AddAxis(calBottom);
  axis.Marks().SetSource(&marks.Source);
  // The head does not depend on the axis pen. It keeps the tip at 360, 10 pixels past the plot,
  // with its open ends 5 pixels to either side of the line at 350.
  axis.Arrow().SetVisible(true); // no axis line: only the head
  bench.Layout();
  DrawAll(bench);
  EXPECT_TRUE(bench.Drawer->Calls("Line").empty());
  EXPECT_EQ(bench.Drawer->Calls("Polyline"),
            (std::vector<std::string>{"Polyline (350,225) (360,220) (350,215)"}));
  axis.Arrow().SetInverted(true); // the tip goes back to the end of the plot, pointing back
  // Inverting the arrow takes effect without a new layout, and tip and open ends trade places
  // along X: the tip is at 350, the ends at 360.
  DrawAll(bench);
  EXPECT_EQ(bench.Drawer->Calls("Polyline"),
            (std::vector<std::string>{"Polyline (360,215) (350,220) (360,225)"}));
}

TEST(AxisDraw, AtDataOnlyLineSpansTheMarksRange) {
  struct Case {
    const char *name;
    TChartAxisAlignment align;
    bool inverted;
    double min, max; // of the marks
    const char *line;
  };
  // Bottom: 2 .. 6 lie at X 110 .. 230; left: 20 .. 60 at Y 180 .. 100.
  const Case cases[] = {
      {"bottom", calBottom, false, 2, 6, "Line (110,220) (230,220)"},
      {"bottom flipped", calBottom, true, 2, 6, "Line (230,220) (110,220)"},
      {"left", calLeft, false, 20, 60, "Line (50,180) (50,100)"},
      {"left flipped", calLeft, true, 20, 60, "Line (50,100) (50,180)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAxisBench bench;
    TChartAxis &axis = bench.AddAxis(c.align);
    axis.SetAtDataOnly(true);
    // Inverting only swaps start and end of the line. The bench mapping stays as it is, so 2 is at
    // X 110 and 6 at X 230 in both bottom cases.
    axis.SetInverted(c.inverted);
    axis.AxisPen().SetVisible(true);
    TChartRange &range = axis.Marks().Range();
    range.SetMin(c.min);
    range.SetMax(c.max);
    range.SetUseMin(true);
    range.SetUseMax(true);
    bench.Layout();
    DrawAll(bench);
    // The marks are generated here, so grid lines and ticks are logged too. Taking the first entry
    // relies on the axis line being drawn ahead of them.
    EXPECT_EQ(bench.Drawer->Calls("Line (").front(), c.line);
  }
}

TEST(AxisDraw, HideNeighbourSkipsOverlappingLabelsButKeepsTicksAndGrid) {
  TAxisBench bench;
  TListChartSource source;
  // Marks every 0.5 are 15 pixels apart, and whole numbers alternate with wider labels such as
  // "0.5".
  for (int i = 0; i <= 20; ++i) source.Add(i * 0.5, i * 0.5);
  TChartAxis &axis = bench.AddAxis(calBottom);
  axis.Marks().SetSource(&source);
  axis.Marks().SetOverlapPolicy(opHideNeighbour);
  bench.Layout();
  DrawAll(bench);
  // "0.5" (30 pixels wide, 15 pixels from its neighbours) overlaps "0"; "1" does not.
  std::vector<std::string> texts;
  // The label is whatever follows the last space of the entry, which works because these labels
  // contain no spaces.
  for (const std::string &t : bench.Drawer->Calls("Text"))
    texts.push_back(t.substr(t.rfind(' ') + 1));
  // A label is compared with the last one drawn, not with hidden ones. "0" covers 45 .. 55 and
  // "0.5" would cover 50 .. 80, so it goes; "1" covers 75 .. 85, clear of "0" though it would have
  // touched the hidden "0.5".
  EXPECT_EQ(texts,
            (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  // All 21 marks keep their grid line and tick, including those whose label was dropped.
  EXPECT_EQ(bench.Drawer->Calls("Line").size(), 2u * 21);
}

// Records the style numbers it is asked for.
class TRecordingStyles : public TChartStyles {
public:
  // Indexes in the order of the calls, so both numbering and sequence of the bands can be checked.
  std::vector<int32_t> Applied;
  bool Fail = false;
  void Apply(IChartDrawer &, int32_t AIndex) override {
    // Thrown before anything is recorded, so a failing call leaves no trace in Applied.
    if (Fail) throw Exception("no such style");
    Applied.push_back(AIndex);
  }
};

// Five grid lines bound six bands, counting those between the plot edges and the outermost lines.
// At the bottom the lines are at 80, 140, 200, 260 and 320, and a band starts one pixel after its
// line, as in 81 .. 140. Style indexes run from 0 in mark order, so on the left they start at the
// lower edge.
TEST(AxisDraw, StripesFillTheBandsBetweenGridLines) {
  struct Case {
    TChartAxisAlignment align;
    bool grid;
    std::vector<std::string> bands;
  };
  const Case cases[] = {
      {calBottom,
       true,
       {"FillRect (51,21) (80,220)", "FillRect (81,21) (140,220)", "FillRect (141,21) (200,220)",
        "FillRect (201,21) (260,220)", "FillRect (261,21) (320,220)",
        "FillRect (321,21) (350,220)"}},
      {calLeft,
       true,
       {"FillRect (51,220) (350,200)", "FillRect (51,200) (350,160)", "FillRect (51,160) (350,120)",
        "FillRect (51,120) (350,80)", "FillRect (51,80) (350,40)", "FillRect (51,21) (350,40)"}},
      {calBottom, false, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.align);
    TAxisBench bench;
    TListChartSource source;
    // X and Y hold the same relative positions (3 of 10, 30 of 100), so one source serves both the
    // bottom and the left axis.
    for (double v : {1, 3, 5, 7, 9}) source.Add(v, v * 10); // five grid lines
    TRecordingStyles stripes;
    TChartAxis &axis = bench.AddAxis(c.align);
    axis.Marks().SetSource(&source);
    axis.Marks().SetStripes(&stripes);
    axis.Grid().SetVisible(c.grid);
    bench.Layout();
    DrawAll(bench);
    EXPECT_EQ(bench.Drawer->Calls("FillRect"), c.bands);
    // Without visible grid lines there are no bands, and the styles are not even asked.
    if (c.grid)
      EXPECT_EQ(stripes.Applied, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    else
      EXPECT_TRUE(stripes.Applied.empty());
  }
}

TEST(AxisDraw, TitleOnEachSide) {
  struct Case {
    TChartAxisAlignment align;
    int32_t orientation;
    TChartMarkAttachment attachment;
    TPoint center;
  };
  // Title "Values" is 60 x 12 before rotation, distance 4; without marks the title area
  // starts at the axis line.
  const Case cases[] = {
      // Vertical text on the left: room 12 + 4, centre (4 + 16) div 2 left of the title area.
      {calLeft, 900, maDefault, {50 - 10, 120}},
      {calLeft, 900, maCenter, {50 - 4, 120}}, // centred: the distance only
      {calRight, 900, maDefault, {350 + 10, 120}},
      {calTop, 0, maDefault, {200, 20 - 10}},
      {calBottom, 0, maDefault, {200, 220 + 10}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.align);
    TAxisBench bench;
    TFixedMarks marks{};
    TChartAxis &axis = bench.AddAxis(c.align);
    axis.Marks().SetSource(&marks.Source);
    // Title positions are counted from the axis line, so marks must take no room here. At the
    // bottom the title's top is 220 + 4 = 224 and its centre, half of 12 further down, 230.
    axis.SetMarginsForMarks(false);
    TChartAxisTitle &title = axis.Title();
    title.SetVisible(true);
    title.SetCaption("Values");
    title.Font().SetOrientation(c.orientation);
    title.SetAttachment(c.attachment);
    bench.Layout();
    DrawAll(bench);
    // The orientation is in tenths of a degree, so 900 is a quarter turn. The sign is reversed for
    // the pixel rotation.
    const double angle = -(c.orientation / 10.0) * std::numbers::pi / 180;
    // {-30, -6} is the upper left corner of the 60 x 12 text relative to its centre. Rotated about
    // the centre, it gives the point at which the text is output; for the unrotated top title that
    // is (170,4).
    const TPoint pos = RotatePixel({-30, -6}, angle) + c.center;
    EXPECT_EQ(bench.Drawer->Calls("Text"),
              (std::vector<std::string>{"Text " + testing::PointText(pos) + " Values"}));
  }
}

TEST(AxisDraw, HiddenTitleOfAGroupWithAVisibleOneIsNotDrawn) {
  TAxisBench bench;
  TFixedMarks marks{};
  TChartAxis &shown = bench.AddAxis(calLeft);
  TChartAxis &hidden = bench.AddAxis(calLeft);
  for (TChartAxis *axis : {&shown, &hidden}) {
    axis->SetGroup(1);
    axis->Marks().SetSource(&marks.Source);
    axis->Title().SetCaption(axis == &shown ? "A" : "B");
  }
  // Only the first axis shows its title; the second has a caption and shares the group, and that
  // alone must not bring up "B".
  shown.Title().SetVisible(true);
  bench.Layout();
  DrawAll(bench);
  ASSERT_EQ(bench.Drawer->Calls("Text").size(), 1u);
  EXPECT_NE(bench.Drawer->Calls("Text")[0].find(" A"), std::string::npos);
}

TEST(AxisDraw, ListDrawsByDepthAndHidesAnAxisThatFails) {
  TAxisBench bench;
  TFixedMarks marks{5};
  TRecordingStyles stripes;
  TChartAxis &front = bench.AddAxis(calBottom);
  TChartAxis &back = bench.AddAxis(calLeft);
  front.SetZPosition(5);
  for (TChartAxis *axis : {&front, &back}) {
    axis->Marks().SetSource(&marks.Source);
    axis->Marks().SetStripes(&stripes);
  }
  bench.Layout();
  int32_t index = 0;
  bench.Drawer->Log.clear();
  // The limit 4 admits the left axis and stops before the one at z position 5, although that was
  // added first. The index 1 tells the next call where to go on. The label belongs to Y value 5,
  // at pixel 220 - 10 = 210, less half the text height.
  bench.List.Draw(4, index);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(bench.Drawer->Calls("Text"), (std::vector<std::string>{"Text (35,204) 5"}));

  stripes.Fail = true;
  // The limit is inclusive: 5 reaches the axis at z position 5. Its stripes throw, and the
  // exception gets through to the caller, but the index has already moved past the axis and the
  // axis has been made invisible.
  EXPECT_THROW(bench.List.Draw(5, index), Exception);
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(front.Visible());
  EXPECT_TRUE(back.Visible());
  index = 0;
  bench.Drawer->Log.clear();
  // With the styles working again, the front axis can only be missing because it was hidden, so
  // the one remaining label is that of the left axis.
  stripes.Fail = false;
  bench.List.Draw(100, index); // the next pass goes on without it
  EXPECT_EQ(bench.Drawer->Calls("Text").size(), 1u);
}

} // namespace
} // namespace velloran
