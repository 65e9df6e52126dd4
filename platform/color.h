// platform/color.h
#pragma once

#include <cstdint>

namespace velloran {

// A colour in the layout 00BBGGRR (red in the low byte), the same type as TChartColor. Values
// with the top byte $FF are system colours: the low byte names an entry of the application's
// palette, and ColorToRGB looks it up. clNone and clDefault are markers, not colours.
using TColor = int32_t;

constexpr TColor RGBToColor(uint8_t ARed, uint8_t AGreen, uint8_t ABlue) {
  return TColor(ARed) | (TColor(AGreen) << 8) | (TColor(ABlue) << 16);
}
constexpr uint8_t Red(TColor AColor) { return uint8_t(AColor & 0xFF); }
constexpr uint8_t Green(TColor AColor) { return uint8_t((AColor >> 8) & 0xFF); }
constexpr uint8_t Blue(TColor AColor) { return uint8_t((AColor >> 16) & 0xFF); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// No colour at all.
constexpr TColor clNone = 0x1FFFFFFF;
// The default colour of whatever is drawn: the window text colour for pens and fonts, the
// window colour for brushes. The same value as ChartColorNone.
constexpr TColor clDefault = 0x20000000;

constexpr TColor SystemColorBase = TColor(0xFF000000);
constexpr bool IsSystemColor(TColor AColor) {
  return (uint32_t(AColor) & 0xFF000000u) == 0xFF000000u;
}

// System colours, numbered as the classic desktop numbers its display elements.
constexpr TColor clScrollBar = SystemColorBase | 0;
constexpr TColor clBackground = SystemColorBase | 1;
constexpr TColor clActiveCaption = SystemColorBase | 2;
constexpr TColor clInactiveCaption = SystemColorBase | 3;
constexpr TColor clMenu = SystemColorBase | 4;
constexpr TColor clWindow = SystemColorBase | 5;
constexpr TColor clWindowFrame = SystemColorBase | 6;
constexpr TColor clMenuText = SystemColorBase | 7;
constexpr TColor clWindowText = SystemColorBase | 8;
constexpr TColor clCaptionText = SystemColorBase | 9;
constexpr TColor clActiveBorder = SystemColorBase | 10;
constexpr TColor clInactiveBorder = SystemColorBase | 11;
constexpr TColor clAppWorkSpace = SystemColorBase | 12;
constexpr TColor clHighlight = SystemColorBase | 13;
constexpr TColor clHighlightText = SystemColorBase | 14;
constexpr TColor clBtnFace = SystemColorBase | 15;
constexpr TColor clBtnShadow = SystemColorBase | 16;
constexpr TColor clGrayText = SystemColorBase | 17;
constexpr TColor clBtnText = SystemColorBase | 18;
constexpr TColor clInactiveCaptionText = SystemColorBase | 19;
constexpr TColor clBtnHighlight = SystemColorBase | 20;
constexpr TColor cl3DDkShadow = SystemColorBase | 21;
constexpr TColor cl3DLight = SystemColorBase | 22;
constexpr TColor clInfoText = SystemColorBase | 23;
constexpr TColor clInfoBk = SystemColorBase | 24;

// The colour a value stands for: a system colour is looked up in the application's palette
// (without an application, in a fixed light palette); every other value is returned unchanged,
// clNone and clDefault included.
TColor ColorToRGB(TColor AColor);

// A colour with 16 bits per channel; alpha 65535 is opaque.
struct TWideColor {
  uint16_t Red = 0;
  uint16_t Green = 0;
  uint16_t Blue = 0;
  uint16_t Alpha = 0xFFFF;

  friend constexpr bool operator==(const TWideColor &A, const TWideColor &B) {
    return A.Red == B.Red && A.Green == B.Green && A.Blue == B.Blue && A.Alpha == B.Alpha;
  }
};

} // namespace velloran
