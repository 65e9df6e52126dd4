/*
 * Checks a chart from the outside: the extent it computes, its zoomed view, the repaints and
 * broadcasts its setters cause, its default state, who holds its series, and how input reaches a
 * tool set. A test builds its own chart, usually fills it with test series whose bounds are set by
 * hand, then reads the result back or counts notifications with a listener. No canvas is needed
 * for a drawing pass, because the helper draws into a logging drawer; the repaint tests do show
 * the chart and run the event loop. State shared beyond one chart is the draw data list and the
 * tool set factory, so the tests compare the first relatively and restore the second.
 */
#include "chart/core/chart.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/basic_chart_toolset.h"
#include "chart/core/gui_connector_canvas.h"
#include "chart/data/chart_error.h"
#include "chart/data/draw_data.h"
#include "chart/draw/canvas_drawer.h"
#include "chart/element/chart_extent.h"
#include "chart/element/chart_margins.h"
#include "chart/element/chart_pen.h"
#include "chart/element/chart_range.h"
#include "chart/element/chart_title.h"
#include "chart/legend/chart_legend.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/key_codes.h"
#include "platform/strings.h"
#include "tests/core/chart_test_helpers.h"
#include "tests/core/chart_test_support.h"

namespace velloran {
namespace {

// --- Full extent ---

struct FullExtentCase {
  const char *name;
  // Runs on a fresh chart before the extent is computed, so a case holds only the settings it
  // makes itself.
  std::function<void(TChart &)> setUp;
  // Written as {{min X, min Y}, {max X, max Y}} in graph coordinates, that is after axis
  // transformations.
  TDoubleRect expected;
};

TEST(ChartFullExtent, JoinsSeriesAndAxisRangesAndNormalises) {
  // The chain is declared before the loop that builds the charts, so it outlives the chart whose
  // axis refers to it.
  TChartAxisTransformations logChain;
  TLogarithmAxisTransform log10;
  log10.SetBase(10);
  // Puts the logarithm into the chain; the case below then only has to hand the chain to an axis.
  log10.SetTransformations(&logChain);

  const FullExtentCase cases[] = {
      {"no series", [](TChart &) {}, {{-1, -1}, {1, 1}}},
      {"one point (5, 7)",
       [](TChart &c) {
         // A single point has no width or height, so the extent reaches 1 to either side: X 5 - 1
         // .. 5 + 1 and Y 7 - 1 .. 7 + 1.
         AddTestSeries(c, {{5, 7}});
       },
       {{4, 6}, {6, 8}}},
      {"X 0 .. 10 with ExpandPercentage 10",
       [](TChart &c) {
         AddTestSeries(c, {{0, 0}, {10, 5}});
         // The percentage is taken of each dimension's own size and added at both ends: the width
         // 10 gives 1, the height 5 gives 0.5.
         c.SetExpandPercentage(10);
       },
       {{-1, -0.5}, {11, 5.5}}},
      {"Extent.UseXMin 3 over data 0 .. 10",
       [](TChart &c) {
         AddTestSeries(c, {{0, 0}, {10, 5}});
         c.Extent().SetXMin(3);
         // The value alone has no effect; the use flag makes it replace the data's minimum 0. The
         // other three bounds still come from the data.
         c.Extent().SetUseXMin(true);
       },
       {{3, 0}, {10, 5}}},
      {"a used minimum beyond the data is exchanged with the maximum",
       [](TChart &c) {
         AddTestSeries(c, {{0, 0}, {5, 5}});
         c.Extent().SetXMin(10);
         // The range would run from 10 down to the data's maximum 5, so it is turned round to 5 ..
         // 10. This differs from two crossed bounds that are both set in the extent, which raise
         // an error.
         c.Extent().SetUseXMin(true);
       },
       {{5, 0}, {10, 5}}},
      {"log10 Y chain over 0, 10, 100: the minimum is infinite",
       [&](TChart &c) {
         c.LeftAxis()->SetTransformations(&logChain);
         // The axis index makes the series map its Y bounds through the left axis' chain. Y 100
         // becomes 2 and Y 0 becomes minus infinity, which must not reach the extent: the lower
         // end is 0.
         AddTestSeries(c, {{1, 0}, {2, 10}, {3, 100}})->AxisIndexY = 0;
       },
       {{1, 0}, {3, 2}}},
      {"an axis range alone: max - 2 .. max",
       [](TChart &c) {
         c.LeftAxis()->Range().SetMax(50);
         // No series supplies a minimum, so Y becomes 50 - 2 .. 50, while X, with neither data nor
         // range, keeps the default -1 .. 1.
         c.LeftAxis()->Range().SetUseMax(true);
       },
       {{-1, 48}, {1, 50}}},
      {"an inactive series adds nothing",
       [](TChart &c) {
         // The point (5, 7) would give {4, 6} .. {6, 8} if it counted; the result is that of a
         // chart without series.
         AddTestSeries(c, {{5, 7}})->SetActive(false);
       },
       {{-1, -1}, {1, 1}}},
      {"two series join",
       [](TChart &c) {
         AddTestSeries(c, {{0, 0}, {2, 1}});
         // Each side comes from whichever series reaches further: minimum Y -3 and maximum X 4
         // from this one, maximum Y 1 from the first, and minimum X 0 also from the first.
         AddTestSeries(c, {{1, -3}, {4, 0}});
       },
       {{0, -3}, {4, 1}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TChart chart;
    c.setUp(chart);
    ExpectRect(chart.ComputeFullExtent(), c.expected);
  }
}

// The widening by ExpandPercentage, bit for bit as d := max - min; min - d * p; max + d * p in
// double, with p := percentage * 0.01. Where that overflows the extent ends at the largest
// doubles.
TEST(ChartFullExtent, ExpandPercentageWidensInDoubleUnlessThatOverflows) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  struct Case {
    const char *name;
    double min, max;
    int32_t percentage;
    bool plain; // the double formulas give the result; otherwise the largest doubles
  };
  const Case cases[] = {
      // Ordinary ranges on which long double arithmetic ends a unit in the last place off.
      {"-815 .. 83 by 13 %: the maximum", -815.05523338590638, 83.341273812075315, 13, true},
      {"0.0166 .. 0.110 by 19 %: the minimum", 0.016577472761101043, 0.11020434757298007, 19, true},
      {"977 .. 1310 by 26 %: the maximum", 977.64572163279695, 1310.2928768256613, 26, true},
      {"2.7e-6 .. 3.4e-5 by 15 %: the minimum", 2.704268246920272e-06, 3.3840452315913709e-05, 15,
       true},
      {"-1e308 .. 1e308: the width overflows", -1e308, 1e308, 10, false},
      {"1e308 .. 1.5e308: the widened maximum overflows", 1e308, 1.5e308, 50, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TChart chart;
    // The same range is used on both axes, so one case checks the X and the Y computation.
    AddTestSeries(chart, {{c.min, c.min}, {c.max, c.max}});
    chart.SetExpandPercentage(c.percentage);
    const TDoubleRect extent = chart.ComputeFullExtent();
    double min = c.min;
    double max = c.max;
    if (c.plain) {
      // The operations and their order must stay those of the formula above: rearranging them can
      // change the last bit, and the comparison below allows no tolerance.
      const double d = c.max - c.min;
      const double p = c.percentage * 0.01;
      min = c.min - d * p;
      max = c.max + d * p;
    } else {
      // Where long double has the wider range the width does not overflow here. For -1e308 ..
      // 1e308 it is 2e308, 10 % of that is 2e307, and the ends come out as -1.2e308 and 1.2e308;
      // the limits take effect only beyond the largest double.
      const long double d = (static_cast<long double>(c.max) - c.min) * (c.percentage * 0.01L);
      min = static_cast<double>(std::max(c.min - d, static_cast<long double>(-kLargest)));
      max = static_cast<double>(std::min(c.max + d, static_cast<long double>(kLargest)));
      EXPECT_TRUE(std::isfinite(extent.A.X) && std::isfinite(extent.B.X));
    }
    // Compared exactly rather than with EXPECT_DOUBLE_EQ, which accepts a few units in the last
    // place and would hide the very difference the ordinary ranges were picked for.
    EXPECT_EQ(extent.A.X, min);
    EXPECT_EQ(extent.B.X, max);
    EXPECT_EQ(extent.A.Y, min);
    EXPECT_EQ(extent.B.Y, max);
  }
}

// Bounds that are both used must satisfy min < max. Equal ones already fail, as 10 and 10 do here,
// and the failure switches the bounds off so that it is not repeated by the next computation.
TEST(ChartFullExtent, CrossedExtentBoundsFailAndAreDropped) {
  struct Case {
    const char *name;
    bool x;
    const char *message;
  };
  for (const Case c : {Case{"X", true, "ChartExtent: XMin >= XMax"},
                       Case{"Y", false, "ChartExtent: YMin >= YMax"}}) {
    SCOPED_TRACE(c.name);
    TChart chart;
    AddTestSeries(chart, {{0, 0}, {10, 10}});
    TChartExtent &e = chart.Extent();
    if (c.x) {
      e.SetXMin(10), e.SetXMax(10), e.SetUseXMin(true), e.SetUseXMax(true);
    } else {
      e.SetYMin(10), e.SetYMax(10), e.SetUseYMin(true), e.SetUseYMax(true);
    }
    // Caught by hand because the message is checked too: it has to name the axis at fault.
    try {
      chart.ComputeFullExtent();
      ADD_FAILURE() << "no error";
    } catch (const EExtentError &AError) {
      EXPECT_EQ(AError.Message(), c.message);
    }
    // With the use flags gone, the second computation succeeds and falls back to the data's 0 ..
    // 10.
    EXPECT_FALSE(e.UseXMin() || e.UseXMax() || e.UseYMin() || e.UseYMax());
    ExpectRect(chart.ComputeFullExtent(), {{0, 0}, {10, 10}});
  }
}

// A series that throws while its bounds are asked for is switched off, so the error surfaces once
// and does not come back with each computation.
TEST(ChartFullExtent, FailingSeriesIsMadeInactive) {
  TChart chart;
  TTestSeries *series = AddTestSeries(chart, {{5, 7}});
  series->FailBounds = true;
  EXPECT_THROW(chart.ComputeFullExtent(), Exception);
  EXPECT_FALSE(series->Active());
  // FailBounds is still set, so this call would throw again if the series were still asked.
  ExpectRect(chart.ComputeFullExtent(), {{-1, -1}, {1, 1}});
}

// --- The view ---

TEST(ChartView, SetViewExtentZoomsUnlessRefusedBySizeLimit) {
  struct Case {
    const char *name;
    std::function<void(TChartExtent &)> limit;
    TDoubleRect view;
    bool accepted;
  };
  const Case cases[] = {
      {"no limit", [](TChartExtent &) {}, {{1, 1}, {2, 2}}, true},
      {"narrower than XMin",
       [](TChartExtent &e) {
         // The view X 1 .. 2 is 1 wide, less than the 2 demanded here, although its right edge
         // lies at 2.
         e.SetXMin(2);
         e.SetUseXMin(true);
       },
       {{1, 1}, {2, 5}},
       false},
      {"corners in any order: the width is 1",
       [](TChartExtent &e) {
         e.SetXMin(2);
         e.SetUseXMin(true);
       },
       {{2, 1}, {1, 5}},
       false},
      {"exactly XMin wide",
       [](TChartExtent &e) {
         // The limit is inclusive: a width of 1 passes a minimum of 1.
         e.SetXMin(1);
         e.SetUseXMin(true);
       },
       {{1, 1}, {2, 5}},
       true},
      {"higher than YMax",
       [](TChartExtent &e) {
         // The view is 5 - 1 = 4 high, above the 3 allowed.
         e.SetYMax(3);
         e.SetUseYMax(true);
       },
       {{1, 1}, {2, 5}},
       false},
      {"the limit's unused bounds do not count",
       [](TChartExtent &e) { e.SetXMin(100); },
       {{1, 1}, {2, 5}},
       true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TChart chart;
    c.limit(chart.ExtentSizeLimit());
    // Gives the chart a real view of {-1, -1} .. {1, 1} to keep when the new one is refused; a new
    // chart still has the empty extent. It comes before the subscription so that it cannot add to
    // the count.
    chart.ResetZoom(true);
    TBroadcastCounter counter;
    chart.Broadcaster()->Subscribe(&counter.Listener);
    // Placed after the subscription, yet the count expected below is that of the zoom alone:
    // moving the reticule sends no broadcast.
    chart.SetReticulePos({10, 10});
    chart.SetViewExtent(c.view);
    EXPECT_EQ(chart.Zoomed(), c.accepted);
    EXPECT_EQ(counter.Count, c.accepted ? 1 : 0);
    if (c.accepted) {
      ExpectRect(chart.ViewExtent(), c.view);
      // (-1, -1) is the hidden reticule. An accepted view moves the graph under it, so its old
      // pixel position no longer applies.
      EXPECT_EQ(chart.ReticulePos(), (TPoint{-1, -1}));
    } else {
      ExpectRect(chart.ViewExtent(), {{-1, -1}, {1, 1}});
      EXPECT_EQ(chart.ReticulePos(), (TPoint{10, 10}));
    }
  }
}

TEST(ChartView, ZoomSurvivesNewDataUntilReset) {
  TChart chart;
  TTestSeries *series = AddTestSeries(chart, {{0, 0}, {10, 10}});
  chart.SetViewExtent({{2, 2}, {3, 3}});
  // SetPoints only replaces the stored bounds and does not tell the chart; the new data is seen
  // when the next pass asks for them.
  series->SetPoints({{0, 0}, {20, 20}});
  DrawPass(chart, TRect(0, 0, 300, 200));
  ExpectRect(chart.ViewExtent(), {{2, 2}, {3, 3}});

  // Without the immediate flag only the zoom state is cleared; the view is computed anew by the
  // following drawing pass.
  chart.ResetZoom(false);
  EXPECT_FALSE(chart.Zoomed());
  ExpectRect(chart.ViewExtent(), {{2, 2}, {3, 3}}); // until the next pass
  DrawPass(chart, TRect(0, 0, 300, 200));
  ExpectRect(chart.ViewExtent(), {{0, 0}, {20, 20}});
}

TEST(ChartView, ResetZoomImmediateRecomputesAtOnce) {
  TChart chart;
  AddTestSeries(chart, {{5, 7}});
  // No drawing pass follows, so the view read below can only come from the reset itself.
  chart.ResetZoom(true);
  ExpectRect(chart.ViewExtent(), {{4, 6}, {6, 8}});
}

TEST(ChartView, ChangingExtentSettingsLeavesTheZoom) {
  for (bool sizeLimit : {false, true}) {
    SCOPED_TRACE(sizeLimit ? "ExtentSizeLimit" : "Extent");
    TChart chart;
    chart.SetViewExtent({{2, 2}, {3, 3}});
    (sizeLimit ? chart.ExtentSizeLimit() : chart.Extent()).SetXMax(7);
    // Leaving the zoom means ending it. Setting XMax is enough, even though UseXMax stays off and
    // the value has no effect on the extent.
    EXPECT_FALSE(chart.Zoomed());
  }
}

// --- Change reporting ---

// Paints a shown chart until no paint is pending, then counts the paints that AAction causes.
int PaintsCausedBy(TChart &AChart, const std::function<void()> &AAction) {
  int paints = 0;
  struct TCounter {
    int *Paints;
    void Painted(TChart *) { ++*Paints; }
  } counter{&paints};
  // Set before the chart is shown, replacing a handler the chart may have had. It points at the
  // local counter, so it must be removed again before returning.
  AChart.SetOnAfterPaint(TChartEvent(&counter, &TCounter::Painted));
  AChart.show();
  QApplication::processEvents();
  // Showing the chart causes paints of its own; they are delivered by the event processing above
  // and dropped here, so that only those of the action remain.
  paints = 0;
  AAction();
  QApplication::processEvents();
  // Without this a later paint would call into a counter that no longer exists.
  AChart.SetOnAfterPaint({});
  return paints;
}

TEST(ChartChanges, ElementChangedRepaintsOnceAndBroadcastsTheSender) {
  TChart chart;
  std::vector<TObject *> senders;
  struct TRecorder {
    std::vector<TObject *> *Senders;
    void Heard(TObject *ASender) { Senders->push_back(ASender); }
  } recorder{&senders};
  TListener listener(TNotifyHandler(&recorder, &TRecorder::Heard));
  const int paints = PaintsCausedBy(chart, [&] {
    // Subscribing inside the action keeps whatever showing the chart may broadcast out of the
    // list.
    chart.Broadcaster()->Subscribe(&listener);
    chart.ElementChanged(&chart.Legend());
    chart.SetDepth(3);
    chart.Broadcaster()->Unsubscribe(&listener);
  });
  EXPECT_EQ(paints, 1);
  // Repaint requests are merged, broadcasts are not: two changes give two entries. ElementChanged
  // passes on the element it was given, a setter of the chart reports the chart itself.
  EXPECT_EQ(senders, (std::vector<TObject *>{&chart.Legend(), &chart}));
}

TEST(ChartChanges, EveryPaintTakesTheChangesAfterIt) {
  TChart chart;
  // The second round fails if a paint does not clear the record of a pending request, since later
  // changes would then ask for nothing.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(PaintsCausedBy(chart,
                             [&] {
                               // Counts up from the current depth because setting an equal depth
                               // is not reported and would cause no paint.
                               chart.SetDepth(chart.Depth() + 1);
                               chart.SetDepth(chart.Depth() + 1);
                             }),
              1);
  }
  SCOPED_TRACE("a change while hidden");
  chart.hide();
  // Nothing can be painted for this change while the chart is hidden; it must not keep the change
  // to 11, made after showing, from causing its paint.
  chart.SetDepth(10);
  EXPECT_EQ(PaintsCausedBy(chart, [&] { chart.SetDepth(11); }), 1);
}

TEST(ChartChanges, NothingIsReportedWhileRedrawIsLocked) {
  TChart chart;
  TBroadcastCounter counter;
  const int paints = PaintsCausedBy(chart, [&] {
    chart.Broadcaster()->Subscribe(&counter.Listener);
    // Changes under the lock are stored but not reported, and unlocking does not make up for them:
    // the depth is 5 afterwards with no paint and no broadcast. A caller that wants them shown has
    // to ask for it.
    chart.LockRedraw();
    chart.SetDepth(5);
    chart.Frame().SetWidth(3);
    chart.UnlockRedraw();
    chart.Broadcaster()->Unsubscribe(&counter.Listener);
  });
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(counter.Count, 0);
  EXPECT_EQ(chart.Depth(), 5);
  EXPECT_EQ(chart.RedrawLock(), 0);
}

TEST(ChartChanges, RefusedViewDoesNotRepaint) {
  TChart chart;
  chart.ExtentSizeLimit().SetXMin(5);
  chart.ExtentSizeLimit().SetUseXMin(true);
  // The width 1 is below the minimum 5 and is refused; the width 10 in the next line is accepted,
  // which shows that the limit and not the setup suppressed the paint.
  EXPECT_EQ(PaintsCausedBy(chart, [&] { chart.SetViewExtent({{0, 0}, {1, 1}}); }), 0);
  EXPECT_EQ(PaintsCausedBy(chart, [&] { chart.SetViewExtent({{0, 0}, {10, 1}}); }), 1);
}

TEST(ChartChanges, SettersReportOnlyChangesExceptAxisVisibleAndBackColor) {
  struct Case {
    const char *name;
    std::function<void(TChart &)> set;
    // Number of broadcasts expected from one call of the setter on a new chart, so whether a value
    // counts as unchanged depends on the chart's defaults.
    int reports;
  };
  const Case cases[] = {
      {"AllowZoom unchanged", [](TChart &c) { c.SetAllowZoom(true); }, 0},
      {"AllowZoom changed", [](TChart &c) { c.SetAllowZoom(false); }, 1},
      {"Depth unchanged", [](TChart &c) { c.SetDepth(0); }, 0},
      {"Proportional changed", [](TChart &c) { c.SetProportional(true); }, 1},
      {"ReticuleMode changed", [](TChart &c) { c.SetReticuleMode(rmCross); }, 1},
      {"Color unchanged", [](TChart &c) { c.SetColor(clBtnFace); }, 0},
      {"Color changed", [](TChart &c) { c.SetColor(clRed); }, 1},
      {"AxisVisible unchanged", [](TChart &c) { c.SetAxisVisible(true); }, 1},
      {"BackColor unchanged", [](TChart &c) { c.SetBackColor(clBtnFace); }, 1},
      {"OnAfterDraw cleared while none", [](TChart &c) { c.SetOnAfterDraw({}); }, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TChart chart;
    TBroadcastCounter counter;
    chart.Broadcaster()->Subscribe(&counter.Listener);
    c.set(chart);
    EXPECT_EQ(counter.Count, c.reports);
  }
}

TEST(ChartChanges, ElementSettersCopyIntoTheChartsOwnObjects) {
  TChart chart;
  TChartMargins margins(nullptr);
  margins.SetLeft(5), margins.SetTop(6), margins.SetRight(7), margins.SetBottom(8);
  chart.SetMargins(margins);
  EXPECT_EQ(chart.Margins().Data(), TRect(5, 6, 7, 8));
  // The chart keeps its own object and takes over the values, so the caller's margins may go away
  // and references handed out earlier stay valid.
  EXPECT_NE(&chart.Margins(), &margins);

  TChartPen frame;
  frame.SetWidth(3);
  chart.SetFrame(frame);
  EXPECT_EQ(chart.Frame().Width(), 3);
}

// --- Construction and destruction ---

TEST(ChartConstruction, StartsWithTheDeclaredDefaults) {
  TChart chart;
  EXPECT_TRUE(chart.AllowZoom());
  EXPECT_EQ(chart.AntialiasingMode(), amDontCare);
  EXPECT_FALSE(chart.AutoFocus());
  EXPECT_TRUE(chart.AxisVisible());
  EXPECT_EQ(chart.BackColor(), clBtnFace);
  EXPECT_EQ(chart.Color(), clBtnFace);
  EXPECT_EQ(chart.Depth(), 0);
  EXPECT_EQ(chart.ExpandPercentage(), 0);
  EXPECT_FALSE(chart.Proportional());
  EXPECT_EQ(chart.ReticuleMode(), rmNone);
  EXPECT_EQ(chart.ReticulePos(), (TPoint{-1, -1}));
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
  EXPECT_EQ(chart.Width(), 300);
  EXPECT_EQ(chart.Height(), 200);
  EXPECT_TRUE(chart.Series().IsEmpty());
  EXPECT_FALSE(chart.Zoomed());
  // No extent has been computed yet; a drawing pass or an immediate reset supplies the first one.
  EXPECT_EQ(chart.ViewExtent(), EmptyExtent);
  EXPECT_EQ(chart.PrevViewExtent(), EmptyExtent);
  // Scale 1 and offset 0 map graph coordinates onto themselves until a drawing pass sets the real
  // mapping.
  EXPECT_EQ(chart.MappingScale(), (TDoublePoint{1, 1}));
  EXPECT_EQ(chart.MappingOffset(), (TDoublePoint{0, 0}));

  EXPECT_FALSE(chart.Title().Visible());
  EXPECT_EQ(chart.Title().Alignment(), taCenter);
  ASSERT_EQ(chart.Title().Text().Count(), 1);
  EXPECT_EQ(chart.Title().Text().Strings(0), "Morvane");
  EXPECT_FALSE(chart.Foot().Visible());
  EXPECT_EQ(chart.Foot().Text().Count(), 0);
  EXPECT_FALSE(chart.Legend().Visible());
  EXPECT_TRUE(chart.Frame().Visible());
  EXPECT_EQ(chart.Frame().Color(), clBlack);
  EXPECT_EQ(chart.Frame().Style(), psSolid);
  EXPECT_EQ(chart.Frame().Width(), 1);
  EXPECT_EQ(chart.Margins().Data(), TRect(4, 4, 4, 4));
  EXPECT_EQ(chart.MarginsExternal().Data(), TRect(4, 4, 4, 4));
  EXPECT_FALSE(chart.Extent().UseXMin() || chart.Extent().UseXMax() || chart.Extent().UseYMin() ||
               chart.Extent().UseYMax());

  // The order matters to callers that use axis indices: 0 is the left axis and 1 the bottom axis,
  // and tests here bind series to them by number.
  ASSERT_EQ(chart.AxisList().Count(), 2);
  EXPECT_EQ(chart.AxisList()[0]->GetAlignment(), calLeft);
  EXPECT_EQ(chart.AxisList()[0]->Title().LabelFont().Orientation(), 900);
  EXPECT_EQ(chart.AxisList()[1]->GetAlignment(), calBottom);
  EXPECT_EQ(chart.LeftAxis(), chart.AxisList()[0]);
  EXPECT_EQ(chart.BottomAxis(), chart.AxisList()[1]);

  EXPECT_EQ(chart.GUIConnector(), nullptr);
  // Without a connector the chart still has a drawer, one that paints on a canvas.
  EXPECT_NE(dynamic_cast<TCanvasDrawer *>(chart.Drawer().get()), nullptr);
  EXPECT_EQ(chart.Toolset(), nullptr);
}

TEST(ChartConstruction, FrameChangesReachTheChart) {
  TChart chart;
  TBroadcastCounter counter;
  chart.Broadcaster()->Subscribe(&counter.Listener);
  // The frame is changed through the reference, not through a setter of the chart, and still has
  // to be heard by the chart's listeners.
  chart.Frame().SetColor(clRed);
  EXPECT_EQ(counter.Count, 1);
}

TEST(ChartDestruction, DestroysItsSeriesAndItsDrawData) {
  bool destroyed = false;
  auto chart = std::make_unique<TChart>();
  auto *series = new TTestSeries();
  series->DestroyedFlag = &destroyed;
  chart->AddSeries(series);
  TObject owner;
  DrawData().Add(new TDrawDataItem(chart.get(), &owner));
  // Taken after the item was added and compared relatively, because the list is shared by all
  // charts and may hold items of others.
  const int items = DrawData().Count();
  chart.reset();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(DrawData().Count(), items - 1);
}

// --- Series membership ---

TEST(ChartSeries, AddAndDeleteSetTheSeriesChart) {
  TChart first, second;
  TTestSeries series;
  first.AddSeries(&series);
  EXPECT_EQ(series.Chart(), &first);
  EXPECT_EQ(series.AddedToChartCalls, 1);
  first.AddSeries(&series); // already there: nothing
  EXPECT_EQ(series.AddedToChartCalls, 1);
  EXPECT_EQ(first.Series().Count(), 1);

  // A series belongs to one chart at a time: adding it to the second takes it out of the first, so
  // two charts never both hold it.
  second.AddSeries(&series);
  EXPECT_EQ(series.Chart(), &second);
  EXPECT_TRUE(first.Series().IsEmpty());
  EXPECT_EQ(second.Series().Count(), 1);

  second.DeleteSeries(&series);
  EXPECT_EQ(series.Chart(), nullptr);
  EXPECT_TRUE(second.Series().IsEmpty());
  first.DeleteSeries(&series); // not there: nothing
}

TEST(ChartSeries, AddingHidesTheReticuleAndReportsTheSeries) {
  TChart chart;
  chart.SetReticulePos({5, 5});
  std::vector<TObject *> senders;
  struct TRecorder {
    std::vector<TObject *> *Senders;
    void Heard(TObject *ASender) { Senders->push_back(ASender); }
  } recorder{&senders};
  TListener listener(TNotifyHandler(&recorder, &TRecorder::Heard));
  chart.Broadcaster()->Subscribe(&listener);
  TTestSeries series;
  chart.AddSeries(&series);
  EXPECT_EQ(chart.ReticulePos(), (TPoint{-1, -1}));
  // Adding is reported once, with the series as sender; after a removal the last sender is the
  // chart.
  EXPECT_EQ(senders, std::vector<TObject *>{&series});
  chart.DeleteSeries(&series);
  EXPECT_EQ(senders.back(), &chart);
}

TEST(ChartSeries, DestroyedSeriesLeavesItsChart) {
  TChart chart;
  auto *series = new TTestSeries();
  chart.AddSeries(series);
  // The series takes itself out while it is destroyed. If it stayed in the list, the chart would
  // later destroy it a second time.
  delete series;
  EXPECT_TRUE(chart.Series().IsEmpty());
}

TEST(ChartSeries, DetachedSeriesNeedsNoChart) {
  TTestSeries series;
  EXPECT_EQ(series.Chart(), nullptr);
  EXPECT_EQ(series.Index(), -1);
  series.SetIndex(3); // nothing
}

TEST(ChartSeries, IndexIsClampedToTheList) {
  struct Case {
    int32_t newIndex;
    const char *order;
  };
  // C starts at index 2 behind A and B. Moving it to 1 gives ACB, while -5 is treated as 0 and 100
  // as the last index 2.
  for (const Case c :
       {Case{-5, "CAB"}, Case{0, "CAB"}, Case{1, "ACB"}, Case{2, "ABC"}, Case{100, "ABC"}}) {
    SCOPED_TRACE(c.newIndex);
    TChart chart;
    TTestSeries a("A"), b("B"), s("C");
    chart.AddSeries(&a);
    chart.AddSeries(&b);
    chart.AddSeries(&s);
    s.SetIndex(c.newIndex);
    std::string order;
    for (const TBasicChartSeries *series : chart.Series()) order += series->Name();
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(s.Index(), int32_t(order.find('C')));
    // The series are local objects, whereas a chart destroys the series it still holds, so they
    // are taken out first.
    for (auto *series : {&a, &b, &s}) chart.DeleteSeries(series);
  }
}

// --- Queries ---

TEST(ChartQuery, AxisDataBoundsAreTheUnionOfActiveSeries) {
  TChart chart;
  TChartAxis *axis = chart.LeftAxis(); // index 0
  // Adds a series that answers AxisValueBounds only for the given axis index; the chart owns it
  // and destroys it.
  auto bind = [&](double AMin, double AMax, int32_t AAxis = 0) {
    auto *series = new TTestSeries();
    series->BoundAxisIndex = AAxis;
    series->BoundMin = AMin;
    series->BoundMax = AMax;
    chart.AddSeries(series);
    return series;
  };
  auto bounds = chart.QueryChartData(cdqAxisDataBounds, axis);
  ASSERT_TRUE(bounds.has_value());
  // With no series the query still answers, with the start above the end: the neutral values for a
  // union, which a caller must recognise as having no data.
  EXPECT_EQ(bounds->FStart, Inf);
  EXPECT_EQ(bounds->FEnd, -Inf);

  bind(1, 5);
  bind(-2, 3);
  bind(-100, 100)->SetActive(false);
  // Answers for axis 1 only, so its -50 .. 50 does not widen the range of axis 0; the inactive
  // series above is skipped as well, leaving -2 .. 5.
  bind(-50, 50, 1); // another axis
  bounds = chart.QueryChartData(cdqAxisDataBounds, axis);
  EXPECT_EQ(bounds->FStart, -2);
  EXPECT_EQ(bounds->FEnd, 5);

  bind(NaN, 4); // a NaN comparison takes the series' value
  bounds = chart.QueryChartData(cdqAxisDataBounds, axis);
  EXPECT_TRUE(std::isnan(bounds->FStart));
  EXPECT_EQ(bounds->FEnd, 5);

  EXPECT_FALSE(chart.QueryChartData(1, axis).has_value());
}

TEST(ChartQuery, AxisOnSideExchangesLeftAndRightInRightToLeftMode) {
  TChart chart;
  TChartAxis *left = chart.AxisOnSide(calLeft);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(chart.AxisOnSide(calRight), nullptr);
  EXPECT_EQ(chart.AxisOnSide(calTop), nullptr);

  chart.SetBiDiMode(bdRightToLeft);
  // The axis itself moved to the right; the chart still finds it as its left axis.
  EXPECT_EQ(left->GetAlignment(), calRight);
  // Sides are asked for as in left-to-right reading, so calLeft finds the axis that is now aligned
  // to the right.
  EXPECT_EQ(chart.AxisOnSide(calLeft), left);
  EXPECT_EQ(chart.LeftAxis(), left);
  EXPECT_EQ(chart.AxisOnSide(calBottom), chart.BottomAxis());

  // Writing goes to the same axis, which stays on the right.
  TChart other;
  other.LeftAxis()->Title().SetCaption("count");
  // Copies the contents into the existing axis: the caption arrives, but the alignment of the
  // source, calLeft, does not, and no third axis appears.
  chart.SetLeftAxis(*other.LeftAxis());
  EXPECT_EQ(chart.AxisList().Count(), 2);
  EXPECT_EQ(left->Title().Caption(), "count");
  EXPECT_EQ(left->GetAlignment(), calRight);
}

// --- Tool set and connector ---

class TRecordingToolset : public TBasicChartToolset {
public:
  using TBasicChartToolset::TBasicChartToolset;
  struct TEvent {
    TChartToolEventKind Kind;
    TShiftState Shift;
    TPoint Point;
  };
  std::vector<TEvent> Events;
  // The answer given to each event, standing for whether a tool consumed it.
  bool Handles = true;
  int Draws = 0;

  bool Dispatch(TChart &, TChartToolEventKind AEventKind, TShiftState AShift,
                TPoint APoint) override {
    Events.push_back({AEventKind, AShift, APoint});
    return Handles;
  }
  void Draw(TChart &, IChartDrawer &) override { ++Draws; }
};

// Exposes the platform's input messages.
class TInputChart : public TChart {
public:
  using TChart::DoMouseWheel;
  using TChart::KeyUp;
  using TChart::MouseDown;
  using TChart::MouseMove;
  using TChart::MouseUp;
};

TEST(ChartInput, EventsGoToTheToolsetFirst) {
  TInputChart chart;
  TRecordingToolset tools;
  chart.SetToolset(&tools);
  // The plot rectangle is known only after a drawing pass, and the mouse press below is tested
  // against it.
  DrawPass(chart, TRect(0, 0, 300, 200));

  chart.MouseDown(mbLeft, TShiftState{ssLeft}, 1, 1); // outside the plot: not offered
  chart.MouseDown(mbLeft, TShiftState{ssLeft}, 100, 100);
  // The shift state passed in no longer contains the released button; the chart adds it so that
  // tools can tell which one was let go.
  chart.MouseUp(mbLeft, TShiftState{}, 100, 100);
  // The sign of the wheel delta decides the event kind: 120 becomes wheel up, -120 wheel down.
  chart.DoMouseWheel(TShiftState{}, 120, {5, 5});
  chart.DoMouseWheel(TShiftState{}, -120, {5, 5});
  uint16_t key = VK_SHIFT;
  chart.KeyUp(key, TShiftState{});

  ASSERT_EQ(tools.Events.size(), 5u);
  EXPECT_EQ(tools.Events[0].Kind, tekMouseDown);
  EXPECT_EQ(tools.Events[0].Point, (TPoint{100, 100}));
  EXPECT_EQ(tools.Events[1].Kind, tekMouseUp);
  EXPECT_EQ(tools.Events[1].Shift, TShiftState{ssLeft}); // the released button
  EXPECT_EQ(tools.Events[2].Kind, tekMouseWheelUp);
  EXPECT_EQ(tools.Events[3].Kind, tekMouseWheelDown);
  EXPECT_EQ(tools.Events[4].Kind, tekKeyUp);
  EXPECT_EQ(tools.Events[4].Shift, TShiftState{ssShift});
  // The key is passed by reference and cleared because the tool set reported the event as handled.
  EXPECT_EQ(key, 0); // handled by a tool
}

TEST(ChartInput, DestroyedToolsetAndConnectorAreForgotten) {
  TChart chart;
  auto tools = std::make_unique<TRecordingToolset>();
  chart.SetToolset(tools.get());
  EXPECT_EQ(chart.EffectiveToolset(), tools.get());
  // Destroyed while still set on the chart, which has to drop its pointer by itself.
  tools.reset();
  EXPECT_EQ(chart.Toolset(), nullptr);

  auto connector = std::make_unique<TChartGUIConnectorCanvas>();
  chart.SetGUIConnector(connector.get());
  // Holding on to this drawer keeps its address in use, so the comparison below cannot succeed or
  // fail through a new drawer placed at the same address.
  const auto connectorDrawer = chart.Drawer();
  TBroadcastCounter counter;
  chart.Broadcaster()->Subscribe(&counter.Listener);
  // The chart listens to its connector and passes the change on to its own listeners.
  connector->Broadcaster()->Broadcast(connector.get()); // a style change of the chart
  EXPECT_EQ(counter.Count, 1);
  connector.reset();
  EXPECT_EQ(chart.GUIConnector(), nullptr);
  EXPECT_NE(chart.Drawer(), connectorDrawer);
  // Losing the connector must not leave the chart without a drawer.
  EXPECT_NE(chart.Drawer(), nullptr);
}

TEST(ChartInput, BuiltinToolsetComesFromTheFactory) {
  // Static, so that the lambda can write to it without a capture.
  static TRecordingToolset *made = nullptr;
  // The factory is shared by all charts of the program; it is put back at the end so that later
  // tests get the one they expect.
  const TBuiltinToolsetFactory saved = BuiltinToolsetFactory();
  BuiltinToolsetFactory() = [](TChart &) -> std::unique_ptr<TBasicChartToolset> {
    auto toolset = std::make_unique<TRecordingToolset>();
    made = toolset.get();
    return toolset;
  };
  {
    TChart chart;
    EXPECT_EQ(chart.EffectiveToolset(), made);
    TRecordingToolset other;
    chart.SetToolset(&other);
    EXPECT_EQ(chart.EffectiveToolset(), &other);
    // Clearing the tool set returns to the built-in one, and to the same object as before, not a
    // new one.
    chart.SetToolset(nullptr);
    EXPECT_EQ(chart.EffectiveToolset(), made);
  }
  BuiltinToolsetFactory() = saved;
}

} // namespace
} // namespace velloran
