// chart/draw/canvas_drawer.h
#pragma once

#include <memory>

#include "chart/draw/basic_drawer.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace velloran {

// The drawer over a platform canvas. Create it with std::make_shared.
//
// Transparency: while it is above 0, drawing goes to an off-screen 32-bit bitmap of the
// canvas's size, whose own pen, brush and font must be set after SetTransparency. The next
// change of the transparency lays what was drawn over the canvas at opacity
// (255 - transparency) / 255, and leaves the canvas alone when nothing was drawn.
//
// XOR mode inverts the target in white; it needs a raster target (a bitmap, or a widget
// during its paint).
class TCanvasDrawer : public TBasicDrawer, public IChartCanvasAccess {
public:
  // ACanvas is not owned and must outlive the drawer.
  explicit TCanvasDrawer(TCanvas &ACanvas);
  ~TCanvasDrawer() override;

  using TBasicDrawer::LineTo;
  using TBasicDrawer::MoveTo;

  // The canvas drawing goes to now: the off-screen bitmap's while the transparency is above 0.
  TCanvas &GetCanvas() override;

  double FontAngleRadians() override;
  TPoint TextLineExtent(const std::string &AText) override;
  void WriteTextLine(int32_t AX, int32_t AY, const std::string &AText) override;

  void AddFontRotation(int32_t ADelta) override;
  void BeginClip(const TRect &AClipRect) override;
  void BeginClip() override;
  void EndClip() override;
  void Ellipse(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override;
  void FillRect(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override;
  TChartColor GetBrushColor() override;
  void Line(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override;
  void Line(TPoint AP1, TPoint AP2) override;
  void LineTo(int32_t AX, int32_t AY) override;
  void MoveTo(int32_t AX, int32_t AY) override;
  void Polygon(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) override;
  void Polyline(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) override;
  void UseThinPen(TChartColor AColor) override;
  void PutImage(int32_t AX, int32_t AY, const QImage &AImage) override;
  void PutPixel(int32_t AX, int32_t AY, TChartColor AColor) override;
  void PieSector(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2, int32_t AStartAngle16Deg,
                 int32_t AAngleLength16Deg) override;
  void Rectangle(const TRect &ARect) override;
  void Rectangle(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override;
  void ResetFontRotation() override;
  void SetAntialiasingMode(TChartAntialiasingMode AValue) override;
  void SetBrushColor(TChartColor AColor) override;
  void SetBrush(const TBrush &ABrush) override;
  void SetBrushStyleColor(TBrushStyle AStyle, TChartColor AColor) override;
  void SetFont(const TFont &AFont) override;
  void SetPen(const TPen *APen) override;
  void SetPenStyleColor(TPenStyle AStyle, TChartColor AColor) override;
  void SetTransparency(TChartTransparency ATransparency) override;
  bool RepeatedLineChangesNothing() override;
  // Draws every repeated line again: the slower road, for comparisons.
  void SetDrawRepeatedLines(bool AValue) { FDrawRepeatedLines = AValue; }

private:
  void WriteTextLineXor(int32_t AX, int32_t AY, const std::string &AText);
  void SetLastPixel(TCanvas &ATarget, TPoint APoint);
  bool OffscreenHasDrawing();
  void ClearOffscreen();

  TCanvas *FCanvas;
  std::unique_ptr<TBitmap> FOffscreenBitmap;
  bool FDrawRepeatedLines = false;
};

} // namespace velloran
