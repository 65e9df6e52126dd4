/*
 * Draws the symbol of a data point with its own brush and pen, either of which can take the
 * point's colour. Draw scales the stored half-sizes and passes them to DrawSize, which prepares
 * brush and pen and then picks the way to draw. Circles and single points are handled there, while
 * the other visible styles go to DrawShape, which reads their strokes from the kShapes table. That
 * table is indexed by the style's value, so its order must match the enumeration.
 */
#include "chart/element/series_pointer.h"

#include <array>
#include <span>
#include <string_view>

#include "chart/draw/drawer.h"
#include "chart/draw/geometry.h"
#include "chart/element/chart_pen.h"
#include "platform/brush.h"

namespace velloran {

namespace {

// Each digit names a point of a 3 x 3 grid laid out like a numeric keypad (7 8 9 is the top
// row on screen); a blank ends a stroke. Styles drawn otherwise have no text.
constexpr std::array<std::string_view, psPoint + 1> kShapes = {
    "",            // psNone
    "17931",       // psRectangle
    "",            // psCircle
    "28 46",       // psCross
    "19 73",       // psDiagCross
    "28 46 19 73", // psStar
    "41236",       // psLowBracket
    "47896",       // psHighBracket
    "87412",       // psLeftBracket
    "89632",       // psRightBracket
    "84268",       // psDiamond
    "1831",        // psTriangle
    "8428",        // psLeftTriangle
    "8628",        // psRightTriangle
    "82",          // psVertBar
    "46",          // psHorBar
    "",            // psPoint
};

// The number of points in the longest stroke, such as "17931". It sizes the buffer in DrawShape,
// which is filled without a bounds check, so it must grow with any longer stroke added to the
// table.
constexpr size_t kMaxStroke = 5;

} // namespace

TSeriesPointer::TSeriesPointer(IChartElementOwner *AOwner)
    : TChartElement(AOwner), FBrush(std::make_unique<TBrush>()),
      FPen(std::make_unique<TChartPen>()) {
  FVisible = true;
  FBrush->SetOnChange(ChangeHandler());
  FPen->SetOnChange(ChangeHandler());
}

TSeriesPointer::~TSeriesPointer() = default;

void TSeriesPointer::SetBrush(const TBrush &AValue) {
  FBrush->Assign(AValue);
  ElementChanged(this);
}

void TSeriesPointer::SetPen(const TChartPen &AValue) {
  FPen->Assign(AValue);
  ElementChanged(this);
}

void TSeriesPointer::SetStyle(TSeriesPointerStyle AValue) { StoreAndReport(FStyle, AValue); }

void TSeriesPointer::SetHorizSize(int32_t AValue) { StoreAndReport(FHorizSize, AValue); }

void TSeriesPointer::SetVertSize(int32_t AValue) { StoreAndReport(FVertSize, AValue); }

void TSeriesPointer::SetOverrideColor(TOverrideColors AValue) {
  StoreAndReport(FOverrideColor, AValue);
}

void TSeriesPointer::Assign(const TChartElement &ASource) {
  if (const auto *source = dynamic_cast<const TSeriesPointer *>(&ASource)) {
    FBrush->Assign(*source->FBrush);
    FHorizSize = source->FHorizSize;
    FVertSize = source->FVertSize;
    FOverrideColor = source->FOverrideColor;
    FPen->Assign(*source->FPen);
    FStyle = source->FStyle;
  }
  TChartElement::Assign(ASource);
}

void TSeriesPointer::Draw(IChartDrawer &ADrawer, TPoint ACenter, TChartColor AColor) const {
  DrawSize(ADrawer, ACenter, {ADrawer.Scale(FHorizSize), ADrawer.Scale(FVertSize)}, AColor, 0);
}

void TSeriesPointer::DrawSize(IChartDrawer &ADrawer, TPoint ACenter, TPoint ASize,
                              TChartColor AColor, double AAngle) const {
  // Without a colour of its own the point is drawn in the brush's and pen's colours, even when
  // OverrideColor names them.
  const bool hasColor = AColor != ChartColorNone;
  ADrawer.SetBrush(*FBrush);
  if (FOverrideColor.Contains(ocBrush) && hasColor) ADrawer.SetBrushColor(AColor);
  // An invisible pen must not outline the symbol, whatever its style says.
  if (FPen->Visible()) {
    ADrawer.SetPen(FPen.get());
    if (FOverrideColor.Contains(ocPen) && hasColor) ADrawer.SetPenStyleColor(FPen->Style(), AColor);
  } else {
    ADrawer.SetPenStyleColor(psClear, ChartColorNone);
  }

  switch (FStyle) {
  case psNone:
    return;
  case psCircle:
    // For a centre of 10 and a half-size of 4 the bounds are 6 and 15; with exclusive far edges
    // that is nine pixels, four on either side of the centre. The angle plays no part here.
    ADrawer.Ellipse(ACenter.X - ASize.X, ACenter.Y - ASize.Y, ACenter.X + ASize.X + 1,
                    ACenter.Y + ASize.Y + 1);
    return;
  case psPoint:
    ADrawer.PutPixel(ACenter.X, ACenter.Y, FPen->Color());
    return;
  default:
    DrawShape(ADrawer, ACenter, ASize, AAngle);
  }
}

void TSeriesPointer::DrawShape(IChartDrawer &ADrawer, TPoint ACenter, TPoint ASize,
                               double AAngle) const {
  // The text must not be empty, since its first and last characters are read; DrawSize returns
  // early for the styles without one. "17931" ends where it began and can be filled, while "28 46"
  // starts at 2 and ends at 6, so it counts as open.
  const std::string_view shape = kShapes[FStyle];
  // An open shape (a cross, a bracket) has nothing to fill.
  const bool outlineOnly = FBrush->Style() == bsClear || shape.front() != shape.back();
  std::array<TPoint, kMaxStroke> stroke;
  int32_t count = 0;
  const auto drawStroke = [&] {
    const std::span<const TPoint> points(stroke.data(), static_cast<size_t>(count));
    if (outlineOnly)
      ADrawer.Polyline(points, 0, count);
    else
      ADrawer.Polygon(points, 0, count);
    // The buffer is reused, so the next stroke has to start from an empty count.
    count = 0;
  };
  for (const char c : shape) {
    if (c == ' ') {
      drawStroke();
      continue;
    }
    // Turns the digit into a column and row of -1, 0 or 1. For '7', d is 6, giving -1 and -1, the
    // top left since Y grows downwards; for '3', d is 2, giving 1 and 1, the bottom right.
    const int32_t d = c - '1'; // 0 .. 8, bottom row first
    const TPoint offset{(d % 3 - 1) * ASize.X, (1 - d / 3) * ASize.Y};
    stroke[static_cast<size_t>(count++)] = ACenter + RotatePixel(offset, AAngle);
  }
  // No blank follows the last stroke, so it is still waiting to be drawn when the loop ends.
  drawStroke();
}

} // namespace velloran
