/*
 * Checks how a list of axes sorts its axes into groups, measures the room they need beside the
 * plot and places their lines and titles. Many tests add axes to a TAxisBench, change their
 * settings, call Layout and then read margins, groups and rectangles. The settings must come
 * before Layout, which builds groups, draw helpers, measurements and places in that order. The
 * bench keeps its plot rectangle fixed, so the margins are results to compare and do not move the
 * plot. Other tests work on a bare TChartAxisList for sorting, lookups, clamping and copying.
 */
#include "chart/axis/chart_axis_list.h"

#include <gtest/gtest.h>

#include "axis/axis_test_support.h"
#include "chart/element/chart_range.h"
#include "chart/transform/axis_transform.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/brush.h"
#include "platform/exception.h"
#include "platform/font.h"

namespace velloran {
namespace {

using testing::TAxisBench;
using testing::THoleTransform;

// The default bench: the left axis has the marks -20, 0, ..., 120 (labels up to 30 pixels wide,
// 12 high) over 0 .. 100 on 200 pixels; the bottom axis -1, 0, ..., 11 over 0 .. 10 on 300.
constexpr int32_t kLeftRoom = 30 + 4 + 1;   // widest label, tick length, distance
constexpr int32_t kBottomRoom = 12 + 4 + 1; // label height, tick length, distance

TEST(ChartAxisList, LeftAndBottomAxisTakeTheirSidesAndTheOverhangs) {
  TAxisBench bench;
  TChartAxis &left = bench.AddAxis(calLeft);
  TChartAxis &bottom = bench.AddAxis(calBottom);
  bench.Layout();

  // The two axes end up in separate groups, each with its own room: 35 pixels on the left and 17
  // below. The label of the mark 0 also reaches 6 pixels below the plot, yet the bottom margin
  // stays 17, because overhang and axis room on one side are not added.
  ASSERT_EQ(bench.List.Groups().size(), 2u);
  // The marks run one step beyond each end of the extent. At 10 pixels a character the widest
  // labels, such as "100", take the 30 pixels counted in kLeftRoom.
  EXPECT_EQ(bench.MarkValues(left), (std::vector<double>{-20, 0, 20, 40, 60, 80, 100, 120}));
  EXPECT_EQ(bench.MarkTexts(bottom).front(), "-1");
  EXPECT_EQ(bench.MarkTexts(bottom).back(), "11");
  // Half a label (6 of 12 pixels) of the mark 100 sticks out above the plot: the top margin;
  // half of "10" (20 pixels) beyond the right end.
  EXPECT_EQ(bench.Margins, TRect(kLeftRoom, 6, 10, kBottomRoom));
  EXPECT_EQ(left.AxisRect().Left, 50);
  EXPECT_EQ(left.TitleRect().Left, 50 - kLeftRoom);
  EXPECT_EQ(bottom.AxisRect().Bottom, 220);
  EXPECT_EQ(bottom.TitleRect().Bottom, 220 + kBottomRoom);
  // A title is centred along its axis: (20 + 220) / 2 = 120 on the left and (50 + 350) / 2 = 200
  // at the bottom.
  EXPECT_EQ(left.TitlePos(), 120);
  EXPECT_EQ(bottom.TitlePos(), 200);
}

// The labels of both vertical axes reach 6 pixels past the top and the bottom of the plot. One
// margin of 6 covers them together; adding them up would give 12.
TEST(ChartAxisList, OverhangsAreMaximaNotSums) {
  TAxisBench bench;
  bench.AddAxis(calLeft);
  bench.AddAxis(calRight);
  bench.Layout();
  EXPECT_EQ(bench.Margins, TRect(kLeftRoom, 6, kLeftRoom, 6));
}

// With MarginsForMarks off the labels keep their 35 pixels beside the axis, and just the 6 pixels
// at the top and bottom go. With the marks hidden the axis takes no room at all.
TEST(ChartAxisList, MarginsForMarksOffOrHiddenMarksTakeNoOverhang) {
  TAxisBench bench;
  bench.AddAxis(calLeft).SetMarginsForMarks(false);
  bench.Layout();
  EXPECT_EQ(bench.Margins, TRect(kLeftRoom, 0, 0, 0));

  TAxisBench hidden;
  hidden.AddAxis(calLeft).Marks().SetVisible(false);
  hidden.Layout();
  // No labels means no room for ticks either.
  EXPECT_EQ(hidden.Margins, TRect(0, 0, 0, 0));
  EXPECT_EQ(hidden.List.Groups()[0].Size, 0);
}

TEST(ChartAxisList, GroupedAxesShareOneSlot) {
  struct Case {
    const char *name;
    int32_t group;
    int32_t marginLeft;
    int32_t firstLeft;  // axis 0
    int32_t secondLeft; // axis 1
  };
  // Axis 0 measures 35 and axis 1 has a fixed size of 50. In a common group the slot takes the
  // larger size and both lines stand at 50. In group 0 axis 1 has the slot at the plot, axis 0
  // starts at 50 - 50 = 0, and the left margin is 50 + 35 = 85.
  const Case cases[] = {
      // One slot as wide as the wider axis (the one with LabelSize 50).
      {"group 1", 1, 50, 50, 50},
      // Two slots; the later axis lies nearer to the plot area.
      {"group 0", 0, 50 + kLeftRoom, 0, 50},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAxisBench bench;
    TChartAxis &first = bench.AddAxis(calLeft);
    TChartAxis &second = bench.AddAxis(calLeft);
    first.SetGroup(c.group);
    second.SetGroup(c.group);
    second.SetLabelSize(50);
    bench.Layout();
    EXPECT_EQ(bench.Margins.Left, c.marginLeft);
    EXPECT_EQ(first.AxisRect().Left, c.firstLeft);
    EXPECT_EQ(second.AxisRect().Left, c.secondLeft);
    // The title rectangle starts where the slot ends, not where the axis's own labels end. In the
    // shared slot the title of axis 0 therefore starts at 50 - 50 = 0, although its labels need
    // just 35.
    EXPECT_EQ(first.TitleRect().Left, c.firstLeft - (c.group ? 50 : kLeftRoom));
  }
}

TEST(ChartAxisList, BuildGroupsSortsByGroupThenDepthThenLaterFirst) {
  TChartAxisList list(nullptr);
  for (int32_t group : {0, 2, 1, 0, 2}) list.Add().SetGroup(group);
  // Depth goes before list order: at depth 1 axis 3 sorts after axis 0. At equal depth it would
  // come first, as axis 4 does before axis 1.
  list.Axes(3)->SetZPosition(1);
  list.BuildGroups();

  std::vector<int32_t> order;
  for (const TChartAxis *axis : list.GroupOrder()) order.push_back(axis->Index());
  EXPECT_EQ(order, (std::vector<int32_t>{0, 3, 2, 4, 1}));
  std::vector<int32_t> counts;
  for (const TChartAxisGroup &group : list.Groups()) counts.push_back(group.Count);
  // Group 0 means ungrouped, so axes 0 and 3 form two groups of one. Group 1 follows with one axis
  // and group 2 with two. GroupIndex is a position in Groups(), not the number passed to SetGroup:
  // axes 4 and 1 were given 2 and have the index 3.
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 1, 1, 2}));
  EXPECT_EQ(list.Axes(4)->GroupIndex(), 3);
  EXPECT_EQ(list.Axes(1)->GroupIndex(), 3);
}

TEST(ChartAxisList, DepthWidensLeftAndBottomAndNarrowsTheOthers) {
  struct Case {
    TChartAxisAlignment align;
    int32_t zPosition;
    int32_t depth;
    int32_t margin;
  };
  // The shift is the smaller of ZPosition and the depth. It is added on the left and bottom and
  // taken off on the right and top: 35 - 5 = 30 on the right, while 17 - 30 = -13 at the top is
  // raised to 0.
  const Case cases[] = {
      {calLeft, 5, 10, kLeftRoom + 5},
      {calLeft, 20, 10, kLeftRoom + 10}, // the depth limits the shift
      {calRight, 5, 10, kLeftRoom - 5},
      {calBottom, 5, 10, kBottomRoom + 5},
      {calTop, 30, 30, 0}, // never below 0
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.align);
    TAxisBench bench;
    TChartAxis &axis = bench.AddAxis(c.align);
    axis.SetMarginsForMarks(false);
    axis.SetZPosition(c.zPosition);
    bench.Layout(c.depth);
    EXPECT_EQ(bench.Margins.Side(c.align), c.margin);
  }
}

TEST(ChartAxisList, PositionMovesTheAxisLineAndTakesNoMargin) {
  struct Case {
    const char *name;
    TChartAxisAlignment align;
    double position;
    TChartUnits units;
    int32_t line;
  };
  // Pixel positions count from the axis's own side into the plot, percentages are shares of the
  // plot's size: 50 + 300 / 2 = 200. Graph and axis units go through the mapping of the other
  // coordinate, so X 5 gives 50 + 5 * 30 = 200 for a vertical axis and Y 50 gives 220 - 50 * 2 =
  // 120 for a horizontal one.
  const Case cases[] = {
      {"middle of the plot", calLeft, 50, cuPercent, 200},
      {"opposite side", calLeft, 100, cuPercent, 350},
      {"10 pixels right of the left edge", calLeft, 10, cuPixel, 60},
      {"10 pixels left of the right edge", calRight, 10, cuPixel, 340},
      {"10 pixels below the top edge", calTop, 10, cuPixel, 30},
      {"10 pixels above the bottom edge", calBottom, 10, cuPixel, 210},
      {"graph X 5 for a vertical axis", calRight, 5, cuGraph, 200},
      {"graph Y 50 for a horizontal axis", calBottom, 50, cuAxis, 120},
      // Far off: kept clear of the ends of the integer range, so that the ticks and the title
      // rectangle beside the line do not overflow.
      {"graph Y far below the plot", calBottom, -1e12, cuGraph, 1 << 30},
      {"graph X far left of the plot", calLeft, -1e12, cuGraph, -(1 << 30)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAxisBench bench;
    TChartAxis &axis = bench.AddAxis(c.align);
    axis.SetPosition(c.position);
    axis.SetPositionUnits(c.units);
    EXPECT_FALSE(axis.IsDefaultPosition());
    bench.Layout();
    EXPECT_EQ(axis.AxisRect().Side(c.align), c.line);
    EXPECT_EQ(bench.Margins.Side(c.align), 0);
    int32_t index = 0;
    // The depth 1000 lies beyond the axis, so it is drawn here. This matters for the two far
    // positions: coordinates beside a line at 2^30 still have headroom below 2^31 - 1, the largest
    // int32_t.
    EXPECT_NO_THROW(bench.List.Draw(1000, index));
  }
}

TEST(ChartAxisList, NextGroupOnASideLiesBeyondTheTitleAndMargin) {
  TAxisBench bench;
  TChartAxis &outer = bench.AddAxis(calLeft);
  TChartAxis &inner = bench.AddAxis(calLeft);
  inner.Title().SetVisible(true);
  inner.Title().SetCaption("abc"); // 30 wide, distance 4
  // The inner axis takes 35 for its labels, 34 for its title and 3 for its margin, 72 in all. The
  // outer line therefore stands at 50 - 72 = -22, and its own 35 pixels bring the left margin to
  // 107.
  inner.SetMargin(3);
  bench.Layout();
  EXPECT_EQ(inner.AxisRect().Left, 50);
  EXPECT_EQ(inner.TitleRect().Left, 50 - kLeftRoom);
  EXPECT_EQ(outer.AxisRect().Left, 50 - kLeftRoom - 34 - 3);
  EXPECT_EQ(bench.Margins.Left, 2 * kLeftRoom + 34 + 3);
}

TEST(ChartAxisList, PlaceMovesOutwardOnEverySide) {
  struct Case {
    TChartAxisAlignment align;
    int32_t room;
    int32_t inner, outer; // axis lines
  };
  // Outward means smaller coordinates on the left and top and larger ones on the right and bottom.
  // The difference outer - inner carries that sign, so the last title rectangle is one more such
  // step on all four sides: 50, 15, -20 on the left and 350, 385, 420 on the right.
  const Case cases[] = {
      {calLeft, kLeftRoom, 50, 50 - kLeftRoom},
      {calTop, kBottomRoom, 20, 20 - kBottomRoom},
      {calRight, kLeftRoom, 350, 350 + kLeftRoom},
      {calBottom, kBottomRoom, 220, 220 + kBottomRoom},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.align);
    TAxisBench bench;
    TChartAxis &outer = bench.AddAxis(c.align);
    TChartAxis &inner = bench.AddAxis(c.align); // the later axis lies nearer
    bench.Layout();
    EXPECT_EQ(inner.AxisRect().Side(c.align), c.inner);
    EXPECT_EQ(inner.TitleRect().Side(c.align), c.outer);
    EXPECT_EQ(outer.AxisRect().Side(c.align), c.outer);
    EXPECT_EQ(outer.TitleRect().Side(c.align), c.outer + (c.outer - c.inner));
    EXPECT_EQ(bench.Margins.Side(c.align), 2 * c.room);
  }
}

TEST(ChartAxisList, OnlyAGroupWhoseLastAxisIsAtTheDefaultPositionTakesMargin) {
  struct Case {
    const char *name;
    int32_t moved; // the axis placed in the middle
    int32_t margin;
  };
  // In the group order of two equal axes the later one comes first.
  const Case cases[] = {
      {"the last axis is moved", 0, 0},
      {"the first axis is moved", 1, kLeftRoom},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAxisBench bench;
    for (int i = 0; i < 2; ++i) bench.AddAxis(calLeft).SetGroup(1);
    // The default unit is percent, so 50 puts the axis in the middle. The group order is axis 1,
    // axis 0: moving axis 0 moves the last one and the margin drops to 0, while moving axis 1
    // leaves axis 0 at its place and the 35 pixels remain.
    bench.List.Axes(c.moved)->SetPosition(50);
    bench.Layout();
    EXPECT_EQ(bench.Margins.Left, c.margin);
  }
}

TEST(ChartAxisList, LabelSizeFixesTheRoomAndSkipsTheMinorAxes) {
  struct Case {
    const char *name;
    int32_t labelSize;
    int32_t scale;
    int32_t size; // -1: more than 100
  };
  const Case cases[] = {
      {"measured, minor labels included", 0, 1, -1},
      {"fixed", 30, 1, 30},
      {"fixed and scaled", 30, 2, 60},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAxisBench bench;
    // A fixed LabelSize goes through the drawer's scaling, 30 * 2 = 60. It is the whole room
    // beside the axis: tick length and distance are not added.
    bench.Drawer->ScaleFactor = c.scale;
    TChartAxis &axis = bench.AddAxis(calLeft);
    axis.SetLabelSize(c.labelSize);
    TChartMinorAxis &minor = axis.Minors().Add();
    // Minor marks have the style smsNone by default and would give no labels to measure. The
    // distance of 100 makes the difference plain: a size above 100 shows that the minor labels
    // were counted, a size of 30 that they were not.
    minor.Marks().SetStyle(smsValue);
    minor.Marks().SetDistance(100);
    bench.Layout();
    if (c.size < 0)
      EXPECT_GT(bench.List.Groups()[0].Size, 100);
    else
      EXPECT_EQ(bench.List.Groups()[0].Size, c.size);
  }
}

TEST(ChartAxisList, TitleRoom) {
  struct Case {
    const char *name;
    bool visible;
    const char *caption;
    int32_t orientation;
    TChartMarkAttachment attachment;
    int32_t titleSize;
  };
  // The room is the title's extent across the axis plus the distance 4. "Values" is 6 * 10 = 60
  // wide; the orientation 900, in tenths of a degree, turns it so that its height of 12 counts. An
  // empty or hidden title gives 0, without the distance.
  const Case cases[] = {
      {"visible but empty", true, "", 0, maDefault, 0},
      {"hidden", false, "Values", 0, maDefault, 0},
      {"horizontal text: its width", true, "Values", 0, maDefault, 60 + 4},
      {"vertical text: its height", true, "Values", 900, maDefault, 12 + 4},
      {"centred: half of it", true, "Values", 900, maCenter, 6 + 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAxisBench bench;
    TChartAxis &axis = bench.AddAxis(calLeft);
    axis.Title().SetVisible(c.visible);
    axis.Title().SetCaption(c.caption);
    axis.Title().Font().SetOrientation(c.orientation);
    axis.Title().SetAttachment(c.attachment);
    bench.Layout();
    EXPECT_EQ(bench.List.Groups()[0].TitleSize, c.titleSize);
    EXPECT_EQ(bench.Margins.Left, kLeftRoom + c.titleSize);
  }
}

TEST(ChartAxisList, TitlePositionOnMarks) {
  struct Case {
    const char *name;
    bool onMarks;
    double rangeMin, rangeMax; // of the marks; NaN: no range
    int32_t titlePos;
  };
  const double none = std::nan("");
  // The marks range 0 .. 50 covers the pixels 220 to 120, whose middle is 170. Without a marks
  // range the title falls back to the middle of the whole axis. With no mark in range there is no
  // place to centre on, which NoTitlePosition reports.
  const Case cases[] = {
      {"centred on the axis", false, 0, 50, 120},
      {"centred between the marks range ends", true, 0, 50, (120 + 220) / 2},
      {"whole axis", true, none, none, 120},
      {"no mark in range", true, 1000, 2000, TChartAxis::NoTitlePosition},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAxisBench bench;
    TChartAxis &axis = bench.AddAxis(calLeft);
    axis.Title().SetPositionOnMarks(c.onMarks);
    axis.Title().SetVisible(true);
    axis.Title().SetCaption("T");
    if (!std::isnan(c.rangeMin)) {
      axis.Marks().Range().SetMin(c.rangeMin);
      axis.Marks().Range().SetMax(c.rangeMax);
      axis.Marks().Range().SetUseMin(true);
      axis.Marks().Range().SetUseMax(true);
    }
    bench.Layout();
    EXPECT_EQ(axis.TitlePos(), c.titlePos);
    // Drops what Layout logged, so that the text calls counted below come from Draw. In the last
    // case neither a label nor the title may appear.
    bench.Drawer->Log.clear();
    int32_t index = 0;
    bench.List.Draw(0, index);
    EXPECT_EQ(bench.Drawer->Calls("Text (").size() > 0, c.titlePos != TChartAxis::NoTitlePosition);
    if (c.titlePos == TChartAxis::NoTitlePosition) {
      EXPECT_TRUE(axis.MarkValues().empty());
    }
  }
}

TEST(ChartAxisList, LogarithmChainGivesMarksInAxisValuesAtTheirLogarithms) {
  TChartAxisTransformations chain;
  auto *log = new TLogarithmAxisTransform(&chain);
  log->SetBase(10);
  log->SetTransformations(&chain);

  struct Case {
    const char *name;
    bool graphCoords;
    std::vector<double> marks;
  };
  const Case cases[] = {
      // Every nice step starts at 0, whose logarithm is -infinity: the range 1 .. 1000 is
      // divided evenly.
      {"steps in axis values", false, {-332, 1, 334, 667, 1000, 1333}},
      {"steps in graph values", true, {0.1, 1, 10, 100, 1000, 10000}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAxisBench bench;
    // Three decades on 150 pixels: the values 1, 10, 100 and 1000 lie 50 pixels apart, at 170,
    // 120, 70 and 20. Steps in axis values cut 1 .. 1000 into three parts of 333, steps in graph
    // values into single decades. Both add one mark beyond each end, hence -332 and 1333, or 0.1
    // and 10000.
    bench.PlotRect = {50, 20, 350, 170};
    bench.Extent = {{0, 0}, {10, 3}};
    TChartAxis &axis = bench.AddAxis(calLeft);
    axis.SetTransformations(&chain);
    // Adds the option to those already set, so that the default options stay in force.
    if (c.graphCoords)
      axis.Intervals().SetOptions(axis.Intervals().Options() |
                                  TAxisIntervalParamOptions{aipGraphCoords});
    bench.Layout();
    const std::vector<double> marks = bench.MarkValues(axis);
    ASSERT_EQ(marks.size(), c.marks.size());
    // The marks pass through logarithms and powers, so they are compared within a few units in the
    // last place instead of bit for bit.
    for (size_t i = 0; i < marks.size(); ++i) EXPECT_DOUBLE_EQ(marks[i], c.marks[i]);
    const TAxisDrawHelper &helper = *axis.Helper();
    EXPECT_EQ(helper.GraphToPixel(helper.FAxisMapping(1000)), 20);
    EXPECT_EQ(helper.GraphToPixel(helper.FAxisMapping(1)), 170);
    EXPECT_EQ(helper.GraphToPixel(helper.FAxisMapping(10)), 120);
  }
}

// ChainForIndex returns a reference, so it needs a chain to return even for an index outside the
// list or an axis without one. Comparing addresses shows that this is the shared identity chain
// and not a separate chain with the same effect.
TEST(ChartAxisList, ChainForIndexFallsBackOnTheIdentityChain) {
  TChartAxisList list(nullptr);
  TChartAxisTransformations chain;
  list.Add();
  list.Add().SetTransformations(&chain);
  TChartAxisTransformations &identity = IdentityTransformations();
  EXPECT_EQ(&list.ChainForIndex(-1), &identity);
  EXPECT_EQ(&list.ChainForIndex(0), &identity); // names no chain
  EXPECT_EQ(&list.ChainForIndex(1), &chain);
  EXPECT_EQ(&list.ChainForIndex(2), &identity); // the count
}

TEST(ChartAxisList, ClampToAxisRangeAppliesTheBoundsInUse) {
  TChartAxisList list(nullptr);
  TChartRange &range = list.Add().Range();
  // Setting a bound does not switch it on: the minimum 2 is stored, but lo stays 0 until
  // SetUseMin(true).
  range.SetMin(2);
  range.SetMax(8);
  range.SetUseMax(true);
  double lo = 0, hi = 10;
  list.ClampToAxisRange(0, lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 8);
  range.SetUseMin(true);
  lo = 5; // an override, not an intersection
  list.ClampToAxisRange(0, lo, hi);
  EXPECT_EQ(lo, 2);
  lo = 0, hi = 10;
  // The indexes -1 and 1 lie just outside a list of one axis. Both calls must leave the values
  // untouched.
  list.ClampToAxisRange(-1, lo, hi);
  list.ClampToAxisRange(1, lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 10);
}

TEST(ChartAxisList, AxisOnSideAndSetAxisOnSide) {
  TChartAxisList list(nullptr);
  TChartAxis &left = list.Add();
  list.Add().SetAlignment(calBottom);
  TChartAxis &secondLeft = list.Add();
  EXPECT_EQ(list.AxisOnSide(calLeft), &left);
  EXPECT_NE(list.AxisOnSide(calLeft), &secondLeft);
  EXPECT_EQ(list.AxisOnSide(calTop), nullptr);

  // The model is aligned left by default, yet the new axis must end up at the top: the side comes
  // from the argument, the other settings from the model. An empty side gets an axis appended to
  // the list; on an occupied side the first axis is overwritten and the count stays.
  TChartAxis model(nullptr);
  model.SetInverted(true);
  model.Title().SetCaption("Top");
  list.SetAxisOnSide(calTop, model);
  ASSERT_EQ(list.Count(), 4);
  TChartAxis *top = list.AxisOnSide(calTop);
  ASSERT_EQ(top, list.Axes(3));
  EXPECT_TRUE(top->Inverted());
  EXPECT_EQ(top->Title().Caption(), "Top");

  list.SetAxisOnSide(calLeft, model); // the existing axis takes the settings
  EXPECT_EQ(list.Count(), 4);
  EXPECT_TRUE(left.Inverted());
  EXPECT_EQ(left.Alignment(), calLeft);
}

TEST(ChartAxisList, ZOrderByDepthThenLaterFirst) {
  TAxisBench bench;
  for (int32_t z : {3, 0, 3, 1}) bench.AddAxis(calLeft).SetZPosition(z);
  bench.Layout();
  std::vector<int32_t> order;
  for (const TChartAxis *axis : bench.List.ZOrder()) order.push_back(axis->Index());
  // Axes 1 and 3 lead with the depths 0 and 1. Axes 2 and 0 share the depth 3, where the later one
  // comes first, the same tie rule as in BuildGroups.
  EXPECT_EQ(order, (std::vector<int32_t>{1, 3, 2, 0}));
}

TEST(ChartAxisList, ChangingTheListDropsTheOrders) {
  TAxisBench bench;
  bench.AddAxis(calLeft);
  bench.Layout();
  EXPECT_EQ(bench.List.ZOrder().size(), 1u);
  // ZOrder holds plain axis pointers, so an entry kept after Delete would point to a destroyed
  // axis. The orders stay empty until a new layout builds them.
  bench.List.Delete(0);
  EXPECT_TRUE(bench.List.ZOrder().empty());
  EXPECT_TRUE(bench.List.Groups().empty());
  int32_t index = 0;
  bench.List.Draw(100, index); // nothing left to draw, nothing dangling
  EXPECT_EQ(index, 0);
}

TEST(ChartAxisList, AssignCopiesEveryAxisWhole) {
  TChartAxisList source(nullptr);
  TChartAxis &right = source.Add();
  right.SetAlignment(calRight);
  right.SetPosition(25);
  right.SetLabelSize(12);
  right.Arrow().SetVisible(true);
  right.Intervals().SetMaxLength(80);
  right.Marks().LabelFont().SetOrientation(450);
  right.Marks().Frame().SetStyle(psSolid);
  right.Marks().LabelBrush().SetColor(clRed);
  right.Minors().Add().Intervals().SetCount(3);
  source.Add().SetAlignment(calTop);

  TChartAxisList target(nullptr);
  // This axis must be gone after Assign, which leaves 2 axes and not 3. The list copy also brings
  // alignment, position, label size and minor axes, which TChartAxis::Assign leaves alone.
  target.Add();
  target.Assign(source);
  ASSERT_EQ(target.Count(), 2);
  const TChartAxis &copy = *target.Axes(0);
  EXPECT_EQ(copy.Alignment(), calRight);
  EXPECT_EQ(copy.Position(), 25);
  EXPECT_EQ(copy.LabelSize(), 12);
  EXPECT_TRUE(copy.Arrow().Visible());
  EXPECT_EQ(copy.Intervals().MaxLength(), 80);
  EXPECT_EQ(copy.Marks().LabelFont().Orientation(), 450);
  EXPECT_EQ(copy.Marks().Frame().Style(), psSolid);
  EXPECT_EQ(copy.Marks().LabelBrush().Color(), clRed);
  ASSERT_EQ(copy.Minors().Count(), 1);
  EXPECT_EQ(copy.Minors()[0]->Intervals().Count(), 3);
  // A copied axis belongs to the list it was copied into, not to the source's.
  EXPECT_EQ(copy.Collection(), &target);
  EXPECT_EQ(target.Axes(1)->Alignment(), calTop);
}

TEST(ChartAxisList, AxisFailingToMeasureIsHiddenAndTheErrorGoesOn) {
  TChartAxisTransformations chain;
  (new THoleTransform)->SetTransformations(&chain);
  TAxisBench bench;
  TChartAxis &good = bench.AddAxis(calBottom);
  TChartAxis &bad = bench.AddAxis(calLeft);
  // The left axis has a mark at 40, which the chain turns into NaN, and the bench's mapper answers
  // NaN with ERangeError. The bottom axis has neither this chain nor such a mark. Hiding the
  // failing axis before the error leaves Layout is what lets the second pass succeed.
  bad.SetTransformations(&chain);
  EXPECT_THROW(bench.Layout(), ERangeError);
  EXPECT_FALSE(bad.Visible());
  EXPECT_TRUE(good.Visible());
  EXPECT_NO_THROW(bench.Layout()); // the next pass goes on without it
}

} // namespace
} // namespace velloran
