/*
 * Tests chart drawing by handing the chart a drawer that writes its calls down as text, then
 * comparing that log with expected entries. The tests of a draw pass call Draw directly with one
 * fixed rectangle, so expected coordinates can be worked out by hand; DrawToCanvas is checked
 * against a real bitmap as well. The paint tests go through the Qt event loop instead, with a
 * connector that supplies the logging drawer and notes its own calls. Small helpers build a chart
 * without axes and margins, add a series and cut a section out of the log. Much of what is checked
 * is order, so hooks, series and connector often append to one shared list.
 */
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/basic_chart_toolset.h"
#include "chart/core/chart.h"
#include "chart/core/gui_connector.h"
#include "chart/element/chart_margins.h"
#include "chart/element/chart_pen.h"
#include "chart/element/chart_shadow.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "tests/core/chart_test_support.h"

namespace velloran {
namespace {

using testing::RectText;
using testing::TChartLogDrawer;
using testing::TTestSeries;

// The pixel numbers expected from direct Draw calls derive from this 300 by 200 rectangle;
// changing it means recalculating them.
const TRect Bounds(0, 0, 300, 200);

// The series is created with new and handed to the chart; the returned pointer is only for
// adjusting it afterwards and is not deleted here. The point (0, 0) is the lower left of the data,
// which is why later tests look for it at the plot's bottom left corner.
TTestSeries *AddTestSeries(TChart &AChart, const std::string &AName = "S") {
  auto *series = new TTestSeries(AName);
  series->SetPoints({{0, 0}, {10, 10}});
  AChart.AddSeries(series);
  return series;
}

// Compares whole entries, whereas the drawer's Find is given just the beginning of one.
bool Contains(const std::vector<std::string> &ALog, const std::string &AEntry) {
  return std::find(ALog.begin(), ALog.end(), AEntry) != ALog.end();
}

// The entries between the first that starts with AFrom and the next that starts with ATo.
std::vector<std::string> Between(const TChartLogDrawer &ADrawer, const std::string &AFrom,
                                 const std::string &ATo) {
  // The search for the end starts one entry after the beginning, so the first entry cannot match
  // both. The end entry itself is left out, and if either is missing the result is empty.
  const int from = ADrawer.Find(AFrom);
  const int to = ADrawer.Find(ATo, from + 1);
  if (from < 0 || to < 0) return {};
  return {ADrawer.Log.begin() + from, ADrawer.Log.begin() + to};
}

TEST(ChartDraw, EmptyChartDrawsBackgroundBackWallAndBothAxes) {
  TChart chart;
  TChartLogDrawer drawer;
  chart.Draw(drawer, Bounds);

  const TRect plot = chart.PlotRect();
  const std::string color = TChartLogDrawer::Hex(clBtnFace);
  const std::vector<std::string> start(drawer.Log.begin(), drawer.Log.begin() + 10);
  // The tenth expected entry is taken from the log itself and so matches whatever it holds; the
  // first nine are the real check. The wall rectangle reaches one past the plot on the right and
  // at the bottom: a plot ending at (296, 186) is drawn up to (297, 187).
  EXPECT_EQ(
      start,
      (std::vector<std::string>{
          "SetRightToLeft 0", "StartPaint (0,0,300,200)", "SetAntialiasingMode 0",
          "UseThinPen " + color, "SetBrushStyleColor 0 " + color, "Rectangle (0,0,300,200)",
          "SetPen $0 width 1", "SetBrushStyleColor 0 " + color,
          "Rectangle " + RectText(TRect(plot.Left, plot.Top, plot.Right + 1, plot.Bottom + 1)),
          drawer.Log[9], // the axes from here on
      }));
  // Both axes over -1 .. 1, each with its labels.
  EXPECT_EQ(chart.ViewExtent().A.X, -1);
  EXPECT_EQ(chart.ViewExtent().B.Y, 1);
  // Two hits are needed because both axes carry the same label. The space after the number keeps a
  // longer number with the same beginning from counting.
  EXPECT_GE(drawer.Calls("Text -1 ").size(), 2u);
  EXPECT_GE(drawer.Calls("Text 1 ").size(), 2u);
  // Without axes the plot would stop 4 pixels from the edges, at 4 on the left and 196 at the
  // bottom, so anything further in is room taken by the axes.
  EXPECT_GT(plot.Left, 4);
  EXPECT_LT(plot.Bottom, 196);
}

TEST(ChartDraw, EndsWithTheToolsAfterDrawAndTheDrawerReset) {
  TChart chart;
  struct TToolset : TBasicChartToolset {
    bool Dispatch(TChart &, TChartToolEventKind, TShiftState, TPoint) override { return false; }
    // The downcast holds because the only drawer passed to this chart is a TChartLogDrawer.
    void Draw(TChart &, IChartDrawer &ADrawer) override {
      static_cast<TChartLogDrawer &>(ADrawer).Add("tools");
    }
  } tools;
  chart.SetToolset(&tools);
  struct THook {
    void AfterDraw(TChart *, IChartDrawer &ADrawer) {
      static_cast<TChartLogDrawer &>(ADrawer).Add("OnAfterDraw");
    }
  } hook;
  chart.SetOnAfterDraw(TChartDrawEvent(&hook, &THook::AfterDraw));
  TChartLogDrawer drawer;
  chart.Draw(drawer, Bounds);

  // The log is compared from here to its very end, so an additional call after the reticule fails
  // the test just as a missing one does. The toolset has to come before the OnAfterDraw hook, and
  // both before FinishPaint, while the drawer is still painting; the resets follow that.
  const int reticule = drawer.Find("SetXorMode 1");
  ASSERT_GE(reticule, 0);
  const std::vector<std::string> end(drawer.Log.begin() + reticule, drawer.Log.end());
  EXPECT_EQ(end, (std::vector<std::string>{
                     "SetXorMode 1", // the reticule, hidden
                     "UseThinPen $20000000",
                     "SetXorMode 0",
                     "tools",
                     "OnAfterDraw",
                     "FinishPaint",
                     "ResetFontRotation",
                     "SetXorMode 0",
                     "UseThinPen $0",
                     "SetPenStyleColor 0 $20000000",
                     "SetBrushStyleColor 0 $FFFFFF",
                     "SetAntialiasingMode 0",
                 }));
}

TEST(ChartDraw, WithoutAxesNothingOfThemIsDrawn) {
  TChart chart;
  chart.SetAxisVisible(false);
  chart.SetDepth(10);
  TChartLogDrawer drawer;
  chart.Draw(drawer, Bounds);
  // The margin of 4 applies on all sides and the depth of 10 is added on the left and at the
  // bottom: 4 + 10 = 14, 300 - 4 = 296, 200 - 4 - 10 = 186.
  EXPECT_EQ(chart.PlotRect(), TRect(14, 4, 296, 186));
  EXPECT_TRUE(drawer.Calls("Text").empty());
  // The back wall, then the corner edge of the floor.
  EXPECT_TRUE(Contains(drawer.Log, "Rectangle (14,4,297,187)"));
  // The edge runs diagonally by the depth, from the plot's corner (14, 186) 10 pixels left and 10
  // down to (4, 196).
  EXPECT_TRUE(Contains(drawer.Log, "Line (14,186,4,196)"));
}

TEST(ChartDraw, SeriesAndAxesInterleaveByZ) {
  TChart chart;
  // Each grid gets a colour of its own so that the pen call in the log tells which axis is being
  // drawn.
  chart.LeftAxis()->Grid().SetColor(clRed);
  chart.LeftAxis()->SetZPosition(0);
  chart.BottomAxis()->Grid().SetColor(clBlue);
  chart.BottomAxis()->SetZPosition(3);
  AddTestSeries(chart, "S")->SetZPosition(2);
  TChartLogDrawer drawer;
  chart.Draw(drawer, Bounds);

  const int axis0 = drawer.Find("SetPen " + TChartLogDrawer::Hex(clRed));
  const int series = drawer.Find("Series S");
  const int axis3 = drawer.Find("SetPen " + TChartLogDrawer::Hex(clBlue));
  // A missing entry gives a negative index, which would pass as "earlier" in the comparisons
  // below, so presence is checked first.
  ASSERT_GE(axis0, 0);
  ASSERT_GE(series, 0);
  ASSERT_GE(axis3, 0);
  EXPECT_LT(axis0, series);
  EXPECT_LT(series, axis3);
}

TEST(ChartDraw, SeriesAreDrawnInZOrderBetweenTheirBeforeAndAfterCalls) {
  TChart chart;
  chart.SetAxisVisible(false);
  std::vector<std::string> calls;
  // A and C share Z 5 to show that equal positions keep the order in which the series were added,
  // while B at Z 0 moves to the front although it was added second.
  for (auto [name, z] : {std::pair{"A", 5}, {"B", 0}, {"C", 5}}) {
    TTestSeries *s = AddTestSeries(chart, name);
    s->SetZPosition(z);
    s->CallLog = &calls;
  }
  // B: neither asked for bounds nor margins nor drawn, but still told.
  auto *inactive = static_cast<TTestSeries *>(chart.Series()[1]);
  inactive->SetActive(false);
  inactive->FailBounds = true;
  TChartLogDrawer drawer;
  chart.Draw(drawer, Bounds);
  EXPECT_EQ(inactive->ReserveMarginsCalls, 0);
  // BeforeDraw arrives in two rounds: first in the order of adding (A, B, C), then by Z (B, A, C).
  // AfterDraw follows the Z order too.
  EXPECT_EQ(calls, (std::vector<std::string>{"BeforeDraw A", "BeforeDraw B", "BeforeDraw C",
                                             "BeforeDraw B", "BeforeDraw A", "BeforeDraw C",
                                             "AfterDraw B", "AfterDraw A", "AfterDraw C"}));
  EXPECT_EQ(drawer.Calls("Series").size(), 2u);
  EXPECT_LT(drawer.Find("Series A"), drawer.Find("Series C"));
}

// The calls of a pass from the clip of the first series drawn up to the end of that clip.
std::vector<std::string> SeriesPass(TChart &AChart) {
  // A fresh drawer keeps earlier passes out of the result. The result begins with the BeginClip
  // entry, lacks the EndClip, and is empty when no series was drawn.
  TChartLogDrawer drawer;
  AChart.Draw(drawer, Bounds);
  return Between(drawer, "BeginClip", "EndClip");
}

// With no axes and both sets of margins at zero, the plot fills Bounds exactly, (0, 0, 300, 200),
// so any shift seen in a log comes from the setting under test.
std::unique_ptr<TChart> PlainChart() {
  auto chart = std::make_unique<TChart>();
  chart->SetAxisVisible(false);
  chart->MarginsExternal().SetLeft(0), chart->MarginsExternal().SetTop(0);
  chart->MarginsExternal().SetRight(0), chart->MarginsExternal().SetBottom(0);
  chart->Margins().SetLeft(0), chart->Margins().SetTop(0);
  chart->Margins().SetRight(0), chart->Margins().SetBottom(0);
  return chart;
}

TEST(ChartDraw, DepthShiftsTheSeriesArea) {
  struct Case {
    const char *name;
    int32_t depth, zPosition;
    std::vector<std::string> log;
  };
  // Depth 10 takes 10 pixels on the left and at the bottom: the plot is (10, 0, 300, 190), and
  // the view's corner (0, 0) lies at (10, 190).
  const Case cases[] = {
      {"Depth 5 at Z 0: extended 5 right and up",
       5,
       0,
       {"BeginClip (11,-4,305,190)", "SetTransparency 0",
        "Series S plot (10,-5,305,190) corner (10,190)"}},
      {"Z 10: moved 10 left and down",
       0,
       10,
       {"BeginClip (0,10,290,200)", "SetTransparency 0",
        "Series S plot (0,10,290,200) corner (0,200)"}},
      {"Z 20 and Depth 20 are limited by the chart's Depth",
       20,
       20,
       {"BeginClip (0,0,300,200)", "SetTransparency 0",
        "Series S plot (0,0,300,200) corner (0,200)"}},
  };
  // For the last case both values are cut to 10: the Z position moves the plot (10, 0, 300, 190)
  // to (0, 10, 290, 200), then the depth extends it 10 right and up to (0, 0, 300, 200). In the
  // first case the clip starts one pixel inside the series' plot, at (11, -4) rather than (10,
  // -5), because a series at Z 0 keeps off the frame line.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = PlainChart();
    chart->SetDepth(10);
    TTestSeries *series = AddTestSeries(*chart);
    series->SetDepth(c.depth);
    series->SetZPosition(c.zPosition);
    EXPECT_EQ(SeriesPass(*chart), c.log);
    // Undone after the series.
    EXPECT_EQ(chart->PlotRect(), TRect(10, 0, 300, 190));
    EXPECT_EQ(chart->GraphToPixel({0, 0}), (TPoint{10, 190}));
  }
}

// The frame line straddles the plot's edge, and for an odd width the larger part lies inside on
// the left and top: width 3 takes 2 there and 1 on the right and bottom, width 1 takes 1 and 0.
// Only a frame that is really drawn, and only a series at Z 0, leads to this inset.
TEST(ChartDraw, FrontSeriesClipKeepsOffTheFrame) {
  struct Case {
    const char *name;
    int32_t width;
    bool visible;
    TPenStyle style;
    int32_t zPosition;
    const char *clip;
  };
  const Case cases[] = {
      {"width 1", 1, true, psSolid, 0, "BeginClip (1,1,300,200)"},
      {"width 3: 2 left and top, 1 right and bottom", 3, true, psSolid, 0,
       "BeginClip (2,2,299,199)"},
      {"invisible frame", 3, false, psSolid, 0, "BeginClip (0,0,300,200)"},
      {"clear frame", 3, true, psClear, 0, "BeginClip (0,0,300,200)"},
      {"a series behind the front", 3, true, psSolid, 1, "BeginClip (0,0,300,200)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = PlainChart();
    chart->Frame().SetWidth(c.width);
    chart->Frame().SetVisible(c.visible);
    chart->Frame().SetStyle(c.style);
    TTestSeries *series = AddTestSeries(*chart);
    series->SetZPosition(c.zPosition);
    const auto log = SeriesPass(*chart);
    // Stops here if no series was drawn, since the next line reads the first entry.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], c.clip);
  }
}

TEST(ChartDraw, ShadowIsDrawnFirstInItsColour) {
  auto chart = PlainChart();
  TTestSeries *series = AddTestSeries(*chart);
  series->Shadow().SetVisible(true);
  series->SetTransparency(30);
  TChartLogDrawer drawer;
  chart->Draw(drawer, Bounds);
  // One clip covers both drawings. The shadow comes first, moved 8 pixels right and down, with its
  // own colour and transparency; the monochrome colour is then switched off before the series is
  // drawn in place with its transparency of 30.
  EXPECT_EQ(Between(drawer, "BeginClip", "EndClip"),
            (std::vector<std::string>{
                "BeginClip (1,1,300,200)",
                "SetMonochromeColor $0",
                "SetTransparency 128",
                "Series S plot (8,8,308,208) corner (8,208)",
                "SetMonochromeColor $20000000",
                "SetTransparency 30",
                "Series S plot (0,0,300,200) corner (0,200)",
            }));
  // The series' transparency must not carry over to whatever is drawn next.
  EXPECT_EQ(drawer.Log[size_t(drawer.Find("EndClip") + 1)], "SetTransparency 0");
}

TEST(ChartDraw, FailingSeriesIsMadeInactiveAndTheDrawerRestored) {
  auto chart = PlainChart();
  TTestSeries *series = AddTestSeries(*chart);
  // The shadow makes the failure happen at the worst moment, with the monochrome colour, the
  // shifted plot and the clip all in force, so that undoing each of them can be seen.
  series->Shadow().SetVisible(true);
  series->FailDraw = true;
  TChartLogDrawer drawer;
  EXPECT_THROW(chart->Draw(drawer, Bounds), Exception);
  EXPECT_FALSE(series->Active());
  const auto after = Between(drawer, "Series", "SetTransparency 0");
  // There is one Series entry only: after the shadow has failed, the series itself is not
  // attempted.
  EXPECT_EQ(after, (std::vector<std::string>{"Series S plot (8,8,308,208) corner (8,208)",
                                             "SetMonochromeColor $20000000", "EndClip"}));
  EXPECT_EQ(drawer.Log.back(), "SetTransparency 0");
  // The mapping and the plot are back where the pass put them.
  EXPECT_EQ(chart->PlotRect(), TRect(0, 0, 300, 200));
  EXPECT_EQ(chart->GraphToPixel({0, 0}), (TPoint{0, 200}));

  // Having been made inactive, the series is left out of the following pass, which therefore
  // completes without an exception.
  TChartLogDrawer next;
  chart->Draw(next, Bounds);
  EXPECT_TRUE(next.Calls("Series").empty());
}

TEST(ChartDraw, ReticuleLinesInsideThePlot) {
  struct Case {
    TReticuleMode mode;
    TPoint pos;
    std::vector<std::string> lines;
  };
  // A line needs its coordinate strictly within the plot, and each is judged separately. At (0,
  // 60) the x equals the left edge, so the vertical line is dropped, while 60 lies between 0 and
  // 200 and keeps the horizontal one.
  const Case cases[] = {
      {rmNone, {50, 60}, {}},
      {rmVertical, {50, 60}, {"Line (50,0,50,200)"}},
      {rmHorizontal, {50, 60}, {"Line (0,60,300,60)"}},
      {rmCross, {50, 60}, {"Line (50,0,50,200)", "Line (0,60,300,60)"}},
      {rmCross, {0, 60}, {"Line (0,60,300,60)"}}, // on the edge: not inside
      {rmCross, {-1, -1}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mode);
    auto chart = PlainChart();
    chart->SetReticuleMode(c.mode);
    TChartLogDrawer drawer;
    chart->Draw(drawer, Bounds);
    // The position is set after a first pass, when the plot has already been laid out; the lines
    // are then looked for in the second pass.
    chart->SetReticulePos(c.pos);
    TChartLogDrawer second;
    chart->Draw(second, Bounds);
    auto lines = Between(second, "SetXorMode 1", "SetXorMode 0");
    // These two calls are made even when there is no line to draw, so they are removed for rmNone
    // as well.
    lines.erase(lines.begin(), lines.begin() + 2); // SetXorMode, UseThinPen
    EXPECT_EQ(lines, c.lines);
  }
}

// Holds a pointer to the log rather than a log, so that the test can mix its own step names with
// the events and check when each one came.
struct TExtentEvents {
  std::vector<std::string> *Log;
  void Changing(TChart *) { Log->push_back("changing"); }
  void Changed(TChart *) { Log->push_back("changed"); }
  void View(TObject *) { Log->push_back("view"); }
};

TEST(ChartDraw, ExtentEventsOnlyWhenTheViewMoves) {
  TChart chart;
  TTestSeries *series = AddTestSeries(chart);
  std::vector<std::string> log;
  TExtentEvents events{&log};
  chart.SetOnExtentChanging(TChartEvent(&events, &TExtentEvents::Changing));
  chart.SetOnExtentChanged(TChartEvent(&events, &TExtentEvents::Changed));
  TListener view(TNotifyHandler(&events, &TExtentEvents::View));
  chart.ViewBroadcaster()->Subscribe(&view);
  // The step name is written before the draw. An event sent by a setter between two passes would
  // thus appear ahead of the name, which shows that the events come from the pass and not from
  // SetViewExtent, ResetZoom or SetPoints.
  auto pass = [&](const char *AStep) {
    log.push_back(AStep);
    TChartLogDrawer drawer;
    chart.Draw(drawer, Bounds);
  };
  pass("first");
  pass("plain repaint");
  chart.SetViewExtent({{1, 1}, {2, 2}});
  pass("zoomed");
  // Dropping the zoom and replacing the data both change the view, yet the next pass reports them
  // together as a single change.
  chart.ResetZoom(false);
  series->SetPoints({{0, 0}, {20, 20}});
  pass("new data");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "changing", "view", "changed", "plain repaint",
                                           "zoomed", "changing", "view", "changed", "new data",
                                           "changing", "view", "changed"}));
  EXPECT_EQ(chart.PrevViewExtent(), chart.ViewExtent());
}

TEST(ChartDraw, AViewMovedDuringAPassIsReportedByTheNextPass) {
  TChart chart;
  std::vector<std::string> log;
  // The flag lets the handler zoom just once. Without it, the call in the second pass would set
  // the view again and the test would no longer show a plain follow-up.
  struct TZoomingEvents : TExtentEvents {
    TChart *Chart;
    bool Zoom = true;
    void ChangingAndZoom(TChart *ASender) {
      Changing(ASender);
      if (!Zoom) return;
      Zoom = false;
      Chart->SetViewExtent({{1, 1}, {2, 2}});
    }
  } events{{&log}, &chart};
  chart.SetOnExtentChanging(TChartEvent(&events, &TZoomingEvents::ChangingAndZoom));
  // The cast gives the object pointer the same class as the method pointer, since Changed belongs
  // to the base struct.
  chart.SetOnExtentChanged(
      TChartEvent(static_cast<TExtentEvents *>(&events), &TExtentEvents::Changed));
  for (const char *pass : {"zooms", "shows the zoom", "plain repaint"}) {
    log.push_back(pass);
    TChartLogDrawer drawer;
    chart.Draw(drawer, Bounds);
  }
  // The zoom made inside the first pass does not start a second round of events there; that pass
  // still ends with its own "changed". The second pass reports the move, and the third has nothing
  // left to report.
  EXPECT_EQ(log, (std::vector<std::string>{"zooms", "changing", "changed", "shows the zoom",
                                           "changing", "changed", "plain repaint"}));
  EXPECT_EQ(chart.PrevViewExtent(), (TDoubleRect{{1, 1}, {2, 2}}));
}

TEST(ChartDraw, CanvasHooksNeedCanvasAccess) {
  struct THooks {
    std::vector<std::string> Log;
    bool DoDefault = true;
    void BeforeBackground(TChart *, TCanvas &, const TRect &ARect, bool &ADoDefault) {
      Log.push_back("before background " + RectText(ARect));
      ADoDefault = DoDefault;
    }
    void AfterBackground(TChart *, TCanvas &, const TRect &) { Log.push_back("after background"); }
    // Leaves the flag as it was passed in, unlike BeforeBackground, which overwrites it with
    // DoDefault.
    void BeforeBackWall(TChart *, TCanvas &, const TRect &, bool &) {
      Log.push_back("before back wall");
    }
    void AfterBackWall(TChart *, TCanvas &, const TRect &) { Log.push_back("after back wall"); }
  } hooks;
  TChart chart;
  chart.SetAxisVisible(false);
  chart.SetColor(clRed);
  chart.SetOnBeforeDrawBackground(TChartBeforeDrawEvent(&hooks, &THooks::BeforeBackground));
  chart.SetOnAfterDrawBackground(TChartAfterDrawEvent(&hooks, &THooks::AfterBackground));
  chart.SetOnBeforeDrawBackWall(TChartBeforeDrawEvent(&hooks, &THooks::BeforeBackWall));
  chart.SetOnAfterDrawBackWall(TChartAfterDrawEvent(&hooks, &THooks::AfterBackWall));

  TChartLogDrawer drawer; // no canvas
  chart.Draw(drawer, Bounds);
  EXPECT_TRUE(hooks.Log.empty());

  TBitmap bitmap;
  bitmap.SetSize(300, 200);
  bitmap.Canvas()->Brush()->SetColor(clWhite);
  bitmap.Canvas()->FillRect(0, 0, 300, 200);
  chart.DrawToCanvas(*bitmap.Canvas(), Bounds);
  EXPECT_EQ(hooks.Log,
            (std::vector<std::string>{"before background (0,0,300,200)", "after background",
                                      "before back wall", "after back wall"}));
  // The pixel (1, 1) lies in the margin outside the plot, so its colour comes from the background
  // and not from the back wall.
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);

  hooks.DoDefault = false; // the background stays unpainted
  // Wipes out the red of the previous drawing; otherwise the pixel would stay red even with the
  // background skipped.
  bitmap.Canvas()->FillRect(0, 0, 300, 200);
  chart.DrawToCanvas(*bitmap.Canvas(), Bounds);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clWhite);
}

TEST(ChartDraw, DrawToCanvasLeavesTheChartsStateAlone) {
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing" : "succeeding");
    TChart chart;
    TTestSeries *series = AddTestSeries(chart);
    TChartLogDrawer drawer;
    // The first pass shows the full view and the second takes up the zoom, so the mapping, the
    // plot and the previous extent saved below all belong to the zoomed view.
    chart.Draw(drawer, Bounds);
    chart.SetViewExtent({{1, 1}, {2, 2}});
    chart.Draw(drawer, Bounds);
    const TDoublePoint scale = chart.MappingScale();
    const TDoublePoint offset = chart.MappingOffset();
    const TRect plot = chart.PlotRect();
    const TDoubleRect plotExtent = chart.PlotExtent();
    int views = 0;
    struct TCounter {
      int *Count;
      void Heard(TObject *) { ++*Count; }
    } counter{&views};
    TListener listener(TNotifyHandler(&counter, &TCounter::Heard));
    // Subscribing only now keeps the two passes above out of the count.
    chart.ViewBroadcaster()->Subscribe(&listener);

    // Set after the ordinary passes, so that only DrawToCanvas can fail.
    series->FailDraw = fail;
    TBitmap bitmap;
    // A size other than that of Bounds gives the copy a different plot and mapping, so a value
    // that was not put back would differ from the saved one.
    bitmap.SetSize(200, 100);
    if (fail)
      EXPECT_THROW(chart.DrawToCanvas(*bitmap.Canvas(), TRect(0, 0, 200, 100)), Exception);
    else
      chart.DrawToCanvas(*bitmap.Canvas(), TRect(0, 0, 200, 100));

    EXPECT_TRUE(chart.Zoomed());
    EXPECT_EQ(chart.ViewExtent(), (TDoubleRect{{1, 1}, {2, 2}}));
    EXPECT_EQ(chart.PrevViewExtent(), chart.ViewExtent());
    EXPECT_EQ(chart.MappingScale(), scale);
    EXPECT_EQ(chart.MappingOffset(), offset);
    EXPECT_EQ(chart.PlotRect(), plot);
    EXPECT_EQ(chart.PlotExtent(), plotExtent);
    EXPECT_EQ(views, 0); // the copy's full view is not the chart's
    // Must hold after the exception too; a broadcaster left muted would no longer tell its
    // listeners about the chart's own view changes.
    EXPECT_FALSE(chart.ViewBroadcaster()->Muted());
  }
}

// --- The paint of the control ---

// Gives the chart a logging drawer and records its calls.
class TLogConnector : public TChartGUIConnector {
public:
  std::vector<std::string> Calls;
  // A plain pointer for reading the log; the shared pointer stored in the connector data is what
  // keeps the drawer alive.
  TChartLogDrawer *Drawer = nullptr;

  void CreateDrawer(TChartGUIConnectorData &AData) override {
    Calls.push_back("CreateDrawer");
    auto drawer = std::make_shared<TChartLogDrawer>();
    Drawer = drawer.get();
    AData.Drawer = drawer;
  }
  void SetBounds(TChartGUIConnectorData &AData) override {
    Calls.push_back("SetBounds " + RectText(AData.Bounds));
    // Shrinks the rectangle by 10 on each side, (0, 0, 300, 200) to (10, 10, 290, 190), so the
    // drawer's log reveals that the chart paints into PaintRect and not into the bounds.
    AData.PaintRect = TRect(10, 10, AData.Bounds.Right - 10, AData.Bounds.Bottom - 10);
  }
  void Display(TChartGUIConnectorData &) override { Calls.push_back("Display"); }
};

// Writes to the same list as the connector, which makes the order between hooks and connector
// calls visible.
struct TPaintHooks {
  std::vector<std::string> *Log;
  bool DoDraw = true;
  void PaintRequest(TChart *, const TRect &ABounds, bool &ADoDraw) {
    Log->push_back("OnPaintRequest " + RectText(ABounds));
    ADoDraw = DoDraw;
  }
  void AfterPaint(TChart *) { Log->push_back("OnAfterPaint"); }
};

// Qt delivers paints through the event loop, so the events are processed here to have the paint
// done when the function returns.
void PaintNow(TChart &AChart) {
  AChart.show();
  AChart.Invalidate();
  QApplication::processEvents();
}

TEST(ChartPaint, GoesThroughTheConnectorAndItsDrawer) {
  TChart chart;
  TLogConnector connector;
  chart.SetGUIConnector(&connector);
  EXPECT_EQ(connector.Calls, std::vector<std::string>{"CreateDrawer"});
  TPaintHooks hooks{&connector.Calls};
  chart.SetOnPaintRequest(TChartPaintEvent(&hooks, &TPaintHooks::PaintRequest));
  chart.SetOnAfterPaint(TChartEvent(&hooks, &TPaintHooks::AfterPaint));

  connector.Calls.clear();
  PaintNow(chart);
  EXPECT_EQ(connector.Calls,
            (std::vector<std::string>{"OnPaintRequest (0,0,300,200)", "SetBounds (0,0,300,200)",
                                      "Display", "OnAfterPaint"}));
  // Entry 0 is the SetRightToLeft call; the paint rectangle follows in entry 1.
  EXPECT_EQ(connector.Drawer->Log[1], "StartPaint (10,10,290,190)");

  // Refusing the request skips SetBounds, the drawing and Display, but OnAfterPaint is still
  // called.
  hooks.DoDraw = false;
  connector.Calls.clear();
  connector.Drawer->Log.clear();
  PaintNow(chart);
  EXPECT_EQ(connector.Calls,
            (std::vector<std::string>{"OnPaintRequest (0,0,300,200)", "OnAfterPaint"}));
  EXPECT_TRUE(connector.Drawer->Log.empty());
}

// Kept outside the test because the handler is a plain function and has no object to store
// messages in.
std::vector<std::string> Reported;
void ReportError(const Exception &AError) { Reported.push_back(AError.Message()); }

// Draw passes a series' exception on to its caller, but in a paint it ends up at the application's
// OnException handler. The test replaces that handler and counts the messages.
TEST(ChartPaint, FailingSeriesIsReportedOnceAndLeftOut) {
  Reported.clear();
  const TExceptionEvent saved = Application()->OnException();
  Application()->SetOnException(&ReportError);
  {
    TChart chart;
    TLogConnector connector;
    chart.SetGUIConnector(&connector);
    TTestSeries *series = AddTestSeries(chart);
    series->FailDraw = true;
    PaintNow(chart);
    QApplication::processEvents(); // the report comes after the paint, and so does the repaint
    PaintNow(chart);
    EXPECT_EQ(Reported, std::vector<std::string>{"draw failed"});
    EXPECT_FALSE(series->Active());
    // One attempt in spite of several paints: the first failure made the series inactive, so the
    // repaint and the second PaintNow pass it over.
    EXPECT_EQ(series->DrawCalls, 1);
    EXPECT_TRUE(connector.Drawer->Calls("Series").size() == 1);
  }
  // The handler is shared by the whole application, so it is put back for other tests, after the
  // block above has destroyed the chart that could still report to it.
  Application()->SetOnException(saved);
}

} // namespace
} // namespace velloran
