/*
 * Drives the built-in zoom tool with mouse and key events on a shown chart and checks the view it
 * leaves, the restore rules, ratio limits, drawing, repaint requests, cancelling, failures and
 * animation. A press makes the tool capture the mouse, moves change the selection, and the release
 * zooms, restores or changes nothing; then the tool lets go of the chart, at once or when its
 * animation ends. Expected rectangles go through the chart's current mapping, so they are computed
 * before the drag, and a new view is painted before pixels are used on it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "chart/draw/geometry.h"
#include "chart/element/chart_extent.h"
#include "chart/element/chart_margins.h"
#include "chart/tools/chart_toolset.h"
#include "chart/tools/zoom_drag_tool.h"
#include "platform/application.h"
#include "tools/tool_test_support.h"

namespace velloran {
namespace {

using testing::TShownChart;

const TDoubleRect kFullExtent{{-1, -1}, {1, 1}}; // a chart without series

// Index 0 is the zoom tool's place in the built-in set. BuiltinTool casts by reference, so another
// tool at that place throws std::bad_cast instead of giving a bad pointer.
TZoomDragTool &ZoomTool(TChart &AChart) { return testing::BuiltinTool<TZoomDragTool>(AChart, 0); }

// Pixel Y grows downwards and graph Y upwards, so the two converted corners can come out crossed;
// OrderCorners makes them comparable with a view extent. The result belongs to the mapping at the
// time of the call, so callers take it before the drag that changes the view.
TDoubleRect GraphRect(const TChart &AChart, TPoint AA, TPoint AB) {
  TDoubleRect result{AChart.PixelToGraph(AA), AChart.PixelToGraph(AB)};
  OrderCorners(result);
  return result;
}

// A chart zoomed once into a rectangle towards the bottom right, and painted.
struct TZoomedChart : TShownChart {
  TZoomedChart() {
    Drag(Qt::LeftButton, {100, 100}, {200, 150});
    // Drag paints before its release, and it is the release that zooms. This second paint brings
    // the mapping in line with the new view before a test uses pixels on it.
    Paint();
  }
};

TEST(ZoomDragTool, DragTowardsBottomRightZoomsToTheDraggedGraphRectangle) {
  TShownChart shown;
  TChart &chart = shown.Chart;
  ASSERT_EQ(chart.ViewExtent(), kFullExtent);
  // Taken now because after the release the same pixels stand for other graph positions.
  const TDoubleRect expected = GraphRect(chart, {100, 100}, {200, 150});

  // The gesture is sent in its three parts instead of through Drag, so that the capture and the
  // unchanged view can be checked in between.
  shown.Press(Qt::LeftButton, {100, 100});
  EXPECT_EQ(chart.CapturingToolIndex(), 0);
  shown.Move({200, 150});
  EXPECT_FALSE(chart.Zoomed()) << "the view changes only at the release";
  shown.Release(Qt::LeftButton, {200, 150});

  EXPECT_TRUE(chart.Zoomed());
  EXPECT_EQ(chart.ViewExtent(), expected);
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
  EXPECT_EQ(ZoomTool(chart).LastZoomGesture(), zreDragBottomRight);
  EXPECT_EQ(ZoomTool(chart).Chart(), nullptr);
}

TEST(ZoomDragTool, OtherGesturesRestoreTheFullView) {
  struct TCase {
    const char *Name;
    TPoint From, To;
  };
  // The chart was zoomed by a drag to the bottom right, so each of these counts as a different
  // gesture. The horizontal and vertical drags span a rectangle without height or width.
  const TCase cases[] = {
      {"towards the top left", {150, 150}, {100, 100}},
      {"towards the top right", {150, 150}, {200, 100}},
      {"towards the bottom left", {150, 150}, {100, 200}},
      {"horizontal", {150, 150}, {250, 150}},
      {"vertical", {150, 150}, {150, 250}},
      {"a click", {150, 150}, {150, 150}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TZoomedChart shown;
    ASSERT_TRUE(shown.Chart.Zoomed());
    shown.Drag(Qt::LeftButton, c.From, c.To);
    EXPECT_FALSE(shown.Chart.Zoomed());
    EXPECT_EQ(shown.Chart.CapturingToolIndex(), -1);
    // After a restore the tool reports zreDifferentDrag whichever gesture caused it, even for the
    // plain click.
    EXPECT_EQ(ZoomTool(shown.Chart).LastZoomGesture(), zreDifferentDrag);
    shown.Paint();
    EXPECT_EQ(shown.Chart.ViewExtent(), kFullExtent);
  }
}

TEST(ZoomDragTool, ClickOnAnUnzoomedChartChangesNothing) {
  TShownChart shown;
  shown.Press(Qt::LeftButton, {150, 150});
  shown.Release(Qt::LeftButton, {150, 150});
  shown.Paint();
  EXPECT_FALSE(shown.Chart.Zoomed());
  EXPECT_EQ(shown.Chart.ViewExtent(), kFullExtent);
  EXPECT_EQ(shown.Chart.CapturingToolIndex(), -1);
}

TEST(ZoomDragTool, DragsThatReachNoZoom) {
  struct TCase {
    const char *Name;
    bool AllowZoom;
    TPoint From;
    Qt::KeyboardModifiers Modifiers;
  };
  // Each case spoils one condition and leaves the others in order, so a failure points at a single
  // rule.
  const TCase cases[] = {
      {"AllowZoom false", false, {100, 100}, {}},
      {"Shift held with the left button", true, {100, 100}, Qt::ShiftModifier},
      {"pressed outside the plot area", true, {2, 2}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TShownChart shown;
    shown.Chart.SetAllowZoom(c.AllowZoom);
    shown.Press(Qt::LeftButton, c.From, c.Modifiers);
    // The value -1 means that no tool at all took the press, not just that the zoom tool declined
    // it.
    EXPECT_EQ(shown.Chart.CapturingToolIndex(), -1);
    // The move and release are sent although nothing captured the mouse: entering the plot area
    // later, as in the case that starts at (2, 2), must not begin a drag.
    shown.Move({200, 150});
    shown.Release(Qt::LeftButton, {200, 150}, c.Modifiers);
    EXPECT_FALSE(shown.Chart.Zoomed());
    EXPECT_EQ(shown.Chart.ViewExtent(), kFullExtent);
  }
}

TEST(ZoomDragTool, DifferentDragRestoresOnlyAfterAZoomInAnotherDirection) {
  struct TStep {
    TPoint From, To;
    bool Zooms;    // the view becomes the dragged rectangle
    bool Restores; // the view leaves the zoom
  };
  // Each step drags on the view the previous step left.
  const std::vector<TStep> steps = {
      {{100, 100}, {50, 50}, true, false},    // first zoom, towards the top left
      {{200, 200}, {150, 150}, true, false},  // same direction again
      {{100, 100}, {150, 150}, false, true},  // another direction
      {{100, 100}, {200, 150}, true, false},  // after a restore any direction zooms
      {{100, 100}, {100, 150}, false, false}, // a click: zreClick is not in the set
  };
  TShownChart shown;
  TChart &chart = shown.Chart;
  // With the default set the first drag to the top left would restore, as the tests above show.
  // Leaving just zreDifferentDrag in the set lets a first drag zoom in whatever direction it goes.
  ZoomTool(chart).SetRestoreExtentOn({zreDifferentDrag});
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const TStep &s = steps[i];
    // The state before the drag is kept for steps with neither flag, which must leave both the
    // extent and the zoomed state as they were.
    const TDoubleRect before = chart.ViewExtent();
    const bool wasZoomed = chart.Zoomed();
    const TDoubleRect dragged = GraphRect(chart, s.From, s.To);
    shown.Drag(Qt::LeftButton, s.From, s.To);
    EXPECT_EQ(chart.CapturingToolIndex(), -1);
    if (s.Zooms) {
      EXPECT_EQ(chart.ViewExtent(), dragged);
    }
    if (s.Restores) {
      EXPECT_FALSE(chart.Zoomed());
    }
    if (!s.Zooms && !s.Restores) {
      EXPECT_EQ(chart.ViewExtent(), before);
      EXPECT_EQ(chart.Zoomed(), wasZoomed);
    }
    // The next step's pixels are meant on the view this step left, so the mapping has to be
    // renewed first.
    shown.Paint();
  }
}

TEST(ZoomDragTool, RatioLimitShapesTheNewView) {
  struct TCase {
    const char *Name;
    TZoomRatioLimit Limit;
    TPoint From, To;
  };
  const TCase cases[] = {
      {"proportional, wide selection", zrlProportional, {100, 100}, {300, 130}},
      {"proportional, tall selection", zrlProportional, {100, 50}, {130, 250}},
      {"fixed X", zrlFixedX, {100, 100}, {200, 150}},
      {"fixed Y", zrlFixedY, {100, 100}, {200, 150}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TShownChart shown;
    TChart &chart = shown.Chart;
    // The view's ratio of 10 / 5 = 2 is what the proportional cases must keep. It differs from the
    // full extent of -1 .. 1, so the fixed cases can tell which of the two they were given.
    chart.SetViewExtent({{0, 0}, {10, 5}}); // a view 10 wide and 5 high
    shown.Paint();
    ZoomTool(chart).SetRatioLimit(c.Limit);
    const TDoubleRect selection = GraphRect(chart, c.From, c.To);
    shown.Drag(Qt::LeftButton, c.From, c.To);
    const TDoubleRect v = chart.ViewExtent();
    const double width = v.B.X - v.A.X, height = v.B.Y - v.A.Y;
    switch (c.Limit) {
    case zrlProportional: {
      // The selection grows around its centre until width / height is 2 again, so ratio and both
      // midpoints are checked, with a tolerance because the bounds are computed.
      EXPECT_DOUBLE_EQ(width / height, 2.0);
      EXPECT_DOUBLE_EQ((v.A.X + v.B.X) / 2, (selection.A.X + selection.B.X) / 2);
      EXPECT_DOUBLE_EQ((v.A.Y + v.B.Y) / 2, (selection.A.Y + selection.B.Y) / 2);
      // Only one direction widens, the other keeps the selection's range.
      const bool wide = c.To.X - c.From.X > c.To.Y - c.From.Y;
      // The first selection is 200 x 30 pixels, so its X range stays and Y grows; the second is 30
      // x 200 and goes the other way. The kept bound is compared exactly.
      if (wide) {
        EXPECT_EQ(v.A.X, selection.A.X);
      } else {
        EXPECT_EQ(v.A.Y, selection.A.Y);
      }
      break;
    }
    // A fixed direction takes the full extent's range, here -1 .. 1, and not the 0 .. 10 that was
    // in view before the drag.
    case zrlFixedX:
      EXPECT_EQ(v.A.X, kFullExtent.A.X);
      EXPECT_EQ(v.B.X, kFullExtent.B.X);
      EXPECT_EQ(v.A.Y, selection.A.Y);
      EXPECT_EQ(v.B.Y, selection.B.Y);
      break;
    case zrlFixedY:
      EXPECT_EQ(v.A.X, selection.A.X);
      EXPECT_EQ(v.B.X, selection.B.X);
      EXPECT_EQ(v.A.Y, kFullExtent.A.Y);
      EXPECT_EQ(v.B.Y, kFullExtent.B.Y);
      break;
    case zrlNone:
      break;
    }
  }
}

TEST(ZoomDragTool, ProportionalKeepsTheRatioOfTheView) {
  // The worked example: a 10 x 5 view and a selection 4 wide and 1 high becomes 4 x 2 around
  // the selection's centre. Pixels that map to whole graph values make it exact: a view of
  // 0 .. 10 by 0 .. 5 drawn without margins on a plot of 400 x 200 pixels.
  TShownChart shown;
  TChart &chart = shown.Chart;
  // Margins and axes take space from the plot. Without them the plot is the whole 400 x 200
  // widget, which the round numbers below depend on.
  chart.Margins().SetLeft(0);
  chart.Margins().SetRight(0);
  chart.Margins().SetTop(0);
  chart.Margins().SetBottom(0);
  chart.MarginsExternal().SetLeft(0);
  chart.MarginsExternal().SetRight(0);
  chart.MarginsExternal().SetTop(0);
  chart.MarginsExternal().SetBottom(0);
  chart.SetAxisVisible(false);
  chart.SetBounds(0, 0, 400, 200);
  chart.SetViewExtent({{0, 0}, {10, 5}});
  shown.Paint();
  // 400 pixels for 10 units and 200 for 5 both give 40 pixels a unit; the Y scale is negative
  // because pixel Y grows downwards. If this does not hold, the exact comparison below means
  // nothing, so the test stops here.
  ASSERT_EQ(chart.MappingScale().X, 40);
  ASSERT_EQ(chart.MappingScale().Y, -40);
  ZoomTool(chart).SetRatioLimit(zrlProportional);
  // Graph (2, 3) .. (6, 2): 4 wide, 1 high.
  shown.Drag(Qt::LeftButton, {80, 80}, {240, 120});
  // A width of 4 at ratio 2 needs a height of 2. Around the centre Y of 2.5 that is 1.5 .. 3.5,
  // while X keeps 2 .. 6.
  EXPECT_EQ(chart.ViewExtent(), (TDoubleRect{{2, 1.5}, {6, 3.5}}));
}

TEST(ZoomDragTool, DrawsTheSelectionOnlyWhileDragging) {
  using testing::TLogDrawer;
  // The expected strings are put together from the same constants and Hex function as the log
  // entries, so they do not depend on the numeric values of the styles.
  const std::string framePen =
      "SetPen " + TLogDrawer::Hex(clRed) + " style " + std::to_string(psSolid);
  const std::string clearPen =
      "SetPenStyleColor " + std::to_string(psClear) + ' ' + TLogDrawer::Hex(ChartColorNone);
  const std::string brush =
      "SetBrush " + TLogDrawer::Hex(clBlue) + " style " + std::to_string(bsClear);
  struct TCase {
    const char *Name;
    TChartToolDrawingMode Mode;
    bool FrameVisible;
    std::vector<std::string> Calls;
  };
  // The calls are compared in order: the mode is set, then pen, brush and rectangle follow, and
  // last XOR and transparency are put back so that later drawing is not affected. An invisible
  // frame still draws its rectangle, but with a clear pen.
  const TCase cases[] = {
      {"default is the normal mode",
       tdmDefault,
       true,
       {"Transparency 40", "Xor off", framePen, brush, "Rectangle 100 100 200 150", "Xor off",
        "Transparency 0"}},
      {"XOR inverts, without transparency",
       tdmXor,
       true,
       {"Xor on", framePen, brush, "Rectangle 100 100 200 150", "Xor off", "Transparency 0"}},
      {"an invisible frame draws no outline",
       tdmNormal,
       false,
       {"Transparency 40", "Xor off", clearPen, brush, "Rectangle 100 100 200 150", "Xor off",
        "Transparency 0"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TShownChart shown;
    TZoomDragTool &tool = ZoomTool(shown.Chart);
    tool.SetDrawingMode(c.Mode);
    tool.SetTransparency(40);
    tool.Frame().SetColor(clRed);
    tool.Frame().SetVisible(c.FrameVisible);
    tool.Brush().SetColor(clBlue);
    testing::TToolLogDrawer idle;
    // With no drag under way Draw must not touch the drawer at all, not even to set and reset a
    // mode.
    tool.Draw(shown.Chart, idle);
    EXPECT_TRUE(idle.Log.empty());

    shown.Press(Qt::LeftButton, {100, 100});
    shown.Move({200, 150});
    testing::TToolLogDrawer drawer;
    // The tool is called directly with a fresh drawer, so the log holds its own calls and nothing
    // else of the chart's drawing.
    tool.Draw(shown.Chart, drawer);
    EXPECT_EQ(drawer.Log, c.Calls);
    // QTest keeps its pressed buttons in a global that TShownChart::Move reads. A button left down
    // here would send later moves in other tests down the wrong path.
    shown.Release(Qt::LeftButton, {200, 150});
  }
}

TEST(ZoomDragTool, AdjustSelectionShowsTheLimitedRectangle) {
  for (bool adjust : {false, true}) {
    SCOPED_TRACE(adjust);
    TShownChart shown;
    TChart &chart = shown.Chart;
    TZoomDragTool &tool = ZoomTool(chart);
    tool.SetRatioLimit(zrlFixedY);
    tool.SetAdjustSelection(adjust);
    shown.Press(Qt::LeftButton, {100, 100});
    shown.Move({200, 150});
    testing::TToolLogDrawer drawer;
    tool.Draw(chart, drawer);
    // With Y fixed, the selection keeps the pixel columns 100 and 200 and spans the full Y range.
    // lo lies on the lower edge, since it uses the smallest graph Y, so its pixel Y is the larger
    // one.
    const TPoint lo = chart.GraphToPixel({chart.PixelXToGraph(100), kFullExtent.A.Y});
    const TPoint hi = chart.GraphToPixel({chart.PixelXToGraph(200), kFullExtent.B.Y});
    const std::string limited = "Rectangle " + std::to_string(lo.X) + ' ' + std::to_string(lo.Y) +
                                ' ' + std::to_string(hi.X) + ' ' + std::to_string(hi.Y);
    // Entry 4 is the rectangle: transparency, XOR mode, pen and brush are logged before it. The
    // view limit applies in both runs; AdjustSelection decides just whether the drawn rectangle
    // shows it.
    EXPECT_EQ(drawer.Log.at(4), adjust ? limited : "Rectangle 100 100 200 150");
    shown.Release(Qt::LeftButton, {200, 150});
  }
}

// The top edge of the selection rectangle from (100, 100) to (200, 150), in the painted image.
bool SelectionEdgeShown(TChart &AChart) {
  // grab() renders the widget on the spot, so the image shows the present selection without
  // waiting for a pending paint.
  const QImage image = AChart.grab().toImage();
  // Row 100 is checked from x = 101 to 198, which leaves out the corners. One pixel that is not
  // black is enough to say the edge is not there.
  for (int x = 101; x < 199; ++x)
    if (image.pixel(x, 100) != qRgb(0, 0, 0)) return false;
  return true;
}

TEST(ZoomDragTool, EveryChangeOfTheSelectionAsksForTheNextPaint) {
  TShownChart shown;
  TChart &chart = shown.Chart;
  ZoomTool(chart).SetRestoreExtentOn({}); // so that the release below changes no view
  // Subscribed after the setup, so that the count starts at 0 and holds nothing but what the mouse
  // events cause.
  testing::TChangeCounter counter(chart);
  EXPECT_FALSE(SelectionEdgeShown(chart));
  shown.Press(Qt::LeftButton, {100, 100});
  EXPECT_EQ(counter.Changes, 0) << "nothing to show yet";
  shown.Move({200, 150});
  EXPECT_EQ(counter.Changes, 1);
  EXPECT_TRUE(SelectionEdgeShown(chart));
  shown.Move({200, 150});
  EXPECT_EQ(counter.Changes, 1) << "the same rectangle";
  shown.Move({200, 100}); // horizontal: a click
  // The selection had a height and now has none, so what is on the screen is out of date and has
  // to be painted again.
  EXPECT_EQ(counter.Changes, 2);
  // A release that neither zooms nor restores must still remove the rectangle.
  shown.Release(Qt::LeftButton, {200, 100});
  EXPECT_EQ(counter.Changes, 3);
  EXPECT_FALSE(SelectionEdgeShown(chart));
  EXPECT_FALSE(chart.Zoomed());
}

TEST(ZoomDragTool, EscapeCancelsTheDragWhenEscapeCancels) {
  for (bool escapeCancels : {false, true}) {
    SCOPED_TRACE(escapeCancels);
    TShownChart shown;
    TChart &chart = shown.Chart;
    ZoomTool(chart).SetEscapeCancels(escapeCancels);
    shown.Press(Qt::LeftButton, {100, 100});
    shown.Move({200, 150});
    QTest::keyClick(&chart, Qt::Key_Escape);
    // Without EscapeCancels the key leaves the capture with tool 0 and the release zooms as usual.
    // With it the tool is free at once, and the release that still follows must not zoom.
    EXPECT_EQ(chart.CapturingToolIndex(), escapeCancels ? -1 : 0);
    shown.Release(Qt::LeftButton, {200, 150});
    EXPECT_EQ(chart.Zoomed(), !escapeCancels);
    EXPECT_EQ(chart.CapturingToolIndex(), -1);
  }
}

TEST(ZoomDragTool, RefusedViewStillEndsTheDrag) {
  TShownChart shown;
  TChart &chart = shown.Chart;
  chart.ExtentSizeLimit().SetUseXMin(true);
  // The full extent is 2 wide, so no view inside it can reach a width of 5 and the dragged one is
  // refused. The release must free the tool all the same, or it would keep capturing the mouse.
  chart.ExtentSizeLimit().SetXMin(5); // wider than the whole chart
  shown.Paint();
  shown.Drag(Qt::LeftButton, {100, 100}, {200, 150});
  EXPECT_FALSE(chart.Zoomed());
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
}

TEST(ZoomDragTool, AFailingFullExtentStillEndsTheDrag) {
  TShownChart shown;
  TChart &chart = shown.Chart;
  struct TErrors {
    std::vector<std::string> Messages;
    void Note(const Exception &AError) { Messages.push_back(AError.Message()); }
  } errors;
  // The application object is shared by the tests and the new handler points at the local errors.
  // The previous handler has to be put back before this test returns, or a later exception would
  // reach a dead object.
  const TExceptionEvent previous = Application()->OnException();
  Application()->SetOnException({&errors, &TErrors::Note});
  shown.Press(Qt::LeftButton, {150, 150});
  // A drag to the top left asks for a restore, and the limits are crossed only after this move, so
  // the capture already exists when the error comes.
  shown.Move({100, 100});
  chart.Extent().SetUseXMin(true);
  chart.Extent().SetUseXMax(true); // XMin = XMax = 0: crossed
  // Released at once, before a paint could meet the error first; the gesture restores, which
  // computes the full extent.
  QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(100, 100));
  // Pending events run while the recording handler is still in place, so an error they report
  // would be noted too; exactly one message is expected.
  QCoreApplication::processEvents();
  Application()->SetOnException(previous);
  EXPECT_EQ(errors.Messages, std::vector<std::string>{"ChartExtent: XMin >= XMax"});
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
  EXPECT_EQ(ZoomTool(chart).Chart(), nullptr);
}

// Lets the timer run until the tool is idle again, and records every view it set.
std::vector<TDoubleRect> RunAnimation(TChart &AChart) {
  std::vector<TDoubleRect> views;
  struct TRecorder {
    TChart *Chart;
    std::vector<TDoubleRect> *Views;
    // Runs once for each change broadcast and copies the view of that moment, so the list has one
    // entry per broadcast and not per timer tick.
    void Changed(TObject *) { Views->push_back(Chart->ViewExtent()); }
  } recorder{&AChart, &views};
  TListener listener(TNotifyHandler(&recorder, &TRecorder::Changed));
  AChart.Broadcaster()->Subscribe(&listener);
  // qWait runs the event loop, without which the timer could not fire. The 200 rounds of 5 ms
  // bound the wait, so an animation that hangs fails the caller's check instead of blocking the
  // run.
  for (int i = 0; i < 200 && AChart.CapturingToolIndex() >= 0; ++i) QTest::qWait(5);
  return views;
}

TEST(ZoomDragTool, AnimationReachesItsTarget) {
  TShownChart shown;
  TChart &chart = shown.Chart;
  TZoomDragTool &tool = ZoomTool(chart);
  tool.SetAnimationInterval(1);
  tool.SetAnimationSteps(4);
  const TDoubleRect target = GraphRect(chart, {100, 100}, {200, 150});
  shown.Drag(Qt::LeftButton, {100, 100}, {200, 150});
  // The release no longer ends the capture when steps are set; the first change of the view comes
  // from the timer.
  EXPECT_EQ(chart.CapturingToolIndex(), 0) << "active while animating";
  EXPECT_FALSE(chart.Zoomed());

  const std::vector<TDoubleRect> views = RunAnimation(chart);
  ASSERT_EQ(chart.CapturingToolIndex(), -1);
  ASSERT_EQ(views.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    // Four steps put the views at t = 0.25, 0.5 and 0.75 of the way, so the first A.X is 0.75 * -1
    // + 0.25 * target. The fourth view is left to the exact comparison below, as it must be the
    // target itself and not a rounded blend.
    const double t = (i + 1) / 4.0;
    EXPECT_DOUBLE_EQ(views[i].A.X, (1 - t) * kFullExtent.A.X + t * target.A.X);
    EXPECT_DOUBLE_EQ(views[i].B.Y, (1 - t) * kFullExtent.B.Y + t * target.B.Y);
  }
  EXPECT_EQ(chart.ViewExtent(), target);
  EXPECT_TRUE(chart.Zoomed());
  EXPECT_EQ(tool.Chart(), nullptr);

  // Back to the full view: the last step leaves the zoom.
  shown.Paint();
  // The last zoom went to the bottom right, so this opposite drag restores, also in steps.
  shown.Drag(Qt::LeftButton, {200, 200}, {100, 100});
  RunAnimation(chart);
  EXPECT_FALSE(chart.Zoomed());
  shown.Paint();
  EXPECT_EQ(chart.ViewExtent(), kFullExtent);
}

TEST(ZoomDragTool, LoweringAnimationStepsEndsTheAnimationAtTheTarget) {
  TShownChart shown;
  TChart &chart = shown.Chart;
  TZoomDragTool &tool = ZoomTool(chart);
  tool.SetAnimationInterval(1);
  tool.SetAnimationSteps(1000);
  const TDoubleRect target = GraphRect(chart, {100, 100}, {200, 150});
  shown.Drag(Qt::LeftButton, {100, 100}, {200, 150});
  // The count drops while the animation is under way, below what it still had to do. It must
  // finish on the exact target and not stay at a view in between.
  tool.SetAnimationSteps(0);
  RunAnimation(chart);
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
  EXPECT_EQ(chart.ViewExtent(), target);
}

TEST(ZoomDragTool, LeftDragDoesNotSuppressTheContextMenu) {
  TShownChart shown;
  shown.Drag(Qt::LeftButton, {100, 100}, {200, 150});
  // The request is made where the button was released, with the pointer already there, so a drag
  // of more than 100 pixels has just ended at that spot.
  EXPECT_FALSE(shown.ContextMenuSuppressed({200, 150}));
}

} // namespace
} // namespace velloran
