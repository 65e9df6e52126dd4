/*
 * Checks the memory layout of a bitmap and how its canvas, raw words and Qt image agree on the
 * same pixels. Pictures are made through one of these ways and read through another; raw access is
 * enclosed in BeginUpdate and EndUpdate.
 */
#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <QImage>

namespace velloran {
namespace {

TEST(Bitmap, ANewSizeIsAllZeroWordsAndTheSameSizeKeepsThePicture) {
  TBitmap b;
  EXPECT_TRUE(b.Empty());
  b.SetSize(3, 2);
  // DataSize counts bytes, 24 here, while Data is indexed by 32-bit words, 6 here.
  ASSERT_EQ(b.DataSize(), size_t(3 * 2 * 4));
  b.BeginUpdate();
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(b.Data()[i], 0u);
  b.EndUpdate();

  b.Canvas()->SetPixels(1, 1, clRed);
  b.SetSize(3, 2);
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), clRed);
  // A different size drops the picture, and the zero words read as black.
  b.SetSize(4, 2);
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), clBlack);
  b.SetSize(-5, 2);
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.DataSize(), 0u);
}

TEST(Bitmap, PixelWordsAreStraightArgbRowByRow) {
  TBitmap b;
  b.SetSize(3, 2);
  b.Canvas()->SetPixels(2, 1, RGBToColor(0x12, 0x34, 0x56));
  b.Canvas()->Pen()->SetColor(clBlue);
  b.Canvas()->Line(0, 0, 2, 0); // touched pixels become opaque
  b.BeginUpdate();
  const uint32_t *words = b.Data();
  EXPECT_EQ(words[0], 0xFF0000FFu);
  EXPECT_EQ(words[1], 0xFF0000FFu);
  EXPECT_EQ(words[2], 0u); // the end of the line is left out
  EXPECT_EQ(b.ScanLine(1)[2], 0xFF123456u);
  // Writing the memory: what the canvas reads afterwards.
  b.ScanLine(1)[0] = 0x80FF0000u;
  b.EndUpdate();
  // The canvas reports the colour without alpha; the image still holds 0x80.
  EXPECT_EQ(b.Canvas()->Pixels(0, 1), clRed);
  EXPECT_EQ(qAlpha(b.Image().pixel(0, 1)), 0x80);
}

TEST(Bitmap, WidePixelsKeepTheHighByteOfEachChannel) {
  TBitmap b;
  b.SetSize(2, 2);
  // The low byte is cut off, not rounded: 0x12FF becomes 0x12.
  b.SetWidePixel(1, 0, TWideColor{0x12FF, 0x3400, 0x56AB, 0xFFFF});
  b.SetWidePixel(5, 5, TWideColor{}); // outside: nothing
  EXPECT_EQ(b.Image().pixel(1, 0), 0xFF123456u);
  b.SetWidePixel(0, 1, TWideColor{0xFFFF, 0, 0, 0});
  EXPECT_EQ(b.Image().pixel(0, 1), 0x00FF0000u);
}

TEST(Bitmap, TransparentColourIsTheBottomLeftPixelUntilOneIsSet) {
  TBitmap b;
  b.SetSize(3, 3);
  // With a height of 3, row 2 is the bottom one.
  b.Canvas()->SetPixels(0, 2, clLime);
  EXPECT_EQ(b.TransparentMode(), tmAuto);
  EXPECT_EQ(b.TransparentColor(), clLime);
  b.SetTransparentColor(clRed);
  EXPECT_EQ(b.TransparentMode(), tmFixed);
  EXPECT_EQ(b.TransparentColor(), clRed);
  EXPECT_FALSE(b.Transparent());
}

TEST(Bitmap, LoadsAQtImage) {
  // Three bytes a pixel without alpha; loading gives words with alpha 0xFF, so 10, 20, 30 becomes
  // 0xFF0A141E.
  QImage image(5, 4, QImage::Format_RGB888);
  image.fill(QColor(10, 20, 30));
  TBitmap b;
  b.LoadFromImage(image);
  EXPECT_EQ(b.Width(), 5);
  EXPECT_EQ(b.Height(), 4);
  EXPECT_EQ(b.Canvas()->Pixels(4, 3), RGBToColor(10, 20, 30));
  b.BeginUpdate();
  EXPECT_EQ(b.Data()[0], 0xFF0A141Eu);
  b.EndUpdate();
  b.Canvas()->Pen()->SetColor(clRed);
  b.Canvas()->Line(0, 0, 5, 0); // the canvas draws on the loaded picture
  EXPECT_EQ(b.Canvas()->Pixels(4, 0), clRed);
}

} // namespace
} // namespace velloran
