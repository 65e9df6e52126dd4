// chart/draw/drawer.h
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "chart/data/chart_types.h"
#include "chart/draw/color_conversion.h"
#include "chart/draw/text_out.h"
#include "platform/antialiasing_mode.h"
#include "platform/brush.h"
#include "platform/font.h"
#include "platform/geometry_types.h"
#include "platform/pen.h"

class QImage;

namespace velloran {

class TCanvas;
class TStrings;

// The canvas's own setting (amDontCare, amOn, amOff), handed to it as it stands.
using TChartAntialiasingMode = TAntialiasingMode;

using TChartColorToWideColorFunc = TWideColor (*)(TChartColor AColor);
using TGetFontOrientationFunc = int32_t (*)(const TFont &AFont);

// The primitives that multi-line, aligned and rotated text is built from (TChartTextOut).
class ISimpleTextOut {
public:
  virtual ~ISimpleTextOut() = default;

  // One line whose top-left corner before rotation is (AX, AY); the font's orientation rotates
  // it about that point.
  virtual void WriteTextLine(int32_t AX, int32_t AY, const std::string &AText) = 0;
  // Width (X) and height (Y) of one unrotated line in the current font.
  virtual TPoint TextLineExtent(const std::string &AText) = 0;
  // The current font's orientation (tenths of a degree, counter-clockwise) in radians.
  virtual double FontAngleRadians() = 0;
};

// The one interface everything in the chart draws through. Coordinates are pixels of the
// target, Y growing downwards. Create drawers with std::make_shared: what keeps a drawer beyond
// the call it was given to (a text builder, an axis's draw helper) shares it (SharedDrawer).
//
// Pens, brushes and fonts are the platform's TPen, TBrush and TFont; the chart's own pens,
// brushes and fonts derive from them. So every pen given to a drawer is of the canvas's own
// kind: SetPen, SetBrush and SetFont copy all platform settings of what they are given onto
// the target's own objects (and then apply XOR mode, the monochrome colour and scaling). There
// is no second, generic kind whose 16-bit colour would have to be converted.
//
// Images are Qt images of any format, read with their alpha.
class IChartDrawer : public std::enable_shared_from_this<IChartDrawer> {
public:
  virtual ~IChartDrawer() = default;

  virtual void AddFontRotation(int32_t ADelta) = 0;
  virtual void BeginClip(const TRect &AClipRect) = 0;
  virtual void BeginClip() = 0;
  virtual void EndClip() = 0;
  virtual void StartPaint(const TRect &ABoundingBox) = 0;
  virtual void FinishPaint() = 0;
  virtual void DrawDepthLine(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2,
                             int32_t ADepth) = 0;
  // The parallelogram AP1, AP1 + d, AP2 + d, AP2 with d = (ADepth, -ADepth), filled with the
  // brush and outlined with the pen.
  virtual void DrawDepthLine(TPoint AP1, TPoint AP2, int32_t ADepth) = 0;
  virtual void Ellipse(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) = 0;
  virtual void FillRect(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) = 0;
  virtual TChartColor GetBrushColor() = 0;
  virtual void SetColorConverter(TChartColorToWideColorFunc AFunc) = 0;
  virtual void Line(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) = 0;
  virtual void Line(TPoint AP1, TPoint AP2) = 0;
  virtual void LineTo(int32_t AX, int32_t AY) = 0;
  virtual void LineTo(TPoint AP) = 0;
  virtual void MoveTo(int32_t AX, int32_t AY) = 0;
  virtual void MoveTo(TPoint AP) = 0;
  // ANumPts points from AStartIndex, filled even-odd; a negative ANumPts means up to the end of
  // APoints. Nothing is drawn when that leaves no points; a slice that does not lie within
  // APoints raises ERangeError without drawing.
  virtual void Polygon(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) = 0;
  // ANumPts points from AStartIndex, including the last pixel; nothing for ANumPts <= 0. A slice
  // that does not lie within APoints raises ERangeError without drawing.
  virtual void Polyline(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) = 0;
  // A solid pen one pixel wide (white and inverting in XOR mode).
  virtual void UseThinPen(TChartColor AColor) = 0;
  // Pixels of AImage with alpha 0 are left out, the others are drawn opaque.
  virtual void PutImage(int32_t AX, int32_t AY, const QImage &AImage) = 0;
  // Not affected by the monochrome colour.
  virtual void PutPixel(int32_t AX, int32_t AY, TChartColor AColor) = 0;
  // Angles in sixteenths of a degree (5760 = full circle), counter-clockwise from 3 o'clock.
  virtual void PieSector(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2,
                         int32_t AStartAngle16Deg, int32_t AAngleLength16Deg) = 0;
  virtual void Rectangle(const TRect &ARect) = 0;
  virtual void Rectangle(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) = 0;
  virtual void ResetFontRotation() = 0;
  virtual int32_t Scale(int32_t ADistance) = 0;
  virtual void SetAntialiasingMode(TChartAntialiasingMode AValue) = 0;
  virtual void SetBrushColor(TChartColor AColor) = 0;
  virtual void SetBrush(const TBrush &ABrush) = 0;
  virtual void SetBrushStyleColor(TBrushStyle AStyle, TChartColor AColor) = 0;
  virtual void SetFont(const TFont &AFont) = 0;
  virtual void SetFontOrientationQuery(TGetFontOrientationFunc AFunc) = 0;
  // Replaces every colour given to a later pen, brush or font setting; ChartColorNone ends it.
  virtual void SetMonochromeColor(TChartColor AColor) = 0;
  // APen may be null in XOR mode (a solid pen of width 1 then); outside it, a null pen leaves
  // the pen as it is.
  virtual void SetPen(const TPen *APen) = 0;
  virtual void SetPenStyleColor(TPenStyle AStyle, TChartColor AColor) = 0;
  virtual bool GetRightToLeft() = 0;
  virtual void SetRightToLeft(bool AValue) = 0;
  // What is drawn from now on shows at opacity (255 - ATransparency) / 255 once the
  // transparency changes again; set it back to 0 when the translucent element is done.
  virtual void SetTransparency(TChartTransparency ATransparency) = 0;
  virtual void SetXorMode(bool AValue) = 0;
  // The unrotated size; lines split at CR LF are stacked 2 pixels apart.
  virtual TPoint TextExtent(const std::string &AText) = 0;
  virtual TPoint TextExtent(const TStrings &ALines) = 0;
  virtual TChartTextOut TextOut() = 0;
  // Whether an opaque line drawn again where it was drawn, with the same pen and nothing drawn
  // over it in between, leaves every pixel as it was: on a raster surface without antialiasing,
  // XOR or transparency it does, so such a repeat may be left out. Vector output keeps it.
  virtual bool RepeatedLineChangesNothing() { return false; }
};

// Lets code that holds only a drawer reach the canvas underneath, for the chart's canvas
// events; ask for it with dynamic_cast<IChartCanvasAccess *>(drawer).
class IChartCanvasAccess {
public:
  virtual ~IChartCanvasAccess() = default;

  virtual TCanvas &GetCanvas() = 0;
};

// ADrawer shared with whoever owns it; a drawer that no shared_ptr owns (one on the stack for a
// single job) is borrowed as it is.
inline std::shared_ptr<IChartDrawer> SharedDrawer(IChartDrawer &ADrawer) {
  std::shared_ptr<IChartDrawer> result = ADrawer.weak_from_this().lock();
  if (!result) result = std::shared_ptr<IChartDrawer>(std::shared_ptr<void>(), &ADrawer);
  return result;
}

} // namespace velloran
