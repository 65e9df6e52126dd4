/*
 * Checks how colour channels are packed and that system colours are looked up in the application
 * palette, while other colours pass through as they are.
 */
#include "platform/color.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

namespace velloran {
namespace {

TEST(Color, ChannelsAreLaidOutBlueGreenRed) {
  // Red sits in the lowest byte, so 0x12, 0x34, 0x56 pack to 0x563412.
  EXPECT_EQ(RGBToColor(0x12, 0x34, 0x56), 0x563412);
  EXPECT_EQ(Red(clRed), 0xFF);
  EXPECT_EQ(Blue(clBlue), 0xFF);
  EXPECT_EQ(Green(0x00FF00), 0xFF);
  EXPECT_EQ(clDefault, 0x20000000);
}

TEST(Color, SystemColoursComeFromTheApplicationPalette) {
  QPalette saved = QApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::Button, QColor(1, 2, 3));
  palette.setColor(QPalette::Base, QColor(4, 5, 6));
  palette.setColor(QPalette::Text, QColor(7, 8, 9));
  QApplication::setPalette(palette);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGBToColor(1, 2, 3));
  EXPECT_EQ(ColorToRGB(clWindow), RGBToColor(4, 5, 6));
  EXPECT_EQ(ColorToRGB(clWindowText), RGBToColor(7, 8, 9));
  // The palette belongs to the whole application, so it is put back before later tests can see the
  // change.
  QApplication::setPalette(saved);
  EXPECT_TRUE(IsSystemColor(clBtnFace));
  EXPECT_FALSE(IsSystemColor(clWhite));
}

TEST(Color, OtherValuesPassUnchanged) {
  for (TColor c : {clBlack, clWhite, clTeal, clNone, clDefault, TColor(0x123456)})
    EXPECT_EQ(ColorToRGB(c), c);
}

} // namespace
} // namespace velloran
