// chart/tools/chart_tool.h
#pragma once

#include <array>
#include <cstdint>

#include "chart/core/basic_chart_tool.h"
#include "chart/core/basic_chart_toolset.h"
#include "chart/data/chart_types.h"
#include "platform/cursor.h"
#include "platform/delegate.h"
#include "platform/shift_state.h"

namespace velloran {

class IChartDrawer;
class TChartTool;
class TChartToolset;

using TChartToolEvent = TDelegate<void(TChartTool *ATool, TPoint APoint)>;

// How a tool draws its feedback. The canvas takes drawing only inside a paint, so every change
// of the feedback asks for a paint, which draws it: tdmNormal as it is (with the tool's
// Transparency), tdmXor inverted. tdmDefault is the normal mode.
enum TChartToolDrawingMode { tdmDefault, tdmNormal, tdmXor };

// The base of all tools. A tool set offers it the events whose shift state equals Shift
// exactly (every event while it is active) through Dispatch, which runs the before-event, the
// tool's own operation for the kind and the after-event.
class TChartTool : public TBasicChartTool {
public:
  explicit TChartTool(TComponent *AOwner = nullptr);
  // Leaves its tool set (and gives the mouse back when it is active).
  ~TChartTool() override;

  // Copies Enabled and Shift only.
  virtual void Assign(const TChartTool &ASource);

  // The tool set that owns the tool; setting another one moves the tool to the end of that
  // set's list, nullptr takes it out (the caller then owns it).
  TChartToolset *Toolset() const { return FToolset; }
  void SetToolset(TChartToolset *AValue);
  // The position in the tool set's list; -1 without a tool set.
  int32_t GetIndex() const override;
  // Clamped to the list; nothing without a tool set.
  void SetIndex(int32_t AValue) override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue) { FEnabled = AValue; }
  // The exact shift state for which the idle tool receives events.
  TShiftState Shift() const { return FShift; }
  void SetShift(TShiftState AValue) { FShift = AValue; }
  // The chart's cursor while the tool is active; crDefault leaves the cursor alone.
  TCursor ActiveCursor() const { return FActiveCursor; }
  void SetActiveCursor(TCursor AValue) { FActiveCursor = AValue; }
  bool EscapeCancels() const { return FEscapeCancels; }
  void SetEscapeCancels(bool AValue) { FEscapeCancels = AValue; }
  TChartToolDrawingMode DrawingMode() const { return FDrawingMode; }
  void SetDrawingMode(TChartToolDrawingMode AValue) { FDrawingMode = AValue; }
  // Of the feedback in the normal drawing mode.
  TChartTransparency Transparency() const { return FTransparency; }
  void SetTransparency(TChartTransparency AValue) { FTransparency = AValue; }

  // Before and after the tool's own handling of each event kind. A before-event that marks
  // the event handled (ATool->Handled()) stops the tool's own handling and the after-event.
  const TChartToolEvent &OnBeforeKeyDown() const { return FOnBefore[tekKeyDown]; }
  void SetOnBeforeKeyDown(const TChartToolEvent &AValue) { FOnBefore[tekKeyDown] = AValue; }
  const TChartToolEvent &OnBeforeKeyUp() const { return FOnBefore[tekKeyUp]; }
  void SetOnBeforeKeyUp(const TChartToolEvent &AValue) { FOnBefore[tekKeyUp] = AValue; }
  const TChartToolEvent &OnBeforeMouseDown() const { return FOnBefore[tekMouseDown]; }
  void SetOnBeforeMouseDown(const TChartToolEvent &AValue) { FOnBefore[tekMouseDown] = AValue; }
  const TChartToolEvent &OnBeforeMouseMove() const { return FOnBefore[tekMouseMove]; }
  void SetOnBeforeMouseMove(const TChartToolEvent &AValue) { FOnBefore[tekMouseMove] = AValue; }
  const TChartToolEvent &OnBeforeMouseUp() const { return FOnBefore[tekMouseUp]; }
  void SetOnBeforeMouseUp(const TChartToolEvent &AValue) { FOnBefore[tekMouseUp] = AValue; }
  const TChartToolEvent &OnBeforeMouseWheelDown() const { return FOnBefore[tekMouseWheelDown]; }
  void SetOnBeforeMouseWheelDown(const TChartToolEvent &AValue) {
    FOnBefore[tekMouseWheelDown] = AValue;
  }
  const TChartToolEvent &OnBeforeMouseWheelUp() const { return FOnBefore[tekMouseWheelUp]; }
  void SetOnBeforeMouseWheelUp(const TChartToolEvent &AValue) {
    FOnBefore[tekMouseWheelUp] = AValue;
  }
  const TChartToolEvent &OnAfterKeyDown() const { return FOnAfter[tekKeyDown]; }
  void SetOnAfterKeyDown(const TChartToolEvent &AValue) { FOnAfter[tekKeyDown] = AValue; }
  const TChartToolEvent &OnAfterKeyUp() const { return FOnAfter[tekKeyUp]; }
  void SetOnAfterKeyUp(const TChartToolEvent &AValue) { FOnAfter[tekKeyUp] = AValue; }
  const TChartToolEvent &OnAfterMouseDown() const { return FOnAfter[tekMouseDown]; }
  void SetOnAfterMouseDown(const TChartToolEvent &AValue) { FOnAfter[tekMouseDown] = AValue; }
  const TChartToolEvent &OnAfterMouseMove() const { return FOnAfter[tekMouseMove]; }
  void SetOnAfterMouseMove(const TChartToolEvent &AValue) { FOnAfter[tekMouseMove] = AValue; }
  const TChartToolEvent &OnAfterMouseUp() const { return FOnAfter[tekMouseUp]; }
  void SetOnAfterMouseUp(const TChartToolEvent &AValue) { FOnAfter[tekMouseUp] = AValue; }
  const TChartToolEvent &OnAfterMouseWheelDown() const { return FOnAfter[tekMouseWheelDown]; }
  void SetOnAfterMouseWheelDown(const TChartToolEvent &AValue) {
    FOnAfter[tekMouseWheelDown] = AValue;
  }
  const TChartToolEvent &OnAfterMouseWheelUp() const { return FOnAfter[tekMouseWheelUp]; }
  void SetOnAfterMouseWheelUp(const TChartToolEvent &AValue) { FOnAfter[tekMouseWheelUp] = AValue; }

  // One event from the tool set. Ignored when disabled or while working on another chart.
  void Dispatch(TChart &AChart, TChartToolEventKind AEventKind, TPoint APoint);
  // Chart is set and the chart's CapturingToolIndex names this tool.
  bool IsActive() const;
  // Marks the event being dispatched as handled.
  void Handled();

  // Takes the chart's mouse capture (deactivating the tool that had it) and sets the cursor.
  void Activate() override;
  // Gives the mouse and the cursor back.
  void Deactivate() override;
  // After a right-button drag that moved in both directions: the release would otherwise open
  // the chart's context menu.
  bool SuppressesContextMenu() const override;

  // Abandons the operation in progress; nothing in this class.
  virtual void Cancel() {}
  // Cancels on Escape when EscapeCancels; the event stays unhandled.
  virtual void KeyDown(TPoint APoint);
  virtual void KeyUp(TPoint) {}
  virtual void MouseDown(TPoint) {}
  virtual void MouseMove(TPoint) {}
  virtual void MouseUp(TPoint) {}
  virtual void MouseWheelDown(TPoint) {}
  virtual void MouseWheelUp(TPoint) {}
  // After Draw, in the drawing pass: the idle tool forgets AChart again.
  virtual void AfterDraw(TChart &AChart, IChartDrawer &ADrawer);
  // The feedback, in the chart's drawing pass; this class only takes AChart, unless the tool
  // is busy with another chart (a tool set may serve several).
  virtual void Draw(TChart &AChart, IChartDrawer &ADrawer);

  // tdmDefault resolved: tdmNormal or tdmXor.
  TChartToolDrawingMode EffectiveDrawingMode() const;

protected:
  // A chart destroyed while the tool is active on it leaves the tool idle.
  void Notification(TComponent *AComponent, TOperation AOperation) override;

  TChartToolset *FToolset = nullptr;
  TCursor FSavedCursor = crDefault;

private:
  friend class TChartToolset;

  void RunOperation(TChartToolEventKind AEventKind, TPoint APoint);
  // Asks to be told when AChart dies (nullptr: no chart), instead of the chart watched so far.
  void WatchChart(TChart *AChart);

  bool FEnabled = true;
  TShiftState FShift;
  TCursor FActiveCursor = crDefault;
  bool FEscapeCancels = false;
  TChartToolDrawingMode FDrawingMode = tdmDefault;
  TChartTransparency FTransparency = 0;
  std::array<TChartToolEvent, 7> FOnBefore;
  std::array<TChartToolEvent, 7> FOnAfter;
  // The chart the tool is active on, as the component that tells us of its destruction; kept
  // apart from Chart because a chart being destroyed can no longer be converted.
  TComponent *FWatchedChart = nullptr;
};

} // namespace velloran
