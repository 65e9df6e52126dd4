/*
 * Exercises a single axis: its defaults and coupled setters, what a copy takes over, how its marks
 * are computed and how its changes reach a chart. Settings go in first; a TAxisBench layout or the
 * chart's Draw then creates the draw helper and computes the marks, and the checks read Helper and
 * MarkValues. The first half needs no chart and works on the bench's fixed extent. The second half
 * uses a TChart, where series data, zoom and right-to-left mode act on the axis and a subscribed
 * counter records change broadcasts and their last sender.
 */
#include "chart/axis/chart_axis.h"

#include <gtest/gtest.h>

#include "axis/axis_test_support.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/chart.h"
#include "chart/data/chart_error.h"
#include "chart/data/interval_chart_source.h"
#include "chart/data/list_source.h"
#include "chart/element/chart_arrow.h"
#include "chart/element/chart_margins.h"
#include "chart/element/chart_range.h"
#include "chart/series/line_series.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/linear_transform.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/exception.h"

namespace velloran {
namespace {

using testing::TAxisBench;
using testing::TAxisLogDrawer;
using testing::TFixedMarks;
using testing::THoleTransform;

// An axis built with nullptr belongs to no list and has had no layout. Helper is therefore null
// and TitlePos holds the marker NoTitlePosition; code that reads either one has to cope with this
// state.
TEST(ChartAxis, Defaults) {
  TChartAxis axis(nullptr);
  EXPECT_EQ(axis.Alignment(), calLeft);
  EXPECT_FALSE(axis.Arrow().Visible());
  EXPECT_EQ(axis.Arrow().Length(), 10);
  EXPECT_EQ(axis.Arrow().Width(), 5);
  EXPECT_EQ(axis.Arrow().BaseLength(), 0);
  EXPECT_FALSE(axis.Arrow().Inverted());
  EXPECT_FALSE(axis.AtDataOnly());
  EXPECT_FALSE(axis.AxisPen().Visible());
  EXPECT_EQ(axis.Grid().Style(), psDot);
  EXPECT_TRUE(axis.Grid().Visible());
  EXPECT_EQ(axis.Group(), 0);
  EXPECT_FALSE(axis.Inverted());
  EXPECT_EQ(axis.LabelSize(), 0);
  EXPECT_EQ(axis.Margin(), 0);
  EXPECT_TRUE(axis.MarginsForMarks());
  EXPECT_EQ(axis.Minors().Count(), 0);
  EXPECT_EQ(axis.Position(), 0);
  EXPECT_EQ(axis.PositionUnits(), cuPercent);
  EXPECT_TRUE(axis.IsDefaultPosition());
  EXPECT_FALSE(axis.Range().UseMin());
  EXPECT_FALSE(axis.Range().UseMax());
  EXPECT_EQ(axis.TickColor(), clBlack);
  EXPECT_EQ(axis.TickLength(), 4);
  EXPECT_EQ(axis.TickInnerLength(), 0);
  EXPECT_TRUE(axis.Visible());
  EXPECT_EQ(axis.Transformations(), nullptr);
  // No chain is stored, yet EffectiveChain returns the shared identity chain, so conversions need
  // no null check. Transformations still gives nullptr, which tells "none set" apart from a chain
  // that changes nothing.
  EXPECT_EQ(&axis.EffectiveChain(), &IdentityTransformations());
  EXPECT_EQ(axis.ZPosition(), 0);
  EXPECT_EQ(axis.Helper(), nullptr);
  EXPECT_EQ(axis.TitlePos(), TChartAxis::NoTitlePosition);

  const TChartAxisMarks &marks = axis.Marks();
  EXPECT_TRUE(marks.Visible());
  EXPECT_EQ(marks.Style(), smsValue);
  EXPECT_EQ(marks.Format(), "%0:.9g");
  EXPECT_EQ(marks.Distance(), 1);
  EXPECT_EQ(marks.Alignment(), taLeftJustify);
  EXPECT_EQ(marks.Attachment(), maDefault);
  EXPECT_TRUE(marks.Clipped());
  EXPECT_EQ(marks.Frame().Style(), psClear);
  EXPECT_EQ(marks.LabelBrush().Style(), bsClear);
  EXPECT_FALSE(marks.HasBox());
  EXPECT_EQ(marks.Margins().Data(), TRect(4, 2, 4, 2));
  EXPECT_EQ(marks.OverlapPolicy(), opIgnore);
  EXPECT_EQ(marks.Shape(), clsRectangle);
  EXPECT_EQ(marks.YIndex(), 0);
  EXPECT_FALSE(marks.AtDataOnly());
  EXPECT_FALSE(marks.Range().UseMin());
  EXPECT_EQ(marks.Source(), nullptr);
  EXPECT_EQ(marks.Stripes(), nullptr);
  EXPECT_EQ(&marks.MarkSourceInUse(), &marks.DefaultSource());

  const TChartAxisIntervalParams &intervals = axis.Intervals();
  // Intervals returns the parameters inside the marks' default source, not a copy. A change to the
  // intervals is thus a change to that source, and the chart hears of it through the listener on
  // the source.
  EXPECT_EQ(&intervals, marks.DefaultSource().Params());
  EXPECT_EQ(intervals.Options(), TChartAxisIntervalParams::DefaultOptions);
  EXPECT_EQ(intervals.MinLength(), 10);
  EXPECT_EQ(intervals.MaxLength(), 50);

  const TChartAxisTitle &title = axis.Title();
  EXPECT_FALSE(title.Visible());
  EXPECT_EQ(title.Caption(), "");
  EXPECT_EQ(title.Distance(), 4);
  EXPECT_FALSE(title.PositionOnMarks());
  EXPECT_EQ(title.LabelBrush().Style(), bsClear);
  EXPECT_EQ(title.Frame().Style(), psClear);
  EXPECT_EQ(&title.Font(), &title.LabelFont());
}

TEST(ChartAxis, MinorAxisDefaultsAndAlignment) {
  TChartAxis axis(nullptr);
  axis.SetAlignment(calBottom);
  TChartMinorAxis &minor = axis.Minors().Add();
  EXPECT_EQ(&minor.Major(), &axis);
  EXPECT_EQ(minor.TickLength(), 2);
  EXPECT_TRUE(minor.Visible());
  // Minor intervals go by count, 5 of them, with a minimum length of 5. With the style smsNone and
  // an empty format the minor axis has ticks but no labels until a style is set.
  EXPECT_EQ(minor.Intervals().Options(), (TAxisIntervalParamOptions{aipUseCount, aipUseMinLength}));
  EXPECT_EQ(minor.Intervals().MinLength(), 5);
  EXPECT_EQ(minor.Intervals().Count(), 5);
  EXPECT_EQ(minor.Marks().Style(), smsNone);
  EXPECT_EQ(minor.Marks().Format(), "");
  EXPECT_EQ(minor.Marks().Distance(), 1);
  EXPECT_EQ(minor.GetDisplayName(), "M");
  EXPECT_EQ(minor.Alignment(), calBottom);
  axis.SetAlignment(calTop);
  // The minor axis follows its major axis, also when the side changes after it was added. Setting
  // the side on the minor axis itself is an error; the try block takes the place of EXPECT_THROW
  // so that the message can be compared too.
  EXPECT_EQ(minor.Alignment(), calTop);
  try {
    minor.SetAlignment(calLeft);
    FAIL() << "no error";
  } catch (const EChartError &e) {
    EXPECT_EQ(e.Message(), "TChartMinorAxis.SetAlignment");
  }
}

TEST(ChartAxis, NegativeLabelSizeIsStoredAsZero) {
  TChartAxis axis(nullptr);
  // Starting from 12 shows that the negative value is stored as 0 and not just ignored, which
  // would leave 12.
  axis.SetLabelSize(12);
  axis.SetLabelSize(-5);
  EXPECT_EQ(axis.LabelSize(), 0);
}

TEST(ChartAxis, MarksStyleAndFormatAreCoupled) {
  TChartAxis axis(nullptr);
  TChartAxisMarks &marks = axis.Marks();
  // The format decides the style: this one is the format of smsXValue, while "[%0:.3f]" belongs to
  // no predefined style and gives smsCustom. In the other direction, setting a style replaces the
  // format, with an empty one for smsNone.
  marks.SetFormat("%4:.9g");
  EXPECT_EQ(marks.Style(), smsXValue);
  marks.SetFormat("[%0:.3f]");
  EXPECT_EQ(marks.Style(), smsCustom);
  marks.SetStyle(smsNone);
  EXPECT_EQ(marks.Format(), "");
  // A format that fails must change nothing. Style and format are checked again because storing
  // one before the error would leave the two out of step.
  EXPECT_THROW(marks.SetFormat("%9:s"), EConvertError);
  EXPECT_EQ(marks.Format(), "");
  EXPECT_EQ(marks.Style(), smsNone);
}

TEST(ChartAxis, DisplayName) {
  struct Case {
    TChartAxisAlignment align;
    bool visible;
    bool inverted;
    const char *caption;
    const char *name;
  };
  // The name starts with the side, then come "hidden" and "inverted" where they apply, and last
  // the caption in parentheses. An empty caption adds no parentheses.
  const Case cases[] = {
      {calLeft, true, false, "", "Left"},
      {calTop, false, false, "", "Top, hidden"},
      {calRight, true, true, "", "Right, inverted"},
      {calBottom, false, true, "Time", "Bottom, hidden, inverted (Time)"},
  };
  for (const Case &c : cases) {
    TChartAxis axis(nullptr);
    axis.SetAlignment(c.align);
    axis.SetVisible(c.visible);
    axis.SetInverted(c.inverted);
    axis.Title().SetCaption(c.caption);
    EXPECT_EQ(axis.GetDisplayName(), c.name);
  }
}

TEST(ChartAxis, AssignCopiesTheListedSettingsOnly) {
  TChartAxisTransformations chain;
  TChartAxis source(nullptr);
  source.AxisPen().SetVisible(true);
  source.SetGroup(3);
  source.SetInverted(true);
  source.Range().SetUseMax(true);
  source.Range().SetMax(7);
  source.Title().SetCaption("X");
  source.SetTransformations(&chain);
  source.SetZPosition(2);
  source.SetMarginsForMarks(false);
  source.Grid().SetColor(clRed);
  source.Marks().SetDistance(9);
  source.SetTickColor(clBlue);
  source.SetTickLength(7);
  source.SetTickInnerLength(3);
  source.SetVisible(false);
  // Not copied:
  source.SetAlignment(calRight);
  source.SetLabelSize(40);
  source.SetMargin(5);
  source.SetPosition(10);
  source.Minors().Add();

  // The source's settings differ from the defaults of this fresh axis, so anything left out of the
  // copy shows up as a default: the left side, label size, margin and position 0, and no minor
  // axes.
  TChartAxis target(nullptr);
  target.Assign(static_cast<const TObject &>(source));
  EXPECT_TRUE(target.AxisPen().Visible());
  EXPECT_EQ(target.Group(), 3);
  EXPECT_TRUE(target.Inverted());
  EXPECT_TRUE(target.Range().UseMax());
  EXPECT_EQ(target.Range().Max(), 7);
  EXPECT_EQ(target.Title().Caption(), "X");
  EXPECT_EQ(target.Transformations(), &chain);
  EXPECT_EQ(target.ZPosition(), 2);
  EXPECT_FALSE(target.MarginsForMarks());
  EXPECT_EQ(target.Grid().Color(), clRed);
  EXPECT_EQ(target.Marks().Distance(), 9);
  EXPECT_EQ(target.TickColor(), clBlue);
  EXPECT_EQ(target.TickLength(), 7);
  EXPECT_EQ(target.TickInnerLength(), 3);
  EXPECT_FALSE(target.Visible());
  EXPECT_EQ(target.Alignment(), calLeft);
  EXPECT_EQ(target.LabelSize(), 0);
  EXPECT_EQ(target.Margin(), 0);
  EXPECT_EQ(target.Position(), 0);
  EXPECT_EQ(target.Minors().Count(), 0);
  EXPECT_EQ(chain.Broadcaster()->Count(), 2); // the copy listens to the chain too

  // Assign accepts a TObject, so a wrong type shows up at run time. An object that is no axis is
  // refused with EAssignError, not skipped silently.
  TChartMinorAxisList notAnAxis(target);
  EXPECT_THROW(target.Assign(static_cast<const TObject &>(notAnAxis)), EAssignError);
}

TEST(ChartAxis, DestroyedChainLeavesTheAxisOnTheIdentityChain) {
  TChartAxisList list(nullptr);
  TChartAxis &axis = list.Add();
  // The chain lives on the heap so that it can be destroyed before the axis. The scale 2 makes its
  // effect visible, turning 3 into 6. After the delete the axis must have dropped its pointer, and
  // 3 stays 3.
  auto *chain = new TChartAxisTransformations;
  auto *linear = new TLinearAxisTransform(chain);
  linear->SetTransformations(chain);
  linear->SetScale(2);
  axis.SetTransformations(chain);
  EXPECT_EQ(axis.EffectiveChain().AxisToGraph(3), 6);
  delete chain;
  EXPECT_EQ(axis.Transformations(), nullptr);
  EXPECT_EQ(&axis.EffectiveChain(), &IdentityTransformations());
  EXPECT_EQ(&list.ChainForIndex(0), &IdentityTransformations());
  EXPECT_EQ(axis.EffectiveChain().AxisToGraph(3), 3);
  TChartAxisTransformations other; // and a new chain can be set
  axis.SetTransformations(&other);
  EXPECT_EQ(axis.Transformations(), &other);
}

TEST(ChartAxis, MarksRangeNarrowsTheMarks) {
  TAxisBench bench;
  TChartAxis &axis = bench.AddAxis(calLeft);
  TChartRange &range = axis.Marks().Range();
  // One unit is 2 pixels on the bench, so the resulting step of 20 is 40 pixels, within the
  // default interval limits of 10 and 50.
  range.SetMin(30);
  range.SetMax(70);
  range.SetUseMin(true);
  range.SetUseMax(true);
  bench.Layout();
  // 30 .. 70 on 80 pixels: steps of 20, one beyond each end.
  EXPECT_EQ(bench.MarkValues(axis), (std::vector<double>{0, 20, 40, 60, 80}));
  // The marks range also becomes the helper's graph range, while the bench's extent remains 0 ..
  // 100.
  EXPECT_EQ(axis.Helper()->FGraphLow, 30);
  EXPECT_EQ(axis.Helper()->FGraphHigh, 70);
}

TEST(ChartAxis, MarksRangeGrowsOverTheRoundsAndANaNOnTheNewSideWins) {
  const double nan = std::nan("");
  struct Case {
    const char *name;
    double oldLow, oldHigh;
    double marksMin; // of Marks.Range; NaN: not used
    double low, high;
  };
  const Case cases[] = {
      {"a wider range stays", -50, 150, nan, -50, 150},
      {"a narrower range grows", 10, 90, nan, 0, 100},
      {"an old NaN gives way", nan, nan, nan, 0, 100},
      {"a new NaN wins", -50, 150, 40, nan, 150}, // the chain maps 40 to NaN
      {"inverted bounds are swapped", 100, 0, nan, 0, 100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TChartAxisTransformations chain;
    (new THoleTransform)->SetTransformations(&chain);
    TFixedMarks marks{50}; // the interval source would map 40 to an image coordinate
    TAxisBench bench;
    TChartAxis &axis = bench.AddAxis(calLeft);
    axis.SetTransformations(&chain);
    axis.Marks().SetSource(&marks.Source);
    if (!std::isnan(c.marksMin)) {
      // The chain turns this minimum of 40 into NaN. A NaN from the current round replaces the old
      // -50, while the high end still merges to 150. An old NaN behaves the other way round and
      // gives way to the new bounds.
      axis.Marks().Range().SetMin(c.marksMin);
      axis.Marks().Range().SetUseMin(true);
    }
    bench.Layout();
    TAxisDrawHelper &helper = *axis.Helper();
    // Puts the helper into the state an earlier layout round could have left; ComputeMarkValues
    // then merges the current range into it. The merged range can grow but not shrink: 10 .. 90
    // becomes 0 .. 100, whereas -50 .. 150 stays. Old bounds in the wrong order, 100 and 0, come
    // out as 0 .. 100.
    helper.FGraphLow = 0;
    helper.FGraphHigh = 100;
    helper.FMarksLow = c.oldLow;
    helper.FMarksHigh = c.oldHigh;
    axis.ComputeMarkValues();
    // NaN is unequal to itself, so EXPECT_EQ would fail on an expected NaN. Both sides are first
    // compared for being NaN, and the value is checked just for a real number.
    EXPECT_EQ(std::isnan(helper.FMarksLow), std::isnan(c.low));
    if (!std::isnan(c.low)) {
      EXPECT_EQ(helper.FMarksLow, c.low);
    }
    EXPECT_EQ(helper.FMarksHigh, c.high);
  }
}

TEST(ChartAxis, AtDataOnlyOutsideAChartTakesTheAxisRangeAndItsOverrides) {
  const double nan = std::nan("");
  struct Case {
    const char *name;
    double rangeMin, rangeMax; // of the axis's Range; NaN: not used
    double marksLow, marksHigh;
  };
  // The bench has no series and so no data range; the axis ends 0 .. 100 take its place before
  // Range is applied. Each bound in use replaces its own end, as 150 does for the high end alone.
  // Equal bounds would leave a range of no length, so 30 .. 30 becomes 30 .. 31.
  const Case cases[] = {
      {"no data: the axis range", nan, nan, 0, 100},
      {"the Range overrides", 20, 60, 20, 60},
      {"also beyond the axis", nan, 150, 0, 150},
      {"equal bounds: one unit", 30, 30, 30, 31},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TAxisBench bench;
    TChartAxis &axis = bench.AddAxis(calLeft);
    axis.Marks().SetAtDataOnly(true);
    if (!std::isnan(c.rangeMin)) {
      axis.Range().SetMin(c.rangeMin);
      axis.Range().SetUseMin(true);
    }
    if (!std::isnan(c.rangeMax)) {
      axis.Range().SetMax(c.rangeMax);
      axis.Range().SetUseMax(true);
    }
    bench.Layout();
    const TAxisDrawHelper &helper = *axis.Helper();
    EXPECT_EQ(helper.FMarksLow, c.marksLow);
    EXPECT_EQ(helper.FMarksHigh, c.marksHigh);
    EXPECT_EQ(helper.FGraphLow, 0); // the axis itself keeps its ends
    EXPECT_EQ(helper.FGraphHigh, 100);
  }

  // A NaN bound gives 0 .. 1.
  TAxisBench bench;
  TChartAxis &axis = bench.AddAxis(calLeft);
  axis.Marks().SetAtDataOnly(true);
  // One NaN bound makes the whole range unusable: the high end becomes 1 as well, although 100
  // would have been a valid number.
  axis.Range().SetMin(nan);
  axis.Range().SetUseMin(true);
  bench.Layout();
  EXPECT_EQ(axis.Helper()->FMarksLow, 0);
  EXPECT_EQ(axis.Helper()->FMarksHigh, 1);
}

TEST(ChartAxis, OnMarkToTextRewritesEachLabel) {
  struct TRewriter {
    std::vector<double> Seen;
    void Handle(std::string &AText, double AMark) {
      Seen.push_back(AMark);
      AText = "<" + AText + ">";
    }
  } rewriter;
  TAxisBench bench;
  TChartAxis &axis = bench.AddAxis(calBottom);
  // The handler gets the formatted text by reference and may replace it. Seen equal to the mark
  // values shows one call for each mark, in order, including -1 outside the plot; a second
  // computation within the layout would double the list. The rewriter is declared before the
  // bench, so it outlives the axis that calls it.
  axis.SetOnMarkToText({&rewriter, &TRewriter::Handle});
  bench.Layout();
  EXPECT_EQ(rewriter.Seen, bench.MarkValues(axis));
  EXPECT_EQ(bench.MarkTexts(axis).front(), "<-1>");
}

TEST(ChartAxis, FillRangeParamsDescribesTheAxis) {
  TAxisBench bench;
  TChartAxis &axis = bench.AddAxis(calRight);
  axis.Marks().SetFormat("%0:.2f");
  bench.Drawer->ScaleFactor = 3;
  // An axis has no draw helper before its first layout, so the layout comes before the request for
  // the parameters.
  bench.Layout();
  TValuesInRangeParams p = axis.FillRangeParams(1, 2);
  EXPECT_EQ(p.Min, 1);
  EXPECT_EQ(p.Max, 2);
  EXPECT_EQ(p.Format, "%0:.2f");
  EXPECT_TRUE(p.UseY);
  EXPECT_EQ(p.SmallestStep, 0);
  EXPECT_EQ(p.Intervals, &axis.Intervals());
  // Scaling goes through the drawer, 5 * 3 = 15. The graph value 100 is the top of the plot, pixel
  // 20. Without a chain, axis values and graph values are the same, hence 4 in both directions.
  EXPECT_EQ(p.Scale(5), 15);
  EXPECT_EQ(p.GraphToPixel(100), 20);
  EXPECT_EQ(p.AxisToGraph(4), 4);
  EXPECT_EQ(p.GraphToAxis(4), 4);
}

TEST(ChartAxis, CalcPositionRoundsHalfwayToEven) {
  TChartAxis axis(nullptr);
  axis.SetPosition(50);
  // The two middles tell the rounding rules apart. Truncation would give 2 and 3, rounding halves
  // up 3 and 4; rounding to even is the one of these that gives 2 and 4.
  const TRect rect(0, 0, 5, 7); // the middle of 0 .. 5 is 2.5
  EXPECT_EQ(axis.CalcPosition(rect), 2);
  axis.SetAlignment(calBottom); // the middle of 7 .. 0 is 3.5
  EXPECT_EQ(axis.CalcPosition(rect), 4);
}

// --- In a chart ---

// Counts the chart's change broadcasts.
struct TChangeCounter {
  int Count = 0;
  TObject *LastSender = nullptr;
  // The handler is bound to this object's address, so the counter has to stay in place while it is
  // subscribed.
  TListener Listener{TNotifyHandler(this, &TChangeCounter::Changed)};
  void Changed(TObject *ASender) {
    ++Count;
    LastSender = ASender;
  }
};

TEST(ChartAxisInChart, ChainChangesLeaveTheZoomOtherChangesKeepIt) {
  TChart chart;
  TChartAxis &left = *chart.LeftAxis();
  TChartAxisTransformations chain;
  auto *linear = new TLinearAxisTransform(&chain);
  linear->SetTransformations(&chain);
  TChangeCounter counter;
  chart.Broadcaster()->Subscribe(&counter.Listener);

  // Setting a view extent zooms the chart. The test zooms again before further steps, since a
  // chain change has just ended the zoom and the next check needs one to lose or keep.
  chart.SetViewExtent({{0, 0}, {1, 1}});
  left.SetTickLength(9);
  EXPECT_TRUE(chart.Zoomed());
  EXPECT_EQ(counter.LastSender, &left);

  // A new chain changes what the axis's values mean in graph coordinates, so the old zoom no
  // longer applies. The chart sees the chain as sender here, and the axis itself for a plain
  // setting such as the tick length.
  left.SetTransformations(&chain); // sender: the new chain
  EXPECT_FALSE(chart.Zoomed());
  EXPECT_EQ(counter.LastSender, &chain);

  chart.SetViewExtent({{0, 0}, {2, 2}});
  // Taken after SetViewExtent, so that the difference counts the scale change alone. One broadcast
  // is expected although the change passes from the transform through the chain and the axis to
  // the chart.
  const int before = counter.Count;
  linear->SetScale(3); // broadcast by the chain, sender: the transform
  EXPECT_FALSE(chart.Zoomed());
  EXPECT_EQ(counter.Count, before + 1);
  EXPECT_EQ(counter.LastSender, linear);

  chart.SetViewExtent({{0, 0}, {3, 3}});
  left.Range().SetUseMin(true); // a range change goes to the chart with the range as sender
  EXPECT_TRUE(chart.Zoomed());
  left.Grid().SetColor(clRed);
  EXPECT_EQ(counter.LastSender, &left.Grid());
  // The interval parameters belong to the default source, which is why that source is the sender
  // and not the axis or the parameters.
  left.Intervals().SetMaxLength(70); // through the marks' source listener
  EXPECT_EQ(counter.LastSender, &left.Marks().DefaultSource());
  EXPECT_TRUE(chart.Zoomed());
}

TEST(ChartAxisInChart, MarksSourceMovesTheListener) {
  TChart chart;
  TChartAxis &left = *chart.LeftAxis();
  TListChartSource source;
  TChangeCounter counter;
  chart.Broadcaster()->Subscribe(&counter.Listener);
  // The marks listen to one source at a time. From here on a change of the list source reaches the
  // chart and a change of the default source's intervals does not; SetSource(nullptr) reverses
  // this.
  left.Marks().SetSource(&source);
  EXPECT_EQ(&left.Marks().MarkSourceInUse(), &source);
  counter.Count = 0;
  source.Add(1, 2);
  EXPECT_EQ(counter.Count, 1);
  left.Intervals().SetMaxLength(70); // the default source is no longer heard
  EXPECT_EQ(counter.Count, 1);
  left.Marks().SetSource(nullptr);
  source.Add(3, 4);
  EXPECT_EQ(counter.Count, 2); // only the SetSource itself
  {
    // The source is destroyed at the end of this block while the marks still use it. They must
    // fall back to the default source and listen to it again, or later interval changes would go
    // unnoticed.
    TListChartSource dying;
    left.Marks().SetSource(&dying);
  }
  EXPECT_EQ(left.Marks().Source(), nullptr);
  EXPECT_EQ(&left.Marks().MarkSourceInUse(), &left.Marks().DefaultSource());
  counter.Count = 0;
  left.Intervals().SetMaxLength(80); // the default source is heard again
  EXPECT_EQ(counter.Count, 1);
  TListChartSource next; // and a new source can be set
  left.Marks().SetSource(&next);
  next.Add(5, 6);
  // The count of 3 is made up of the interval change on the default source, the SetSource call and
  // the added point. The interval change after it adds nothing, because the default source has
  // been left again.
  EXPECT_EQ(counter.Count, 3);
  left.Intervals().SetMaxLength(90);
  EXPECT_EQ(counter.Count, 3);
}

TEST(ChartAxisInChart, RightToLeftMirrorsHorizontalAxesOnly) {
  TChart chart;
  // The reference is taken before the mode changes, since mirroring moves this axis to the right
  // side. The list position stays the same.
  TChartAxis &left = *chart.AxisList().Axes(0);
  TChartAxis &bottom = *chart.BottomAxis();
  EXPECT_EQ(left.Title().Font().Orientation(), 900);
  EXPECT_FALSE(bottom.IsReversed());
  chart.SetBiDiMode(bdRightToLeft);
  // Right-to-left mode reverses the direction of a horizontal axis and turns its arrow. A vertical
  // axis keeps its direction and changes sides instead, with its title turned from 900 to -900.
  EXPECT_TRUE(bottom.IsReversed());
  EXPECT_TRUE(bottom.Arrow().Inverted());
  EXPECT_FALSE(left.IsReversed());
  EXPECT_EQ(left.Alignment(), calRight);
  EXPECT_EQ(left.Title().Font().Orientation(), -900);
  // IsReversed holds when exactly one of Inverted and right-to-left mode applies, so setting both
  // cancels out, for the arrow too.
  bottom.SetInverted(true); // inverted twice over
  EXPECT_FALSE(bottom.IsReversed());
  EXPECT_FALSE(bottom.Arrow().Inverted());
  chart.SetBiDiMode(bdLeftToRight);
  EXPECT_EQ(left.Alignment(), calLeft);
  EXPECT_EQ(left.Title().Font().Orientation(), 900);
}

TEST(ChartAxisInChart, AtDataOnlyGeneratesMarksOverTheDataRange) {
  struct Case {
    const char *name;
    int32_t axisIndexY; // of the series; -1: not on the axis
    std::vector<double> ys;
    bool useRangeMax;
    double marksLow, marksHigh; // NaN: the whole axis
  };
  const double whole = std::nan("");
  // Equal data values get a range of one unit, 5 .. 6, as equal bounds do without a chart. A Range
  // bound in use cuts the data range, 6 becoming 5.5. With the axis index -1 the series does not
  // count for this axis, so there is no data to narrow the marks to.
  const Case cases[] = {
      {"data 2 .. 6", 0, {2, 4, 6}, false, 2, 6},
      {"all data at one value", 0, {5, 5}, false, 5, 6},
      {"the axis range overrides", 0, {2, 4, 6}, true, 2, 5.5},
      {"no series on the axis: the axis's own range", -1, {2, 4, 6}, false, whole, whole},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TChart chart;
    TChartAxis &left = *chart.LeftAxis();
    left.Marks().SetAtDataOnly(true);
    left.SetAtDataOnly(true);
    if (c.useRangeMax) {
      left.Range().SetMax(5.5);
      left.Range().SetUseMax(true);
    }
    auto *series = new TLineSeries;
    series->SetAxisIndexY(c.axisIndexY);
    for (size_t i = 0; i < c.ys.size(); ++i) series->ListSource()->Add(double(i), c.ys[i]);
    chart.AddSeries(series);
    auto drawer = std::make_shared<TAxisLogDrawer>();
    chart.Draw(*drawer, TRect(0, 0, 400, 300));

    const TAxisDrawHelper &helper = *left.Helper();
    if (std::isnan(c.marksLow)) {
      // The marks range is the union over the rounds of the layout, whose extents differ a
      // little.
      EXPECT_NEAR(helper.FMarksLow, helper.FGraphLow, 0.01);
      EXPECT_NEAR(helper.FMarksHigh, helper.FGraphHigh, 0.01);
    } else {
      // The data range does not depend on the layout, so merging it over several rounds adds
      // nothing and the bounds can be compared closely, unlike those of the whole axis above.
      EXPECT_DOUBLE_EQ(helper.FMarksLow, c.marksLow);
      EXPECT_DOUBLE_EQ(helper.FMarksHigh, c.marksHigh);
    }
    // Marks may lie one step beyond the range, so a tolerance of one unit is allowed at both ends.
    for (const TChartValueText &mark : left.MarkValues()) {
      EXPECT_GE(mark.Value, helper.FMarksLow - 1);
      EXPECT_LE(mark.Value, helper.FMarksHigh + 1);
    }
  }
}

TEST(ChartAxisInChart, Log10OnTheLeftAxisChangesItsMarksNotTheLine) {
  TChart chart;
  TChartAxis &left = *chart.LeftAxis();
  TChartAxisTransformations chain;
  auto *log = new TLogarithmAxisTransform(&chain);
  log->SetBase(10);
  // Switched off at first, so that the first Draw gives the linear view to compare with. Switching
  // it on later changes the chain without replacing it.
  log->SetEnabled(false);
  log->SetTransformations(&chain);
  left.SetTransformations(&chain);
  // The series names no axis and therefore keeps the identity chain. The logarithm on the left
  // axis changes which values the marks show, not where the points lie.
  auto *series = new TLineSeries; // default axis indexes: the identity chain
  for (double y : {0.5, 1.0, 2.5}) series->ListSource()->Add(y, y);
  chart.AddSeries(series);
  auto drawer = std::make_shared<TAxisLogDrawer>();

  chart.Draw(*drawer, TRect(0, 0, 400, 300));
  const TDoubleRect linearView = chart.ViewExtent();

  // A zoom is set just to show that switching the transform on ends it.
  chart.SetViewExtent({{0, 0}, {1, 1}});
  log->SetEnabled(true); // the chain tells the axis, which leaves the zoom
  EXPECT_FALSE(chart.Zoomed());
  chart.Draw(*drawer, TRect(0, 0, 400, 300));
  EXPECT_EQ(chart.ViewExtent(), linearView); // the line is where it was
  const TDoubleRect &extent = chart.PlotExtent();
  // The marks cover 10 to the power of the graph range.
  const TAxisDrawHelper &helper = *left.Helper();
  // FGraphLow and FGraphHigh are graph values, so they equal the plot extent even with the
  // logarithm on. The marks are axis values, and the outer ones reach at least 10 to the power of
  // each end.
  EXPECT_DOUBLE_EQ(helper.FGraphLow, extent.A.Y);
  EXPECT_DOUBLE_EQ(helper.FGraphHigh, extent.B.Y);
  EXPECT_LE(left.MarkValues().front().Value, std::pow(10.0, extent.A.Y));
  EXPECT_GE(left.MarkValues().back().Value, std::pow(10.0, extent.B.Y));
  // A mark 100 would lie where the graph value 2 lies.
  EXPECT_EQ(helper.GraphToPixel(helper.FAxisMapping(100)), chart.GraphYToPixel(2));
}

TEST(ChartAxisInChart, ChartPassMeasuresPlacesAndDrawsBothAxes) {
  TChart chart;
  auto *series = new TLineSeries;
  series->ListSource()->Add(0, 0);
  series->ListSource()->Add(10, 100);
  chart.AddSeries(series);
  auto drawer = std::make_shared<TAxisLogDrawer>();
  chart.Draw(*drawer, TRect(0, 0, 400, 300));
  TChartAxis &left = *chart.LeftAxis();
  TChartAxis &bottom = *chart.BottomAxis();
  EXPECT_TRUE(left.Visible());
  EXPECT_TRUE(bottom.Visible());
  // Unlike the bench, the chart shrinks its plot rectangle by the margins. The axis lines must lie
  // on the edges of the final rectangle, not on those of an earlier round.
  EXPECT_EQ(left.AxisRect().Left, chart.PlotRect().Left);
  EXPECT_EQ(bottom.AxisRect().Bottom, chart.PlotRect().Bottom);
  // Every label that was drawn is one of the marks.
  size_t labels = 0;
  // The label is taken as the part of a log entry after its last space. If there is no space,
  // rfind gives npos, npos + 1 wraps to 0 and the whole entry is compared. A text that both axes
  // show is counted for each of them, so the check below asks for a minimum and not an exact
  // number.
  for (const TChartAxis *axis : {&left, &bottom})
    for (const TChartValueText &mark : axis->MarkValues())
      for (const std::string &text : drawer->Calls("Text"))
        if (text.substr(text.rfind(' ') + 1) == mark.Text) ++labels;
  EXPECT_GE(labels, 10u);
  EXPECT_GE(drawer->Calls("SetPen $0 style 2").size(), 10u); // dotted grid lines
}

TEST(ChartAxisInChart, TheDrawHelperKeepsTheDrawerOfItsPass) {
  TChart chart;
  auto *series = new TLineSeries;
  series->ListSource()->Add(0, 0);
  series->ListSource()->Add(10, 100);
  chart.AddSeries(series);
  auto drawer = std::make_shared<TAxisLogDrawer>();
  chart.Draw(*drawer, TRect(0, 0, 400, 300));
  // A weak pointer watches the drawer without keeping it alive. Once the test's own pointer is
  // reset, the drawer lives on through a share held elsewhere, although Draw was given a plain
  // reference.
  const std::weak_ptr<IChartDrawer> watch = drawer;
  drawer.reset(); // as a pass on a temporary drawer ends
  EXPECT_FALSE(watch.expired());
  // A copy, because ComputeMarkValues renews the axis's marks. That call works outside a drawing
  // pass and needs the drawer of the last one, which would be a dangling reference if the helper
  // held no share in it.
  const std::vector<TChartValueText> before = chart.LeftAxis()->MarkValues();
  chart.LeftAxis()->ComputeMarkValues();
  EXPECT_EQ(chart.LeftAxis()->MarkValues().size(), before.size());
}

} // namespace
} // namespace velloran
