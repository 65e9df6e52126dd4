/*
 * Runs chart events through a tool and manages the tool's hold on the chart. Dispatch binds FChart
 * for one event, RunOperation calls the before handler, the matching method and the after handler,
 * and the binding is then dropped unless the tool has become active. A tool is active while the
 * chart's capturing index equals its own index in the toolset. Activate claims that index, the
 * mouse capture and the cursor; Deactivate gives them back.
 */
#include "chart/tools/chart_tool.h"

#include "chart/core/chart.h"
#include "chart/tools/chart_toolset.h"
#include "platform/input_state.h"
#include "platform/key_codes.h"

namespace velloran {

TChartTool::TChartTool(TComponent *AOwner) : TBasicChartTool(AOwner) {}

TChartTool::~TChartTool() {
  // Qualified because overrides in derived classes are already gone here. It has to precede
  // leaving the toolset, since IsActive depends on the tool's index there.
  if (IsActive()) TChartTool::Deactivate();
  SetToolset(nullptr);
}

void TChartTool::Assign(const TChartTool &ASource) {
  FEnabled = ASource.FEnabled;
  FShift = ASource.FShift;
}

void TChartTool::SetToolset(TChartToolset *AValue) {
  if (AValue == FToolset) return;
  if (FToolset != nullptr) FToolset->RemoveTool(this);
  if (AValue != nullptr) AValue->AddTool(this);
}

int32_t TChartTool::GetIndex() const {
  return FToolset == nullptr ? -1 : FToolset->Tools().IndexOf(this);
}

void TChartTool::SetIndex(int32_t AValue) {
  if (FToolset != nullptr) FToolset->MoveTool(this, AValue);
}

void TChartTool::Dispatch(TChart &AChart, TChartToolEventKind AEventKind, TPoint APoint) {
  // A tool still bound to one chart ignores events from another.
  if (!FEnabled || (FChart != nullptr && FChart != &AChart)) return;
  FChart = &AChart;
  // An idle tool keeps no chart between events, also when the operation fails.
  struct TForgetIdleChart {
    TChartTool &Tool;
    ~TForgetIdleChart() {
      if (!Tool.IsActive()) Tool.FChart = nullptr;
    }
  } forget{*this};
  RunOperation(AEventKind, APoint);
}

void TChartTool::RunOperation(TChartToolEventKind AEventKind, TPoint APoint) {
  if (const TChartToolEvent &before = FOnBefore[AEventKind]) {
    before(this, APoint);
    // A before handler that marks the event handled skips both the tool's own method and the after
    // handler.
    if (FToolset != nullptr && FToolset->EventHandled()) return;
  }
  switch (AEventKind) {
  case tekKeyDown:
    KeyDown(APoint);
    break;
  case tekKeyUp:
    KeyUp(APoint);
    break;
  case tekMouseDown:
    MouseDown(APoint);
    break;
  case tekMouseMove:
    MouseMove(APoint);
    break;
  case tekMouseUp:
    MouseUp(APoint);
    break;
  case tekMouseWheelDown:
    MouseWheelDown(APoint);
    break;
  case tekMouseWheelUp:
    MouseWheelUp(APoint);
    break;
  }
  if (const TChartToolEvent &after = FOnAfter[AEventKind]) after(this, APoint);
}

bool TChartTool::IsActive() const {
  if (FChart == nullptr) return false;
  const int32_t index = Index();
  // Deactivate stores -1 as the capturing index, so without the first test a tool outside a
  // toolset, whose index is also -1, would count as active.
  return index >= 0 && FChart->CapturingToolIndex() == index;
}

void TChartTool::Handled() {
  if (FToolset != nullptr) FToolset->SetEventHandled(true);
}

void TChartTool::Activate() {
  if (FChart == nullptr) return;
  TChart &chart = *FChart;
  const int32_t index = Index();
  const int32_t capturing = chart.CapturingToolIndex();
  // Read before the capturing index is set below, after which a first activation would look like a
  // repeated one.
  const bool wasActive = IsActive();
  if (capturing != index && FToolset != nullptr && capturing >= 0 &&
      capturing < FToolset->Tools().Count()) {
    TChartTool *other = FToolset->Tools()[capturing];
    // Done before the cursor is saved below, so that FSavedCursor receives the chart's own cursor
    // and not the other tool's.
    other->Deactivate();
    // It was working on this chart; it is idle now.
    other->FChart = nullptr;
  }
  chart.SetCapturingToolIndex(index);
  WatchChart(&chart);
  chart.SetMouseCapture(true);
  chart.EnablePopupMenu();
  FPressPoint = MouseCursorPos();
  if (FActiveCursor == crDefault) return;
  // Activated again (another button pressed during the drag): the chart shows our cursor
  // already, and the one to restore is the one saved the first time.
  if (!wasActive) FSavedCursor = chart.Cursor();
  chart.SetCursor(FActiveCursor);
}

void TChartTool::Deactivate() {
  // Comes before the null test so that the watch ends even when no chart is bound.
  WatchChart(nullptr);
  if (FChart == nullptr) return;
  TChart &chart = *FChart;
  // Same condition as in Activate: with crDefault no cursor was saved, so there is none to
  // restore.
  if (FActiveCursor != crDefault) chart.SetCursor(FSavedCursor);
  chart.SetMouseCapture(false);
  chart.SetCapturingToolIndex(-1);
  if (SuppressesContextMenu()) chart.DisablePopupMenu();
}

bool TChartTool::SuppressesContextMenu() const {
  if (!(FShift == TShiftState{ssRight})) return false;
  const TPoint pos = MouseCursorPos();
  return pos.X != FPressPoint.X && pos.Y != FPressPoint.Y;
}

void TChartTool::KeyDown(TPoint) {
  if (FEscapeCancels && IsKeyDown(VK_ESCAPE)) Cancel();
}

void TChartTool::AfterDraw(TChart &AChart, IChartDrawer &) {
  // Releases the chart that Draw bound for an idle tool; an active tool keeps its chart.
  if (FChart == &AChart && !IsActive()) FChart = nullptr;
}

void TChartTool::Draw(TChart &AChart, IChartDrawer &) {
  if (FChart == nullptr) FChart = &AChart;
}

void TChartTool::Notification(TComponent *AComponent, TOperation AOperation) {
  TBasicChartTool::Notification(AComponent, AOperation);
  // Destroying: a chart that only changes its owner is removed from the old one as well.
  if (AOperation != opRemove || AComponent == nullptr || AComponent != FWatchedChart ||
      !AComponent->Destroying())
    return;
  // Nothing to give back: the chart's capture and cursor are gone with it.
  FWatchedChart = nullptr;
  FChart = nullptr;
}

void TChartTool::WatchChart(TChart *AChart) {
  TComponent *chart = AChart;
  // Activating again on the same chart stops here, so the notification is not requested twice.
  if (chart == FWatchedChart) return;
  if (FWatchedChart != nullptr) RemoveFreeNotification(FWatchedChart);
  FWatchedChart = chart;
  if (chart != nullptr) FreeNotification(chart);
}

TChartToolDrawingMode TChartTool::EffectiveDrawingMode() const {
  return FDrawingMode == tdmXor ? tdmXor : tdmNormal;
}

} // namespace velloran
