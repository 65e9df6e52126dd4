// The chart's mouse and key events, offered to its tool set first.
#include "chart/core/basic_chart_toolset.h"
#include "chart/core/chart.h"
#include "platform/input_state.h"
#include "platform/key_codes.h"

namespace velloran {

namespace {

// The right and bottom edges are outside: from 10 to 20, X 10 is in and X 20 is not. A rectangle
// without width or height contains no point.
bool PtInRect(const TRect &ARect, TPoint APoint) {
  return ARect.Left <= APoint.X && APoint.X < ARect.Right && ARect.Top <= APoint.Y &&
         APoint.Y < ARect.Bottom;
}

TShiftStateEnum ButtonShift(TMouseButton AButton) {
  switch (AButton) {
  case mbLeft:
    return ssLeft;
  case mbRight:
    return ssRight;
  case mbMiddle:
    return ssMiddle;
  case mbExtra1:
    return ssExtra1;
  case mbExtra2:
    return ssExtra2;
  }
  return ssLeft;
}

} // namespace

// Returns false without a tool set, so the callers fall through to the inherited handler.
bool TChart::DispatchToTools(TChartToolEventKind AEventKind, TShiftState AShift, TPoint APoint) {
  TBasicChartToolset *toolset = EffectiveToolset();
  return toolset != nullptr && toolset->Dispatch(*this, AEventKind, AShift, APoint);
}

void TChart::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
  const TPoint p{AX, AY};
  // Only a press has to lie inside the plot. Moves and releases go to the tools from anywhere, so
  // a drag that leaves the plot can still be followed and ended.
  if (PtInRect(FPlotRect, p) && DispatchToTools(tekMouseDown, AShift, p)) return;
  TCustomChart::MouseDown(AButton, AShift, AX, AY);
}

void TChart::MouseMove(TShiftState AShift, int32_t AX, int32_t AY) {
  if (FAutoFocus) SetFocus();
  if (DispatchToTools(tekMouseMove, AShift, {AX, AY})) return;
  TCustomChart::MouseMove(AShift, AX, AY);
}

void TChart::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
  // The tools recognise a release by the button it releases.
  TShiftState shift = AShift;
  shift.Include(ButtonShift(AButton));
  if (DispatchToTools(tekMouseUp, shift, {AX, AY})) return;
  // The inherited handler gets the shift state as it arrived, without the added button.
  TCustomChart::MouseUp(AButton, AShift, AX, AY);
}

bool TChart::DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) {
  // Only the direction reaches the tools, not the size of the turn: 120 and 240 both become
  // tekMouseWheelUp.
  const TChartToolEventKind kind = AWheelDelta > 0 ? tekMouseWheelUp : tekMouseWheelDown;
  if (DispatchToTools(kind, AShift, AMousePos)) return true;
  return TCustomChart::DoMouseWheel(AShift, AWheelDelta, AMousePos);
}

void TChart::KeyDown(uint16_t &AKey, TShiftState AShift) {
  // Key events carry no position, so the tools get the current mouse position in client
  // coordinates.
  if (DispatchToTools(tekKeyDown, AShift, ScreenToClient(MouseCursorPos()))) {
    // AKey is a reference; zeroing it tells the caller that the key has been used up.
    AKey = 0;
    return;
  }
  TCustomChart::KeyDown(AKey, AShift);
}

void TChart::KeyUp(uint16_t &AKey, TShiftState AShift) {
  // The modifier being released still counts for the tools.
  TShiftState shift = AShift;
  if (AKey == VK_SHIFT) shift.Include(ssShift);
  if (AKey == VK_CONTROL) shift.Include(ssCtrl);
  if (AKey == VK_MENU) shift.Include(ssAlt);
  if (DispatchToTools(tekKeyUp, shift, ScreenToClient(MouseCursorPos()))) {
    AKey = 0;
    return;
  }
  TCustomChart::KeyUp(AKey, AShift);
}

void TChart::DoContextPopup(TPoint AMousePos, bool &AHandled) {
  // A drag swallows only the one request its release makes.
  if (FDisablePopupMenu) AHandled = true;
  // Cleared whether or not it was set, so the following request can open the menu again.
  FDisablePopupMenu = false;
  TCustomChart::DoContextPopup(AMousePos, AHandled);
}

} // namespace velloran
