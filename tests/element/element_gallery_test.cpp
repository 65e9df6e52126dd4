// Every point symbol, every label shape with its link arrow, and arrows of both kinds, drawn
// through the canvas drawer onto one image that is kept for a person to look at
// ($VELLORAN_PICTURES, or the test temporary folder).
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <numbers>
#include <string>

#include "chart/draw/canvas_drawer.h"
#include "chart/element/chart_arrow.h"
#include "chart/element/chart_marks.h"
#include "chart/element/chart_pen.h"
#include "chart/element/series_pointer.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace velloran {
namespace {

constexpr int kCell = 48;

// Whether anything other than white was drawn inside the cell whose top-left is ACorner.
bool CellHasInk(const QImage &AImage, int ALeft, int ATop, int AWidth, int AHeight) {
  for (int y = ATop; y < ATop + AHeight; ++y)
    for (int x = ALeft; x < ALeft + AWidth; ++x)
      if ((AImage.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
  return false;
}

std::string PicturePath(const char *AName) {
  const char *folder = std::getenv("VELLORAN_PICTURES");
  return (folder != nullptr ? std::string(folder) + "/" : ::testing::TempDir()) + AName;
}

TEST(ElementGallery, DrawsEveryPointerStyleLabelShapeAndArrow) {
  TBitmap bitmap;
  bitmap.SetSize(17 * kCell, 4 * kCell);
  TCanvas &canvas = *bitmap.Canvas();
  canvas.Brush()->SetColor(clWhite);
  canvas.FillRect(TRect(0, 0, bitmap.Width(), bitmap.Height()));
  TCanvasDrawer drawer(canvas);

  // Row 0: the seventeen point symbols, in the order of their style values.
  TSeriesPointer pointer(nullptr);
  pointer.SetHorizSize(8);
  pointer.SetVertSize(8);
  for (int style = psNone; style <= psPoint; ++style) {
    pointer.SetStyle(static_cast<TSeriesPointerStyle>(style));
    pointer.Draw(drawer, {style * kCell + kCell / 2, kCell / 2}, clRed);
  }

  // Row 1: one label of each built-in shape, linked to a data point below it with an arrow.
  TChartMarks marks(nullptr);
  marks.SetVisible(true);
  marks.Frame().SetColor(clNavy);
  marks.LabelBrush().SetColor(clYellow);
  marks.Arrow().SetVisible(true);
  marks.LinkPen().SetColor(clBlack); // white by default, which a white image would hide
  const TChartLabelShape shapes[] = {clsRectangle, clsEllipse, clsRoundRect, clsRoundSide};
  for (int i = 0; i < 4; ++i) {
    marks.SetShape(shapes[i]);
    const int x = i * 4 * kCell + 2 * kCell;
    TPointArray previous;
    marks.DrawLabel(drawer, {x + 30, 2 * kCell - 4}, {x, kCell + 14}, "Label " + std::to_string(i),
                    previous);
  }

  // Row 2: arrows pointing right, up, left and down; open heads (base length 0) and closed ones.
  TChartArrow arrow(nullptr);
  arrow.SetVisible(true);
  arrow.SetLength(12);
  arrow.SetWidth(6);
  TChartPen pen;
  pen.SetColor(clBlue);
  for (int i = 0; i < 8; ++i) {
    arrow.SetBaseLength(i < 4 ? 0 : 6);
    const double angle = (i % 4) * -std::numbers::pi / 2;
    arrow.Draw(drawer, {i * 2 * kCell + kCell, 2 * kCell + kCell / 2}, angle, pen);
  }

  const QImage &image = bitmap.Image();
  ASSERT_TRUE(image.save(QString::fromStdString(PicturePath("velloran_elements.png"))));

  EXPECT_FALSE(CellHasInk(image, 0, 0, kCell, kCell)) << "psNone draws nothing";
  for (int style = psRectangle; style <= psPoint; ++style)
    EXPECT_TRUE(CellHasInk(image, style * kCell, 0, kCell, kCell)) << "style " << style;
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(CellHasInk(image, i * 4 * kCell + kCell, kCell, 2 * kCell, kCell)) << "label " << i;
  for (int i = 0; i < 8; ++i)
    EXPECT_TRUE(CellHasInk(image, i * 2 * kCell, 2 * kCell, 2 * kCell, kCell)) << "arrow " << i;
}

} // namespace
} // namespace velloran
