// chart/draw/canvas_drawer.cpp
#include "chart/draw/canvas_drawer.h"

#include <QImage>
#include <cstring>
#include <numbers>

#include "chart/draw/geometry.h"
#include "platform/exception.h"
#include "platform/point_slice.h"

namespace velloran {

namespace {

// One line at (AX, AY), not clipped to the 1 x 1 rectangle it is written into.
void WriteTextOn(TCanvas &ACanvas, int32_t AX, int32_t AY, const std::string &AText,
                 bool ARightToLeft) {
  TTextStyle style = ACanvas.TextStyle();
  style.Clipping = false;
  style.Wordbreak = false;
  style.RightToLeft = ARightToLeft;
  ACanvas.TextRect(TRect(AX, AY, AX + 1, AY + 1), AX, AY, AText, style);
}

class TCopyModeScope {
public:
  TCopyModeScope(TCanvas &ACanvas, TCopyMode AMode) : FCanvas(ACanvas), FSaved(ACanvas.CopyMode()) {
    ACanvas.SetCopyMode(AMode);
  }
  ~TCopyModeScope() { FCanvas.SetCopyMode(FSaved); }
  TCopyModeScope(const TCopyModeScope &) = delete;
  TCopyModeScope &operator=(const TCopyModeScope &) = delete;

private:
  TCanvas &FCanvas;
  TCopyMode FSaved;
};

} // namespace

TCanvasDrawer::TCanvasDrawer(TCanvas &ACanvas)
    : FCanvas(&ACanvas), FOffscreenBitmap(std::make_unique<TBitmap>()) {}

TCanvasDrawer::~TCanvasDrawer() = default;

TCanvas &TCanvasDrawer::GetCanvas() {
  return FTransparency > 0 ? *FOffscreenBitmap->Canvas() : *FCanvas;
}

// Text

double TCanvasDrawer::FontAngleRadians() {
  const long double tenths = GetCanvas().Font()->Orientation();
  return static_cast<double>(tenths / 10 * std::numbers::pi_v<long double> / 180);
}

TPoint TCanvasDrawer::TextLineExtent(const std::string &AText) {
  const TSize size = GetCanvas().TextExtent(AText);
  return {size.cx, size.cy};
}

void TCanvasDrawer::WriteTextLine(int32_t AX, int32_t AY, const std::string &AText) {
  if (FXorMode) {
    WriteTextLineXor(AX, AY, AText);
    return;
  }
  WriteTextOn(GetCanvas(), AX, AY, AText, FRightToLeft);
}

// The text goes white on black onto a bitmap just large enough for it at its angle, placed so
// that the rotated text lands where the normal path puts it; the bitmap is then XORed onto the
// target. The black is painted opaque first: smoothed glyph edges then come out grey, as XOR
// needs them (on transparent pixels they would stay white with a partial alpha).
void TCanvasDrawer::WriteTextLineXor(int32_t AX, int32_t AY, const std::string &AText) {
  TCanvas &target = GetCanvas();
  const TSize extent = target.TextExtent(AText);
  const double angle = FontAngleRadians();
  const TPoint box = RotatedBoxSize({extent.cx, extent.cy}, angle);
  if (box.X <= 0 || box.Y <= 0) return;
  const TPoint centre = RotatePixel({extent.cx / 2, extent.cy / 2}, -angle);
  const TPoint origin{box.X / 2 - centre.X, box.Y / 2 - centre.Y};

  TBitmap bitmap;
  bitmap.SetSize(box.X, box.Y);
  TCanvas &canvas = *bitmap.Canvas();
  canvas.Brush()->SetColor(clBlack);
  canvas.FillRect(0, 0, box.X, box.Y);
  canvas.Brush()->SetStyle(bsClear);
  canvas.SetFont(*target.Font());
  canvas.Font()->SetColor(clWhite);
  WriteTextOn(canvas, origin.X, origin.Y, AText, FRightToLeft);

  const TCopyModeScope xorCopy(target, cmSrcInvert);
  const TPoint at{AX - origin.X, AY - origin.Y};
  target.CopyRect(TRect(at.X, at.Y, at.X + box.X, at.Y + box.Y), canvas, TRect(0, 0, box.X, box.Y));
}

void TCanvasDrawer::AddFontRotation(int32_t ADelta) {
  TFont &font = *GetCanvas().Font();
  font.SetOrientation(font.Orientation() + ADelta);
}

void TCanvasDrawer::ResetFontRotation() { GetCanvas().Font()->SetOrientation(0); }

// Clipping holds on both canvases, whichever is the target.

void TCanvasDrawer::BeginClip(const TRect &AClipRect) {
  FCanvas->SetClipRect(AClipRect);
  FOffscreenBitmap->Canvas()->SetClipRect(AClipRect);
  BeginClip();
}

void TCanvasDrawer::BeginClip() {
  FCanvas->SetClipping(true);
  FOffscreenBitmap->Canvas()->SetClipping(true);
}

void TCanvasDrawer::EndClip() {
  FCanvas->SetClipping(false);
  FOffscreenBitmap->Canvas()->SetClipping(false);
}

// Shapes

void TCanvasDrawer::Ellipse(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
  GetCanvas().Ellipse(AX1, AY1, AX2, AY2);
}

void TCanvasDrawer::FillRect(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
  GetCanvas().FillRect(AX1, AY1, AX2, AY2);
}

void TCanvasDrawer::Line(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
  GetCanvas().Line(AX1, AY1, AX2, AY2);
}

void TCanvasDrawer::Line(TPoint AP1, TPoint AP2) { GetCanvas().Line(AP1, AP2); }

void TCanvasDrawer::LineTo(int32_t AX, int32_t AY) { GetCanvas().LineTo(AX, AY); }

void TCanvasDrawer::MoveTo(int32_t AX, int32_t AY) { GetCanvas().MoveTo(AX, AY); }

void TCanvasDrawer::Polygon(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) {
  const int64_t count = SliceLength(APoints, AStartIndex, ANumPts);
  if (count <= 0) return;
  const auto slice = PointSlice(APoints, AStartIndex, count);
  GetCanvas().Polygon(slice.data(), static_cast<int32_t>(slice.size()));
}

void TCanvasDrawer::Polyline(std::span<const TPoint> APoints, int32_t AStartIndex,
                             int32_t ANumPts) {
  if (ANumPts <= 0) return;
  const TPoint *points = PointSlice(APoints, AStartIndex, ANumPts).data();
  TCanvas &target = GetCanvas();
  if (target.Pen()->Mode() == pmCopy) return target.PolylineWithLastPixel(points, ANumPts);
  target.Polyline(points, ANumPts);
  SetLastPixel(target, points[ANumPts - 1]);
}

// The canvas leaves out a polyline's final pixel. It is set in the pen colour; a raster pen
// mode (XOR) draws it through the pen instead, so that drawing twice still restores the
// target, and a clear pen, having drawn nothing, adds nothing either.
void TCanvasDrawer::SetLastPixel(TCanvas &ATarget, TPoint APoint) {
  const TPen &pen = *ATarget.Pen();
  if (pen.Style() == psClear) return;
  if (pen.Mode() == pmCopy) {
    ATarget.SetPixels(APoint.X, APoint.Y, pen.Color());
    return;
  }
  if (pen.Width() > 1) return; // a wide pen covers its end point already
  const TPoint penPos = ATarget.PenPos();
  ATarget.Line(APoint.X, APoint.Y, APoint.X + 1, APoint.Y);
  ATarget.SetPenPos(penPos);
}

void TCanvasDrawer::PieSector(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2,
                              int32_t AStartAngle16Deg, int32_t AAngleLength16Deg) {
  GetCanvas().RadialPie(AX1, AY1, AX2, AY2, AStartAngle16Deg, AAngleLength16Deg);
}

void TCanvasDrawer::Rectangle(const TRect &ARect) { GetCanvas().Rectangle(ARect); }

void TCanvasDrawer::Rectangle(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
  GetCanvas().Rectangle(AX1, AY1, AX2, AY2);
}

void TCanvasDrawer::PutPixel(int32_t AX, int32_t AY, TChartColor AColor) {
  GetCanvas().SetPixels(AX, AY, AColor);
}

// Pixels with alpha 0 are left out and all others drawn opaque. Blending by per-pixel alpha
// does this without a transparent colour, so that opaque black pixels of the image show too.
void TCanvasDrawer::PutImage(int32_t AX, int32_t AY, const QImage &AImage) {
  TBitmap bitmap;
  bitmap.LoadFromImage(AImage);
  bitmap.BeginUpdate();
  uint32_t *pixel = bitmap.Data();
  for (size_t i = 0, n = bitmap.DataSize() / sizeof(uint32_t); i < n; ++i)
    pixel[i] = (pixel[i] >> 24) == 0 ? 0 : pixel[i] | 0xFF000000u;
  bitmap.EndUpdate();
  const TRect source(0, 0, bitmap.Width(), bitmap.Height());
  GetCanvas().AlphaBlend(TRect(AX, AY, AX + source.Right, AY + source.Bottom), bitmap, source);
}

// Pens, brushes and fonts

void TCanvasDrawer::UseThinPen(TChartColor AColor) {
  TPen &pen = *GetCanvas().Pen();
  pen.SetColor(FXorMode ? clWhite : ColorOrMono(AColor));
  pen.SetStyle(psSolid);
  pen.SetMode(FXorMode ? pmXor : pmCopy);
  pen.SetWidth(FScalingFlags.Contains(ScalePens) ? Scale(1) : 1);
}

void TCanvasDrawer::SetPen(const TPen *APen) {
  TCanvas &target = GetCanvas();
  TPen &pen = *target.Pen();
  if (FXorMode) {
    target.Brush()->SetStyle(bsClear);
    pen.SetStyle(APen ? APen->Style() : psSolid);
    pen.SetMode(pmXor);
    pen.SetColor(clWhite);
    pen.SetWidth(APen ? APen->Width() : 1);
  } else {
    if (!APen) return;
    pen.Assign(*APen);
    if (FMonochromeColor != ChartColorNone) pen.SetColor(FMonochromeColor);
  }
  if (FScalingFlags.Contains(ScalePens)) pen.SetWidth(Scale(pen.Width()));
}

void TCanvasDrawer::SetPenStyleColor(TPenStyle AStyle, TChartColor AColor) {
  TPen &pen = *GetCanvas().Pen();
  pen.SetStyle(AStyle);
  if (!FXorMode) pen.SetColor(ColorOrMono(AColor));
}

TChartColor TCanvasDrawer::GetBrushColor() { return GetCanvas().Brush()->Color(); }

void TCanvasDrawer::SetBrushColor(TChartColor AColor) {
  GetCanvas().Brush()->SetColor(ColorOrMono(AColor));
}

void TCanvasDrawer::SetBrush(const TBrush &ABrush) {
  TBrush &brush = *GetCanvas().Brush();
  brush.Assign(ABrush);
  if (FXorMode)
    brush.SetStyle(bsClear);
  else if (FMonochromeColor != ChartColorNone)
    brush.SetColor(FMonochromeColor);
}

void TCanvasDrawer::SetBrushStyleColor(TBrushStyle AStyle, TChartColor AColor) {
  TBrush &brush = *GetCanvas().Brush();
  brush.SetColor(ColorOrMono(AColor));
  brush.SetStyle(AStyle);
}

void TCanvasDrawer::SetFont(const TFont &AFont) {
  TFont &font = *GetCanvas().Font();
  font.Assign(AFont);
  if (FMonochromeColor != ChartColorNone) font.SetColor(FMonochromeColor);
  // Size 0 is the platform's default size, taken as 10 points.
  if (FScalingFlags.Contains(ScaleFonts)) font.SetSize(Scale(font.Size() == 0 ? 10 : font.Size()));
}

void TCanvasDrawer::SetAntialiasingMode(TChartAntialiasingMode AValue) {
  GetCanvas().SetAntialiasingMode(AValue);
}

// Transparency

void TCanvasDrawer::SetTransparency(TChartTransparency ATransparency) {
  if (ATransparency == FTransparency) return;
  if (FTransparency > 0 && OffscreenHasDrawing()) {
    const TRect all(0, 0, FCanvas->Width(), FCanvas->Height());
    FCanvas->AlphaBlend(all, *FOffscreenBitmap, all, static_cast<uint8_t>(255 - FTransparency));
  }
  FTransparency = ATransparency;
  if (FTransparency > 0) ClearOffscreen();
}

// Drawing gives the pixels it touches a non-zero alpha; the rest of a cleared bitmap stays 0.
bool TCanvasDrawer::OffscreenHasDrawing() {
  TBitmap &bitmap = *FOffscreenBitmap;
  bitmap.BeginUpdate();
  const uint32_t *pixel = bitmap.Data();
  uint32_t any = 0;
  for (size_t i = 0, n = bitmap.DataSize() / sizeof(uint32_t); i < n; ++i) any |= pixel[i];
  bitmap.EndUpdate();
  return (any >> 24) != 0;
}

void TCanvasDrawer::ClearOffscreen() {
  TBitmap &bitmap = *FOffscreenBitmap;
  const int32_t width = FCanvas->Width();
  const int32_t height = FCanvas->Height();
  if (bitmap.Width() != width || bitmap.Height() != height) {
    bitmap.SetSize(width, height); // a new size starts all zero
    return;
  }
  bitmap.BeginUpdate();
  if (bitmap.DataSize() > 0) std::memset(bitmap.Data(), 0, bitmap.DataSize());
  bitmap.EndUpdate();
}

bool TCanvasDrawer::RepeatedLineChangesNothing() {
  if (FDrawRepeatedLines || XorMode() || Transparency() != 0) return false;
  const TCanvas &canvas = GetCanvas();
  return canvas.AntialiasingMode() != amOn && canvas.PaintsOnRaster();
}

} // namespace velloran
