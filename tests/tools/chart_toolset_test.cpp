/*
 * Checks how a tool set passes a chart's mouse, key, wheel and draw events to its tools, and how
 * activation ties a tool to one chart. Many tests fill a tool set with probe tools, call Dispatch
 * or Draw directly and compare a shared log with the expected order of calls. Others drive a shown
 * chart with simulated input, to see what it offers to its tool set and how a real zoom tool
 * behaves when charts are drawn, destroyed or moved to another owner. Declaration order matters
 * throughout: a log must outlive the tools that write to it, and a chart must not keep a tool set
 * that is gone.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "chart/core/chart.h"
#include "chart/tools/chart_tool.h"
#include "chart/tools/chart_toolset.h"
#include "chart/tools/pan_drag_tool.h"
#include "chart/tools/reticule_tool.h"
#include "chart/tools/zoom_drag_tool.h"
#include "platform/input_state.h"
#include "platform/key_codes.h"
#include "tools/tool_test_support.h"

namespace velloran {
namespace {

using Log = std::vector<std::string>;

// Names every event it receives in a shared log; handles them when told to.
class TProbeTool : public TChartTool {
public:
  // Keeps a reference to the log, not a copy, so the log has to be declared before the tool set
  // that destroys the tool.
  TProbeTool(std::string AName, Log &ALog) : FName(std::move(AName)), FLog(ALog) {}
  // Writes to the log while the tool is being destroyed, which makes the order of destruction
  // visible to a test.
  ~TProbeTool() override { FLog.push_back(FName + " destroyed"); }

  // Read after the event has been logged, so a tool that handles an event still shows up as
  // reached.
  bool HandleEvents = false;

  void Cancel() override { Note("cancel"); }
  // The one input override that calls its base: the Escape check sits there and calls Cancel, so
  // "key down" is logged before "cancel".
  void KeyDown(TPoint APoint) override {
    Note("key down");
    TChartTool::KeyDown(APoint);
  }
  void MouseDown(TPoint) override { Note("down"); }
  void MouseMove(TPoint) override { Note("move"); }
  void MouseUp(TPoint) override { Note("up"); }
  void MouseWheelUp(TPoint) override { Note("wheel up"); }
  // The base runs first and the entry follows, so the log shows the order in which the drawing
  // calls finish.
  void Draw(TChart &AChart, IChartDrawer &ADrawer) override {
    TChartTool::Draw(AChart, ADrawer);
    FLog.push_back(FName + " draw");
  }
  void AfterDraw(TChart &AChart, IChartDrawer &ADrawer) override {
    TChartTool::AfterDraw(AChart, ADrawer);
    FLog.push_back(FName + " after draw");
  }

private:
  // Logs first, then marks the event as handled if asked to; Dispatch then stops offering it to
  // further tools and returns true.
  void Note(const std::string &AWhat) {
    FLog.push_back(FName + ' ' + AWhat);
    if (HandleEvents) Handled();
  }

  std::string FName;
  Log &FLog;
};

// The defaults let a table row give just the shift state: {{ssLeft}} is an enabled tool that logs
// events without handling them.
struct TToolSetup {
  TShiftState Shift;
  bool Handles = false;
  bool Enabled = true;
};

struct TDispatchCase {
  const char *Name;
  std::vector<TToolSetup> Tools; // named A, B, C, ...
  // Index of the tool that holds the chart's capture, -1 for none. It may lie outside the list on
  // purpose, as 5 does with a single tool.
  int32_t Capturing;
  TShiftState Shift;
  // The expected log, in order. With the capture at 1 and two tools for ssLeft, B comes first as
  // the active tool, then A by its shift state, and B is skipped on the pass through the list.
  Log Reached;
  bool Handled;
};

const TDispatchCase kDispatchCases[] = {
    {"no tools", {}, -1, {ssLeft}, {}, false},
    {"only the exact shift state matches",
     {{{ssLeft}}, {{ssShift, ssLeft}, true}},
     -1,
     {ssShift, ssLeft},
     {"B down"},
     true},
    {"a subset of the shift state does not match",
     {{{ssLeft}, true}},
     -1,
     {ssShift, ssLeft},
     {},
     false},
    {"list order until one handles",
     {{{ssLeft}}, {{ssLeft}, true}, {{ssLeft}, true}},
     -1,
     {ssLeft},
     {"A down", "B down"},
     true},
    {"nobody handles", {{{ssLeft}}, {{ssLeft}}}, -1, {ssLeft}, {"A down", "B down"}, false},
    {"the active tool first, whatever its shift state",
     {{{ssLeft}}, {{ssRight}}},
     1,
     {ssLeft},
     {"B down", "A down"},
     false},
    {"the active tool is not offered twice",
     {{{ssLeft}}, {{ssLeft}}},
     1,
     {ssLeft},
     {"B down", "A down"},
     false},
    {"a capturing index outside the list names no tool",
     {{{ssLeft}}},
     5,
     {ssLeft},
     {"A down"},
     false},
    {"a disabled tool ignores the event",
     {{{ssLeft}, true, false}, {{ssLeft}}},
     -1,
     {ssLeft},
     {"B down"},
     false},
};

// Builds a fresh chart and tool set for each row, so that neither a capture nor a log entry
// carries over to the next.
TEST(ChartToolset, DispatchesToTheActiveToolThenToExactShiftMatches) {
  for (const auto &c : kDispatchCases) {
    SCOPED_TRACE(c.Name);
    TChart chart;
    Log log;
    TChartToolset toolset;
    for (size_t i = 0; i < c.Tools.size(); ++i) {
      // The letter follows the position in the list: index 0 gives "A", index 1 gives "B". The
      // tool set owns the tool from AddTool on, so nothing here deletes it.
      auto *tool = new TProbeTool(std::string(1, char('A' + i)), log);
      tool->SetShift(c.Tools[i].Shift);
      tool->HandleEvents = c.Tools[i].Handles;
      tool->SetEnabled(c.Tools[i].Enabled);
      toolset.AddTool(tool);
    }
    // Sets the index alone, without activating a tool, which is enough to make Dispatch treat the
    // tool at that index as the active one.
    chart.SetCapturingToolIndex(c.Capturing);
    EXPECT_EQ(toolset.Dispatch(chart, tekMouseDown, c.Shift, {5, 5}), c.Handled);
    EXPECT_EQ(log, c.Reached);
    // With no tools the shift state of the event is not recorded and stays empty, though the event
    // carried ssLeft.
    EXPECT_EQ(toolset.EventShiftState(), c.Tools.empty() ? TShiftState{} : c.Shift);
    // The tool set is destroyed before the chart, as it was declared later; the chart should not
    // name a capturing tool by then.
    chart.SetCapturingToolIndex(-1);
  }
}

// A before-event that calls Handled keeps both the tool's own method and the after-event from
// running: the log then holds "before" alone and Dispatch returns true.
TEST(ChartToolset, RunsBeforeAndAfterEventsAroundTheToolsOwnHandling) {
  struct TCase {
    const char *Name;
    bool BeforeHandles;
    Log Expected;
    bool Handled;
  };
  const TCase cases[] = {
      {"before, own, after", false, {"before", "A up", "after"}, false},
      {"a before-event that handles stops the rest", true, {"before"}, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TChart chart;
    Log log;
    TChartToolset toolset;
    auto *tool = new TProbeTool("A", log);
    toolset.AddTool(tool);
    // Events are bound as a pair of object and method, so this object has to stay alive for as
    // long as events are dispatched to the tool.
    struct THooks {
      Log *L;
      bool Handles;
      TPoint Seen;
      void Before(TChartTool *ATool, TPoint APoint) {
        L->push_back("before");
        Seen = APoint;
        if (Handles) ATool->Handled();
      }
      void After(TChartTool *, TPoint) { L->push_back("after"); }
    } hooks{&log, c.BeforeHandles, {}};
    // Both hooks belong to the mouse-up event that is dispatched below; the mouse-down hook set
    // after them would add a second "after" to the log if it fired too.
    tool->SetOnBeforeMouseUp({&hooks, &THooks::Before});
    tool->SetOnAfterMouseUp({&hooks, &THooks::After});
    // Hooks of other kinds stay silent.
    tool->SetOnBeforeMouseDown({&hooks, &THooks::After});

    EXPECT_EQ(toolset.Dispatch(chart, tekMouseUp, {}, {7, 8}), c.Handled);
    EXPECT_EQ(log, c.Expected);
    // The point reaches the before-event unchanged, also in the row where that event ends the
    // dispatch.
    EXPECT_EQ(hooks.Seen, (TPoint{7, 8}));
    EXPECT_EQ(tool->Chart(), nullptr) << "an idle tool forgets the chart after the event";
  }
}

// An active tool belongs to the chart it was activated on until it is deactivated. Meanwhile the
// same tool set can be asked to serve a second chart, and the tool must not react to that chart's
// events.
TEST(ChartToolset, ActiveToolKeepsItsChartAndIgnoresOtherCharts) {
  TChart chart;
  TChart other;
  Log log;
  TChartToolset toolset;
  auto *tool = new TProbeTool("A", log);
  toolset.AddTool(tool);
  struct TActivator {
    void Activate(TChartTool *ATool, TPoint) { ATool->Activate(); }
  } activator;
  // Activates from the after-event, while the tool still has its chart; once the event is over an
  // idle tool has none.
  tool->SetOnAfterMouseDown({&activator, &TActivator::Activate});

  toolset.Dispatch(chart, tekMouseDown, {}, {1, 1});
  EXPECT_TRUE(tool->IsActive());
  EXPECT_EQ(tool->Chart(), &chart);
  EXPECT_EQ(chart.CapturingToolIndex(), 0);

  // Drops the "A down" entry of the first dispatch, so that an empty log proves the second chart's
  // event did not reach the tool.
  log.clear();
  toolset.Dispatch(other, tekMouseMove, {}, {1, 1});
  EXPECT_TRUE(log.empty()) << "busy with the first chart";

  tool->Deactivate();
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
  EXPECT_FALSE(tool->IsActive());
}

// Drawing sets a tool's chart for the time of the call. For a tool in the middle of a drag that
// must not happen with another chart, or the release would zoom the wrong one or none.
TEST(ChartToolset, DrawingAnotherChartLeavesTheActiveToolAlone) {
  TChartToolset toolset; // shared by both charts
  auto *zoom = new TZoomDragTool();
  zoom->SetShift({ssLeft});
  toolset.AddTool(zoom);
  testing::TShownChart first;
  first.Chart.SetToolset(&toolset);
  TChart second;
  second.SetToolset(&toolset);

  first.Press(Qt::LeftButton, {100, 100});
  first.Move({200, 150});
  testing::TToolLogDrawer secondDrawer;
  toolset.Draw(second, secondDrawer);
  EXPECT_TRUE(secondDrawer.Log.empty()) << "the selection belongs to the first chart";
  EXPECT_EQ(zoom->Chart(), &first.Chart);
  EXPECT_TRUE(zoom->IsActive());
  testing::TToolLogDrawer firstDrawer;
  toolset.Draw(first.Chart, firstDrawer);
  EXPECT_FALSE(firstDrawer.Calls("Rectangle").empty());

  // The drag ends on the first chart after both draws, which shows that neither of them disturbed
  // the selection.
  first.Release(Qt::LeftButton, {200, 150});
  EXPECT_TRUE(first.Chart.Zoomed());
  EXPECT_FALSE(second.Zoomed());
}

// The tool outlives the chart it is active on, so it must drop its pointer when the chart goes,
// and a running animation must not touch the dead chart.
TEST(ChartToolset, AToolActiveOnADestroyedChartIsIdleAgain) {
  TChartToolset toolset;
  auto *zoom = new TZoomDragTool();
  zoom->SetShift({ssLeft});
  zoom->SetAnimationInterval(1);
  zoom->SetAnimationSteps(1000); // still animating, hence active, when the chart goes
  toolset.AddTool(zoom);
  {
    testing::TShownChart doomed;
    doomed.Chart.SetToolset(&toolset);
    doomed.Drag(Qt::LeftButton, {100, 100}, {200, 150});
    // An assertion that ends the test, since the checks after the block prove nothing unless the
    // tool was active when the chart was destroyed.
    ASSERT_TRUE(zoom->IsActive());
  }
  EXPECT_EQ(zoom->Chart(), nullptr);
  EXPECT_FALSE(zoom->IsActive());
  // Runs the event loop, so that a tick still pending would be delivered now, with the chart
  // already destroyed.
  QTest::qWait(10); // ticks of the animation that was running

  // Without animation steps the zoom is complete when Drag returns, so the extent and the capture
  // can be checked at once.
  zoom->SetAnimationSteps(0);
  testing::TShownChart next;
  next.Chart.SetToolset(&toolset);
  next.Drag(Qt::LeftButton, {100, 100}, {200, 150});
  EXPECT_TRUE(next.Chart.Zoomed()) << "the tool works on another chart";
  EXPECT_EQ(next.Chart.CapturingToolIndex(), -1);
}

// Leaving an owner and being destroyed can both reach a sibling component as a removal. The tool
// has to tell them apart and let go of the chart only when it is destroyed.
TEST(ChartToolset, AChartChangingItsOwnerKeepsItsActiveTool) {
  TChartToolset toolset;
  TComponent owner;
  auto *zoom = new TZoomDragTool(&owner); // told when a sibling leaves the owner
  zoom->SetShift({ssLeft});
  toolset.AddTool(zoom);
  testing::TShownChart shown;
  shown.Chart.SetToolset(&toolset);
  owner.InsertComponent(&shown.Chart);

  shown.Press(Qt::LeftButton, {100, 100});
  shown.Move({200, 150});
  TComponent otherOwner;
  otherOwner.InsertComponent(&shown.Chart); // removed from the first owner, not destroyed
  EXPECT_EQ(zoom->Chart(), &shown.Chart);
  shown.Release(Qt::LeftButton, {200, 150});
  EXPECT_TRUE(shown.Chart.Zoomed());
  // otherOwner is declared last and so destroyed first. The chart is a local object, so it is
  // taken out of the owner's list before that.
  otherOwner.RemoveComponent(&shown.Chart);
}

TEST(ChartToolset, DrawsEveryToolThenItsAfterDrawInListOrder) {
  TChart chart;
  Log log;
  TChartToolset toolset;
  toolset.AddTool(new TProbeTool("A", log));
  toolset.AddTool(new TProbeTool("B", log));
  testing::TToolLogDrawer drawer;
  toolset.Draw(chart, drawer);
  // A tool finishes both of its drawing steps before the next tool starts: "A after draw" comes
  // before "B draw".
  EXPECT_EQ(log, (Log{"A draw", "A after draw", "B draw", "B after draw"}));
  EXPECT_EQ(toolset.Tools()[0]->Chart(), nullptr) << "idle tools forget the chart again";
}

TEST(ChartToolset, OwnsItsToolsAndDestroysThemLastFirst) {
  Log log;
  {
    // The inner block ends the tool set while the log is still alive to receive the three entries.
    TChartToolset toolset;
    toolset.AddTool(new TProbeTool("A", log));
    toolset.AddTool(new TProbeTool("B", log));
    toolset.AddTool(new TProbeTool("C", log));
  }
  EXPECT_EQ(log, (Log{"C destroyed", "B destroyed", "A destroyed"}));
}

TEST(ChartTool, IndexIsThePositionInTheToolset) {
  Log log;
  TChartToolset toolset;
  auto *a = new TProbeTool("A", log);
  auto *b = new TProbeTool("B", log);
  auto *c = new TProbeTool("C", log);
  toolset.AddTool(a);
  toolset.AddTool(b);
  toolset.AddTool(c);
  EXPECT_EQ(b->Index(), 1);

  // Spells the list as letters, so that a wrong order can be read directly from the failure
  // message.
  auto order = [&] {
    std::string s;
    for (TChartTool *t : toolset.Tools()) s += t == a ? 'A' : t == b ? 'B' : 'C';
    return s;
  };
  // The index is the position after the move, counted without the moved tool: taking A out of ABC
  // leaves BC, and inserting it at 2 gives BCA.
  a->SetIndex(2);
  EXPECT_EQ(order(), "BCA");
  c->SetIndex(-5);
  EXPECT_EQ(order(), "CBA") << "clamped to the front";
  c->SetIndex(99);
  EXPECT_EQ(order(), "BAC") << "clamped to the end";

  // Takes the tool out without destroying it, so the test can go on using it and put it back.
  toolset.RemoveTool(a);
  EXPECT_EQ(a->Index(), -1);
  EXPECT_EQ(a->Toolset(), nullptr);
  a->SetIndex(0); // nothing without a tool set
  EXPECT_EQ(order(), "BC");
  // Joining through the tool's own setter appends it at the end, not at its former position.
  a->SetToolset(&toolset);
  EXPECT_EQ(order(), "BCA");

  delete b;
  EXPECT_EQ(order(), "CA") << "a destroyed tool leaves its tool set";
}

// Gives the source a value that differs from the default in each property, so that one copied by
// mistake would show in the target.
TEST(ChartTool, AssignCopiesOnlyEnabledAndShift) {
  Log log;
  TProbeTool source("S", log);
  source.SetEnabled(false);
  source.SetShift({ssCtrl, ssMiddle});
  source.SetEscapeCancels(true);
  source.SetActiveCursor(crCross);
  source.SetDrawingMode(tdmXor);
  source.SetTransparency(9);
  TProbeTool target("T", log);
  target.Assign(source);
  EXPECT_FALSE(target.Enabled());
  EXPECT_EQ(target.Shift(), (TShiftState{ssCtrl, ssMiddle}));
  EXPECT_FALSE(target.EscapeCancels());
  EXPECT_EQ(target.ActiveCursor(), crDefault);
  EXPECT_EQ(target.DrawingMode(), tdmDefault);
  EXPECT_EQ(target.Transparency(), 0);
}

TEST(ChartTool, ActivationTakesTheCaptureAndTheCursorAndGivesThemBack) {
  testing::TShownChart shown;
  TChart &chart = shown.Chart;
  Log log;
  TChartToolset toolset;
  auto *first = new TProbeTool("A", log);
  auto *second = new TProbeTool("B", log);
  second->SetActiveCursor(crSizeAll);
  toolset.AddTool(first);
  toolset.AddTool(second);
  // Differs from crDefault, so that the test can tell a restored cursor from a reset one.
  chart.SetCursor(crCross);

  struct TActivator {
    void Activate(TChartTool *ATool, TPoint) { ATool->Activate(); }
  } activator;
  first->SetOnAfterMouseDown({&activator, &TActivator::Activate});
  second->SetOnAfterMouseUp({&activator, &TActivator::Activate});
  // The first tool keeps the empty shift state, so the first dispatch below reaches it alone, and
  // the second tool is reached by the event with ssRight.
  second->SetShift({ssRight});

  toolset.Dispatch(chart, tekMouseDown, {}, {1, 1});
  EXPECT_TRUE(first->IsActive());
  EXPECT_TRUE(chart.MouseCapture());
  EXPECT_EQ(chart.Cursor(), crCross) << "crDefault leaves the cursor alone";

  // The second tool takes over: the first is deactivated and forgets the chart.
  toolset.Dispatch(chart, tekMouseUp, {ssRight}, {1, 1});
  // The active first tool was offered the mouse-up before this but did not handle it, so the event
  // went on to the second tool, whose after-event activated it.
  EXPECT_TRUE(second->IsActive());
  EXPECT_FALSE(first->IsActive());
  EXPECT_EQ(first->Chart(), nullptr);
  EXPECT_EQ(chart.CapturingToolIndex(), 1);
  EXPECT_EQ(chart.Cursor(), crSizeAll);

  second->Deactivate();
  // The cursor from before any activation comes back, not one left by the first tool.
  EXPECT_EQ(chart.Cursor(), crCross);
  EXPECT_FALSE(chart.MouseCapture());
  EXPECT_EQ(chart.CapturingToolIndex(), -1);
}

TEST(ChartTool, EscapeCancelsOnlyWhenAskedAndLeavesTheKeyUnhandled) {
  for (bool escapeCancels : {false, true}) {
    SCOPED_TRACE(escapeCancels);
    TChart chart;
    Log log;
    TChartToolset toolset;
    auto *tool = new TProbeTool("A", log);
    tool->SetEscapeCancels(escapeCancels);
    toolset.AddTool(tool);
    // A dispatched key event carries no key code, so the tool looks up whether Escape is down; the
    // test has to set that state itself.
    SetKeyDown(VK_ESCAPE, true);
    EXPECT_FALSE(toolset.Dispatch(chart, tekKeyDown, {}, {0, 0}));
    // Also keeps the pressed state from leaking into the next round and into later tests.
    SetKeyDown(VK_ESCAPE, false);
    toolset.Dispatch(chart, tekKeyDown, {}, {0, 0}); // another key
    const Log expected = escapeCancels ? Log{"A key down", "A cancel", "A key down"}
                                       : Log{"A key down", "A key down"};
    EXPECT_EQ(log, expected);
  }
}

// Records what the chart offers, except moves without buttons, and handles it.
class TRecordingToolset : public TBasicChartToolset {
public:
  // The defaulted comparison lets whole lists of events be compared in one expectation.
  struct TEvent {
    TChartToolEventKind Kind;
    TShiftState Shift;
    TPoint Point;
    friend bool operator==(const TEvent &, const TEvent &) = default;
  };
  std::vector<TEvent> Events;
  int Draws = 0;

  bool Dispatch(TChart &, TChartToolEventKind AEventKind, TShiftState AShift,
                TPoint APoint) override {
    // Placing the pointer for the next event delivers button-less moves of its own.
    if (AEventKind == tekMouseMove && AShift.Empty()) return false;
    Events.push_back({AEventKind, AShift, APoint});
    return true;
  }
  void Draw(TChart &, IChartDrawer &) override { ++Draws; }
};

// Builds the event by hand and delivers it synchronously, so a local object is enough. A delta of
// 120 is one notch of a common wheel; a positive one arrives as wheel up, a negative one as wheel
// down.
void Wheel(TChart &AChart, TPoint APoint, int ADelta) {
  const QPointF pos(APoint.X, APoint.Y);
  QWheelEvent event(pos, AChart.mapToGlobal(pos), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&AChart, &event);
}

TEST(ChartDispatch, OffersTheChartsEventsToItsToolset) {
  using TEvent = TRecordingToolset::TEvent;
  testing::TShownChart shown;
  TChart &chart = shown.Chart;
  TRecordingToolset toolset;
  chart.SetToolset(&toolset);
  shown.Paint();
  EXPECT_EQ(toolset.Draws, 1) << "the assigned tool set draws instead of the built-in one";

  shown.Press(Qt::LeftButton, {2, 2}); // outside the plot area: not offered
  shown.Release(Qt::LeftButton, {2, 2});
  shown.Press(Qt::LeftButton, {100, 100});
  shown.Move({120, 110});
  shown.Press(Qt::RightButton, {120, 110});
  shown.Release(Qt::RightButton, {120, 110});
  shown.Release(Qt::LeftButton, {130, 110});
  Wheel(chart, {50, 60}, 120);
  Wheel(chart, {50, 60}, -120);
  const std::vector<TEvent> expected = {
      {tekMouseUp, {ssLeft}, {2, 2}}, // the release is offered wherever it happens
      {tekMouseDown, {ssLeft}, {100, 100}},
      {tekMouseMove, {ssLeft}, {120, 110}},
      {tekMouseDown, {ssLeft, ssRight}, {120, 110}},
      {tekMouseUp, {ssLeft, ssRight}, {120, 110}}, // the released button is added
      {tekMouseUp, {ssLeft}, {130, 110}},
      {tekMouseWheelUp, {}, {50, 60}},
      {tekMouseWheelDown, {}, {50, 60}},
  };
  EXPECT_EQ(toolset.Events, expected);

  // On key up, the released modifier still counts; the point is the pointer's position.
  toolset.Events.clear();
  shown.PointerTo({70, 80});
  QTest::keyPress(&chart, Qt::Key_Escape);
  QTest::keyRelease(&chart, Qt::Key_Shift);
  const std::vector<TEvent> keys = {{tekKeyDown, {}, {70, 80}}, {tekKeyUp, {ssShift}, {70, 80}}};
  EXPECT_EQ(toolset.Events, keys);
  // Released after the comparison, so its own key-up event is not part of the expected list and
  // Escape does not stay pressed.
  QTest::keyRelease(&chart, Qt::Key_Escape);
  // The tool set was declared after the chart and is destroyed first, so the chart has to let go
  // of it here.
  chart.SetToolset(nullptr);
}

TEST(ChartDispatch, BuiltinToolsetHoldsZoomPanAndReticule) {
  TChart chart;
  // A cast to a reference throws if the type is different, which fails the test without a separate
  // null check.
  auto &toolset = dynamic_cast<TChartToolset &>(*chart.EffectiveToolset());
  ASSERT_EQ(toolset.Tools().Count(), 3);
  EXPECT_NE(dynamic_cast<TZoomDragTool *>(toolset.Tools()[0]), nullptr);
  EXPECT_EQ(toolset.Tools()[0]->Shift(), TShiftState{ssLeft});
  EXPECT_NE(dynamic_cast<TPanDragTool *>(toolset.Tools()[1]), nullptr);
  EXPECT_EQ(toolset.Tools()[1]->Shift(), TShiftState{ssRight});
  EXPECT_NE(dynamic_cast<TReticuleTool *>(toolset.Tools()[2]), nullptr);
  EXPECT_EQ(toolset.Tools()[2]->Shift(), TShiftState{});
}

TEST(ChartDispatch, BuiltinToolsReceiveOnlyTheirExactShiftState) {
  struct TCase {
    const char *Name;
    TShiftState Shift;
    std::vector<int32_t> Reached; // tool indices
  };
  const TCase cases[] = {
      {"no button: only the reticule", {}, {2}},
      {"left button: the zoom tool", {ssLeft}, {0}},
      {"right button: the pan tool", {ssRight}, {1}},
      {"Shift with the left button: nobody", {ssShift, ssLeft}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TChart chart;
    auto &toolset = dynamic_cast<TChartToolset &>(*chart.EffectiveToolset());
    // Records indices from the before-event, which runs ahead of the tool's own handling, so it
    // shows who was reached even if the tool then does nothing.
    struct TSeen {
      std::vector<int32_t> Tools;
      void Note(TChartTool *ATool, TPoint) { Tools.push_back(ATool->Index()); }
    } seen;
    for (TChartTool *tool : toolset.Tools()) tool->SetOnBeforeMouseMove({&seen, &TSeen::Note});
    // Moves that start nothing: the platform's default handling runs.
    EXPECT_FALSE(toolset.Dispatch(chart, tekMouseMove, c.Shift, {150, 150}));
    EXPECT_EQ(seen.Tools, c.Reached);
  }
}

} // namespace
} // namespace velloran
