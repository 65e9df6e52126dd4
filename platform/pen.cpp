/*
 * Holds a pen's settings and calls Changed only once a differing value has been stored, so
 * whatever runs from there reads the new state. Assign goes through the same setters, so settings
 * that already match stay silent.
 */
#include "platform/pen.h"

namespace velloran {

void TPen::SetColor(TColor AValue) {
  if (FColor == AValue) return;
  FColor = AValue;
  Changed();
}

void TPen::SetStyle(TPenStyle AValue) {
  if (FStyle == AValue) return;
  FStyle = AValue;
  Changed();
}

void TPen::SetWidth(int32_t AValue) {
  if (FWidth == AValue) return;
  FWidth = AValue;
  Changed();
}

void TPen::SetMode(TPenMode AValue) {
  if (FMode == AValue) return;
  FMode = AValue;
  Changed();
}

void TPen::SetPattern(const TPenPattern &AValue) {
  if (FPattern == AValue) return;
  FPattern = AValue;
  Changed();
}

void TPen::SetEndCap(TPenEndCap AValue) {
  if (FEndCap == AValue) return;
  FEndCap = AValue;
  Changed();
}

void TPen::SetJoinStyle(TPenJoinStyle AValue) {
  if (FJoinStyle == AValue) return;
  FJoinStyle = AValue;
  Changed();
}

void TPen::Assign(const TPen &ASource) {
  if (&ASource == this) return;
  BeginUpdate();
  // Virtual calls: a descendant that overrides a setter also takes part in the copy.
  SetColor(ASource.FColor);
  SetStyle(ASource.FStyle);
  SetWidth(ASource.FWidth);
  SetMode(ASource.FMode);
  SetPattern(ASource.FPattern);
  SetEndCap(ASource.FEndCap);
  SetJoinStyle(ASource.FJoinStyle);
  EndUpdate();
}

} // namespace velloran
