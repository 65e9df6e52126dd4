/*
 * Checks the built-in pan tool by dragging with the right button on a shown chart and comparing
 * the view extent, the capture and the cursor before and after. The view moves against the
 * pointer, so that the picture follows it: a drag of 10 pixels to the right shifts the extent by
 * 10 pixels to the left. Further tests cover the limits on direction and extent, the minimum drag
 * distance, cancelling with Escape and the context menu, which a diagonal drag suppresses. The
 * menu is also tested through a real window, because there the order of press, request and release
 * comes from Qt.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "chart/tools/pan_drag_tool.h"
#include "tools/tool_test_support.h"

namespace velloran {
namespace {

using testing::TShownChart;

// The built-in tool set holds the pan tool at index 1, the same number the tests expect from
// CapturingToolIndex during a pan.
TPanDragTool &PanTool(TChart &AChart) { return testing::BuiltinTool<TPanDragTool>(AChart, 1); }

// The view moved by APixels (as the pan tool computes it from the mapping).
TDoubleRect Moved(const TChart &AChart, const TDoubleRect &AView, TPoint APixels) {
  // Subtracting the value at pixel 0 turns a position into a distance. The sign comes from the
  // mapping, so callers can give Y in pixels, counted downwards.
  const double dx = AChart.PixelXToGraph(APixels.X) - AChart.PixelXToGraph(0);
  const double dy = AChart.PixelYToGraph(APixels.Y) - AChart.PixelYToGraph(0);
  return {{AView.A.X + dx, AView.A.Y + dy}, {AView.B.X + dx, AView.B.Y + dy}};
}

TEST(PanDragTool, RightDragMovesTheViewWithThePointerAndRepaintsAtEveryMove) {
  TShownChart shown;
  TChart &chart = shown.Chart;
  const TDoubleRect before = chart.ViewExtent();
  // Pixels per graph unit, read before the drag, to turn the 10 pixels of movement into graph
  // units.
  const double scaleX = chart.MappingScale().X;
  testing::TChangeCounter counter(chart);

  shown.Press(Qt::RightButton, {150, 150});
  EXPECT_EQ(chart.CapturingToolIndex(), 1);
  EXPECT_EQ(chart.Cursor(), crSizeAll);
  shown.Move({155, 150});
  // The view changes while the button is still down, once for each move, and not just at the
  // release.
  EXPECT_EQ(counter.Changes, 1);
  shown.Move({160, 150});
  EXPECT_EQ(counter.Changes, 2);
  shown.Release(Qt::RightButton, {160, 150});

  const TDoubleRect after = chart.ViewExtent();
  // The pointer goes from 150 to 160, so both edges move left by 10 / scaleX and the width stays
  // the same.
  EXPECT_DOUBLE_EQ(after.A.X, before.A.X - 10 / scaleX);
  EXPECT_DOUBLE_EQ(after.B.X, before.B.X - 10 / scaleX);
  EXPECT_EQ(after.A.Y, before.A.Y);
  EXPECT_EQ(after.B.Y, before.B.Y);
  EXPECT_TRUE(chart.Zoomed());
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
  EXPECT_EQ(chart.Cursor(), crDefault);
}

TEST(PanDragTool, SuppressesTheContextMenuOnlyAfterADiagonalDrag) {
  struct TCase {
    const char *Name;
    // All drags start at (150, 150): (170, 180) moves 20 pixels across and 30 down and counts as
    // diagonal, while (170, 150) does not move in Y.
    TPoint To;
    bool Suppressed;
  };
  const TCase cases[] = {
      {"diagonal", {170, 180}, true},
      {"horizontal only", {170, 150}, false},
      {"vertical only", {150, 180}, false},
      {"a click", {150, 150}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TShownChart shown;
    shown.Drag(Qt::RightButton, {150, 150}, c.To);
    // Asking uses up the suppression, which is why the same question gets a different answer on
    // the next line after a diagonal drag.
    EXPECT_EQ(shown.ContextMenuSuppressed(c.To), c.Suppressed);
    EXPECT_FALSE(shown.ContextMenuSuppressed(c.To)) << "only the next request";
    // The next drag starts afresh.
    shown.Drag(Qt::RightButton, {150, 150}, {170, 150});
    EXPECT_FALSE(shown.ContextMenuSuppressed({170, 150}));
  }
}

// The chart inside a window that shows a context menu for every request the chart lets
// through, driven through that window as Qt delivers a user's input (on X11 the request
// follows the right button's press).
class TMenuHost : public QWidget {
public:
  // A member as well as a child widget: it is destroyed before the QWidget base, and so leaves its
  // parent before the parent would delete its children.
  TChart Chart;
  int Menus = 0;

  TMenuHost() {
    resize(400, 300);
    Chart.setParent(this);
    // Fills the window from its origin, so that a point means the same in window and chart
    // coordinates.
    Chart.SetBounds(0, 0, 400, 300);
    show();
    if (!QTest::qWaitForWindowExposed(this)) ADD_FAILURE() << "the window was never shown";
    Chart.repaint();
  }

  // Moves the real cursor as well as sending the events, so that code asking for the pointer's
  // position gets the same point.
  void RightDrag(TPoint AFrom, TPoint ATo) {
    Input(&QTest::mousePress, AFrom);
    QCursor::setPos(mapToGlobal(QPoint(ATo.X, ATo.Y)));
    QTest::mouseMove(windowHandle(), QPoint(ATo.X, ATo.Y));
    Chart.repaint();
    Input(&QTest::mouseRelease, ATo);
  }

protected:
  // Qt passes a context menu event on to the parent when the child ignores it, so this counts the
  // requests the chart did not keep.
  void contextMenuEvent(QContextMenuEvent *) override { ++Menus; }

private:
  using TButtonInput = void (*)(QWindow *, Qt::MouseButton, Qt::KeyboardModifiers, QPoint, int);
  // The pointer type selects the QTest overload that takes a window. Input then goes through Qt's
  // window handling, which also creates the context menu request.
  void Input(TButtonInput AInput, TPoint AAt) {
    QCursor::setPos(mapToGlobal(QPoint(AAt.X, AAt.Y)));
    AInput(windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(AAt.X, AAt.Y), -1);
  }
};

TEST(PanDragTool, InQtsOrderOnlyADiagonalDragSwallowsItsContextMenu) {
  struct TCase {
    const char *Name;
    TPoint To;
    int Menus;
  };
  const TCase cases[] = {
      {"diagonal", {170, 180}, 0},
      {"horizontal only", {170, 150}, 1},
      {"a click", {150, 150}, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TMenuHost host;
    host.RightDrag({150, 150}, c.To);
    EXPECT_EQ(host.Menus, c.Menus);
    host.RightDrag({200, 200}, {200, 200}); // a click after it shows its menu
    // The count goes on from the first drag: after a diagonal one it rises from 0 to 1, after a
    // horizontal one from 1 to 2.
    EXPECT_EQ(host.Menus, c.Menus + 1);
  }
}

TEST(PanDragTool, DirectionsLimitWhereTheViewMayMove) {
  struct TCase {
    const char *Name;
    // Names the ways the view may move, which are opposite to the pointer's: without pdLeft,
    // dragging 10 pixels to the right moves nothing.
    TPanDirectionSet Directions;
    TPoint Drag;   // pointer movement
    TPoint Panned; // the pixel offset the view moves by
  };
  const TCase cases[] = {
      {"all directions", PanDirectionsAll, {10, -20}, {-10, 20}},
      {"vertical only", {pdUp, pdDown}, {10, -20}, {0, 20}},
      {"horizontal only", {pdLeft, pdRight}, {10, -20}, {-10, 0}},
      {"the view may not move left", {pdRight, pdUp, pdDown}, {10, 0}, {0, 0}},
      {"the view may move right", {pdRight}, {-10, 0}, {10, 0}},
      {"the view may not move down", {pdLeft, pdRight, pdUp}, {0, -10}, {0, 0}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TShownChart shown;
    TChart &chart = shown.Chart;
    PanTool(chart).SetDirections(c.Directions);
    // Worked out before the drag, as the drag changes the extent it starts from. For {10, -20}
    // with vertical directions alone, the view moves by {0, 20}.
    const TDoubleRect expected = Moved(chart, chart.ViewExtent(), c.Panned);
    const TPoint from{150, 150};
    shown.Drag(Qt::RightButton, from, from + c.Drag);
    EXPECT_EQ(chart.ViewExtent(), expected);
  }
}

TEST(PanDragTool, LimitToExtentKeepsTheViewInsideTheFullExtent) {
  struct TCase {
    const char *Name;
    // Unlike the allowed directions, these go by the way the pointer is dragged: pdRight stops a
    // drag to the right, which would take the view past the left edge.
    TPanDirectionSet Limit;
    TPoint Drag;
    bool Moves;
  };
  // The view is the full extent, so a limited side cannot move at all.
  const TCase cases[] = {
      {"dragging right, limited on the right", {pdRight}, {10, 0}, false},
      {"dragging right, limited on the left", {pdLeft}, {10, 0}, true},
      {"dragging left, limited on the left", {pdLeft}, {-10, 0}, false},
      {"dragging up, limited upwards", {pdUp}, {0, -10}, false},
      {"dragging down, limited downwards", {pdDown}, {0, 10}, false},
      {"dragging down, limited upwards", {pdUp}, {0, 10}, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TShownChart shown;
    TChart &chart = shown.Chart;
    PanTool(chart).SetLimitToExtent(c.Limit);
    const TDoubleRect before = chart.ViewExtent();
    shown.Drag(Qt::RightButton, {150, 150}, TPoint{150, 150} + c.Drag);
    // The view starts as the full extent, so the chart counts as zoomed exactly when the drag has
    // moved it.
    EXPECT_EQ(chart.Zoomed(), c.Moves);
    if (!c.Moves) {
      EXPECT_EQ(chart.ViewExtent(), before);
    }
  }
}

TEST(PanDragTool, LimitToExtentStopsAtTheEdge) {
  TShownChart shown;
  TChart &chart = shown.Chart;
  // Half as wide as the full extent, which runs from -1 to 1, so there is 0.5 of room on either
  // side.
  chart.SetViewExtent({{-0.5, -1}, {0.5, 1}});
  shown.Paint();
  PanTool(chart).SetLimitToExtent({pdRight});
  shown.Drag(Qt::RightButton, {100, 150}, {390, 150}); // far more than the 0.5 of room
  // The view stops with its left edge at -1 and keeps its width of 1: -0.5 becomes -1 and 0.5
  // becomes 0.
  EXPECT_EQ(chart.ViewExtent(), (TDoubleRect{{-1, -1}, {0, 1}}));
}

TEST(PanDragTool, MinDragRadiusDelaysThePan) {
  TShownChart shown;
  TChart &chart = shown.Chart;
  PanTool(chart).SetMinDragRadius(5);
  const TDoubleRect before = chart.ViewExtent();
  shown.Press(Qt::RightButton, {150, 150});
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
  shown.Move({153, 153}); // 4.2 pixels away
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
  EXPECT_EQ(chart.ViewExtent(), before);
  // The distance is the square root of 16 + 9, exactly 5, so reaching the radius is enough to
  // start the pan.
  shown.Move({154, 153}); // 5 pixels
  EXPECT_EQ(chart.CapturingToolIndex(), 1);
  // The pan covers the whole way from the press.
  EXPECT_EQ(chart.ViewExtent(), Moved(chart, before, {-4, -3}));
  shown.Release(Qt::RightButton, {154, 153});
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
}

TEST(PanDragTool, EscapePansBackWhenEscapeCancels) {
  for (bool escapeCancels : {false, true}) {
    SCOPED_TRACE(escapeCancels);
    TShownChart shown;
    TChart &chart = shown.Chart;
    PanTool(chart).SetEscapeCancels(escapeCancels);
    const TDoubleRect before = chart.ViewExtent();
    shown.Press(Qt::RightButton, {150, 150});
    shown.Move({180, 170});
    const TDoubleRect panned = chart.ViewExtent();
    QTest::keyClick(&chart, Qt::Key_Escape);
    EXPECT_EQ(chart.CapturingToolIndex(), escapeCancels ? -1 : 1);
    shown.Move({200, 200}); // after a cancel the button no longer pans
    shown.Release(Qt::RightButton, {200, 200});
    if (escapeCancels) {
      EXPECT_EQ(chart.ViewExtent(), before);
    } else {
      // Without a cancel the tool is still active, so the move to (200, 200) pans beyond the
      // position noted before the key.
      EXPECT_NE(chart.ViewExtent(), panned);
    }
  }
}

TEST(PanDragTool, AnotherButtonDuringTheDragKeepsTheCursorToRestore) {
  TShownChart shown;
  TChart &chart = shown.Chart;
  chart.SetCursor(crCross);
  shown.Press(Qt::RightButton, {150, 150});
  shown.Press(Qt::LeftButton, {160, 150}); // the active tool receives it and activates again
  EXPECT_EQ(chart.Cursor(), crSizeAll);
  shown.Release(Qt::LeftButton, {160, 150});
  shown.Release(Qt::RightButton, {160, 150});
  // The second activation happens while the pan cursor is showing. Had it saved that one as the
  // cursor to restore, crSizeAll would remain here.
  EXPECT_EQ(chart.Cursor(), crCross);
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
}

TEST(PanDragTool, PressOutsideThePlotAreaDoesNotPan) {
  TShownChart shown;
  TChart &chart = shown.Chart;
  // Leaves a finished drag behind, so that the press outside the plot area is tested with a tool
  // that has already been used, where an old starting point could still take effect.
  shown.Drag(Qt::RightButton, {150, 150}, {160, 150}); // an earlier drag
  const TDoubleRect before = chart.ViewExtent();
  shown.Press(Qt::RightButton, {2, 150}); // on the left axis
  shown.Move({100, 150});
  shown.Release(Qt::RightButton, {100, 150});
  EXPECT_EQ(chart.ViewExtent(), before);
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
}

} // namespace
} // namespace velloran
