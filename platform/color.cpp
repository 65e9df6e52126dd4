/*
 * Resolves system colours to plain 00BBGGRR values. ColorToRGB uses the low byte of a system
 * colour as an index into a constant table, whose rows pair a palette group and role with a fixed
 * colour. With a GUI application the palette is read at each call, so a changed palette shows in
 * the next lookup; without one the fixed colour is returned.
 */
#include "platform/color.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace velloran {

namespace {

// A row's position in kSystemColors is its number in color.h, so rows must not be reordered:
// clBtnFace, 0xFF00000F, picks row 15, the Button role with fallback 0xF0F0F0.
struct TSystemColor {
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
  TColor Fallback; // without an application
};

// The desktop's display elements in the application palette's terms.
constexpr std::array<TSystemColor, 25> kSystemColors = {{
    {QPalette::Active, QPalette::Button, 0xC8C8C8},            // clScrollBar
    {QPalette::Active, QPalette::Window, 0x000000},            // clBackground
    {QPalette::Active, QPalette::Highlight, 0xD17800},         // clActiveCaption
    {QPalette::Active, QPalette::Mid, 0xDBCDBF},               // clInactiveCaption
    {QPalette::Active, QPalette::Button, 0xF0F0F0},            // clMenu
    {QPalette::Active, QPalette::Base, 0xFFFFFF},              // clWindow
    {QPalette::Active, QPalette::Shadow, 0x646464},            // clWindowFrame
    {QPalette::Active, QPalette::ButtonText, 0x000000},        // clMenuText
    {QPalette::Active, QPalette::Text, 0x000000},              // clWindowText
    {QPalette::Active, QPalette::HighlightedText, 0x000000},   // clCaptionText
    {QPalette::Active, QPalette::Window, 0xB4B4B4},            // clActiveBorder
    {QPalette::Active, QPalette::Window, 0xFCF7F4},            // clInactiveBorder
    {QPalette::Active, QPalette::Dark, 0xABABAB},              // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight, 0xD77800},         // clHighlight
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},   // clHighlightText
    {QPalette::Active, QPalette::Button, 0xF0F0F0},            // clBtnFace
    {QPalette::Active, QPalette::Dark, 0xA0A0A0},              // clBtnShadow
    {QPalette::Disabled, QPalette::Text, 0x6D6D6D},            // clGrayText
    {QPalette::Active, QPalette::ButtonText, 0x000000},        // clBtnText
    {QPalette::Inactive, QPalette::HighlightedText, 0x544E43}, // clInactiveCaptionText
    {QPalette::Active, QPalette::Light, 0xFFFFFF},             // clBtnHighlight
    {QPalette::Active, QPalette::Shadow, 0x696969},            // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight, 0xE3E3E3},          // cl3DLight
    {QPalette::Active, QPalette::ToolTipText, 0x000000},       // clInfoText
    {QPalette::Active, QPalette::ToolTipBase, 0xE1FFFF},       // clInfoBk
}};

} // namespace

TColor ColorToRGB(TColor AColor) {
  // clNone and clDefault have the top bytes 0x1F and 0x20, so they leave here unchanged.
  if (!IsSystemColor(AColor)) return AColor;
  const auto index = static_cast<size_t>(AColor & 0xFF);
  // Numbers from 25 up have no row and come out black.
  if (index >= kSystemColors.size()) return clBlack;
  const TSystemColor &entry = kSystemColors[index];
  // A plain QCoreApplication also takes the fallback, since the palette belongs to the GUI
  // application.
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
    return entry.Fallback;
  const QColor c = QGuiApplication::palette().color(entry.Group, entry.Role);
  return RGBToColor(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

} // namespace velloran
