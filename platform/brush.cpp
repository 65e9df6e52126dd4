/*
 * Stores brush settings and calls Changed() only when a value differs; TCanvas then marks its Qt
 * brush for rebuilding.
 */
#include "platform/brush.h"

namespace velloran {

void TBrush::SetColor(TColor AValue) {
  if (FColor == AValue) return;
  FColor = AValue;
  Changed();
}

void TBrush::SetStyle(TBrushStyle AValue) {
  if (FStyle == AValue) return;
  FStyle = AValue;
  Changed();
}

void TBrush::SetPattern(const TBrushPattern &AValue) {
  if (FPattern == AValue) return;
  FPattern = AValue;
  Changed();
}

void TBrush::Assign(const TBrush &ASource) {
  if (&ASource == this) return;
  BeginUpdate();
  // The setters are virtual, so overrides also see the copied values.
  SetColor(ASource.FColor);
  SetPattern(ASource.FPattern);
  SetStyle(ASource.FStyle);
  EndUpdate();
}

} // namespace velloran
