/*
 * Stores font settings; each setter returns early on an equal value, so Changed runs only for a
 * real difference. Assign calls the virtual setters inside an update bracket, which folds up to
 * five changes into one notification.
 */
#include "platform/font.h"

namespace velloran {

void TFont::SetName(const std::string &AValue) {
  if (FName == AValue) return;
  FName = AValue;
  Changed();
}

void TFont::SetSize(int32_t AValue) {
  if (FSize == AValue) return;
  FSize = AValue;
  Changed();
}

void TFont::SetOrientation(int32_t AValue) {
  if (FOrientation == AValue) return;
  FOrientation = AValue;
  Changed();
}

void TFont::SetStyle(TFontStyles AValue) {
  if (FStyle == AValue) return;
  FStyle = AValue;
  Changed();
}

void TFont::SetColor(TColor AValue) {
  if (FColor == AValue) return;
  FColor = AValue;
  Changed();
}

void TFont::Assign(const TFont &ASource) {
  if (&ASource == this) return;
  BeginUpdate();
  SetName(ASource.FName);
  SetSize(ASource.FSize);
  SetOrientation(ASource.FOrientation);
  SetStyle(ASource.FStyle);
  SetColor(ASource.FColor);
  EndUpdate();
}

} // namespace velloran
