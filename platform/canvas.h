// platform/canvas.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/antialiasing_mode.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/geometry_types.h"
#include "platform/object.h"
#include "platform/pen.h"
#include "platform/text_style.h"

class QFont;
class QFontMetrics;
class QStaticText;
class QString;
class QImage;
class QPaintDevice;
class QPainter;

namespace velloran {

class TBitmap;

// The raster operation of CopyRect, as a block-transfer code: S is the source, D the target.
using TCopyMode = int32_t;
constexpr TCopyMode cmBlackness = 0x00000042;   // 0
constexpr TCopyMode cmNotSrcErase = 0x001100A6; // not (S or D)
constexpr TCopyMode cmNotSrcCopy = 0x00330008;  // not S
constexpr TCopyMode cmSrcErase = 0x00440328;    // S and not D
constexpr TCopyMode cmDstInvert = 0x00550009;   // not D
constexpr TCopyMode cmSrcInvert = 0x00660046;   // S xor D
constexpr TCopyMode cmSrcAnd = 0x008800C6;      // S and D
constexpr TCopyMode cmMergePaint = 0x00BB0226;  // not S or D
constexpr TCopyMode cmSrcCopy = 0x00CC0020;     // S
constexpr TCopyMode cmSrcPaint = 0x00EE0086;    // S or D
constexpr TCopyMode cmWhiteness = 0x00FF0062;   // 1

// A 2-D drawing surface: a widget during its paint, or a bitmap (TBitmap::Canvas).
//
// Pixels: with anti-aliasing off (amDontCare and amOff) and a pen of width 0 or 1, shapes cover
// the pixels that the classic desktop canvas covers. Rectangle, FillRect and Ellipse cover
// x1 .. x2 - 1 and y1 .. y2 - 1 (the right and bottom edges are outside; corners may come in
// any order), whatever the pen, and the brush fills what the outline encloses. A line covers
// its start pixel and leaves out its end pixel, so a polyline leaves out its last one.
// Polygons are outlined through their vertices and fill even-odd unless asked to wind.
//
// Pen, brush and font are the canvas's own objects; their settings reach the painter lazily,
// at the next drawing call. Coordinates are pixels of the surface, Y growing downwards.
//
// Drawing on a widget's canvas outside its paint raises Exception("Canvas does not allow
// drawing"); measuring text works at any time.
class TCanvas : public TObject {
public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas &) = delete;
  TCanvas &operator=(const TCanvas &) = delete;

  TPen *Pen() const { return FPen.get(); }
  TBrush *Brush() const { return FBrush.get(); }
  TFont *Font() const { return FFont.get(); }
  void SetPen(const TPen &AValue) { FPen->Assign(AValue); }
  void SetBrush(const TBrush &AValue) { FBrush->Assign(AValue); }
  void SetFont(const TFont &AValue) { FFont->Assign(AValue); }

  TPoint PenPos() const { return FPenPos; }
  void SetPenPos(TPoint AValue) { FPenPos = AValue; }

  void MoveTo(int32_t AX, int32_t AY);
  // From the pen position to (AX, AY), which becomes the pen position.
  void LineTo(int32_t AX, int32_t AY);
  void Line(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2);
  void Line(TPoint AP1, TPoint AP2) { Line(AP1.X, AP1.Y, AP2.X, AP2.Y); }

  // ACount points from APoints; fewer than two draw nothing. The pen position stays.
  void Polyline(const TPoint *APoints, int32_t ACount);
  // The same pixels as Polyline followed by SetPixels of the last point in the pen colour (one
  // point: that pixel alone), for a pen in pmCopy mode; a clear pen draws nothing. Cheaper than
  // Polyline where a thin line runs backwards at an end.
  void PolylineWithLastPixel(const TPoint *APoints, int32_t ACount);
  void Polygon(const TPoint *APoints, int32_t ACount, bool AWinding = false);
  // The slice of ANumPts points from AStartIndex (a negative ANumPts: up to the end); a slice
  // that does not lie within the array raises ERangeError and draws nothing.
  void Polyline(const TPointArray &APoints, int32_t AStartIndex = 0, int32_t ANumPts = -1);
  void Polygon(const TPointArray &APoints, bool AWinding = false, int32_t AStartIndex = 0,
               int32_t ANumPts = -1);

  void Rectangle(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2);
  void Rectangle(const TRect &ARect) {
    Rectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  }
  // The brush only, no outline.
  void FillRect(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2);
  void FillRect(const TRect &ARect) { FillRect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom); }
  // Inscribed in the rectangle.
  void Ellipse(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2);
  void Ellipse(const TRect &ARect) { Ellipse(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom); }
  // A slice of the ellipse inscribed in the rectangle. Angles in 1/16 degree (5760 = full
  // circle), counter-clockwise from the 3 o'clock direction; a negative length runs clockwise.
  void RadialPie(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2, int32_t AStartAngle16Deg,
                 int32_t AAngleLength16Deg);

  // The colour of a pixel of a bitmap's canvas; clNone outside the bitmap or on a widget.
  TColor Pixels(int32_t AX, int32_t AY) const;
  // Sets one pixel to an opaque colour, whatever the pen mode (the clip rectangle applies).
  void SetPixels(int32_t AX, int32_t AY, TColor AColor);

  // The size of the unrotated text in the current font: advance width x line height. Each text
  // is measured once for a font on this surface and its extent kept, and so is the layout of
  // plain unturned text written at a point.
  TSize TextExtent(const std::string &AText) const;
  // Measures and lays out every text again instead of keeping them: the slower road, for
  // comparisons.
  void SetRelayoutText(bool AValue) { FRelayoutText = AValue; }
  int32_t TextWidth(const std::string &AText) const { return TextExtent(AText).cx; }
  int32_t TextHeight(const std::string &AText) const { return TextExtent(AText).cy; }
  // One line with its top-left corner (before rotation by the font's orientation) at (AX, AY),
  // on the brush colour unless the brush is clear; the pen position moves to its right end.
  void TextOut(int32_t AX, int32_t AY, const std::string &AText);
  // Writes AText inside ARect as AStyle says. A left-justified text starts at AX, a top-laid
  // one at AY; the others are placed within ARect. Rotation turns about that start point.
  void TextRect(const TRect &ARect, int32_t AX, int32_t AY, const std::string &AText,
                const TTextStyle &AStyle);
  void TextRect(const TRect &ARect, int32_t AX, int32_t AY, const std::string &AText) {
    TextRect(ARect, AX, AY, AText, FTextStyle);
  }
  const TTextStyle &TextStyle() const { return FTextStyle; }
  void SetTextStyle(const TTextStyle &AValue) { FTextStyle = AValue; }

  // Setting the rectangle does not switch clipping on. Before any rectangle is set, ClipRect is
  // the whole surface.
  TRect ClipRect() const;
  void SetClipRect(const TRect &AValue);
  bool Clipping() const { return FClipping; }
  void SetClipping(bool AValue);

  TAntialiasingMode AntialiasingMode() const { return FAntialiasingMode; }
  void SetAntialiasingMode(TAntialiasingMode AValue);

  // The size of the surface; 0 x 0 without one.
  int32_t Width() const;
  int32_t Height() const;

  // The bitmap's pixels at (AX, AY); pixels of its transparent colour are left out when it is
  // Transparent, and per-pixel alpha is honoured otherwise.
  void Draw(int32_t AX, int32_t AY, const TBitmap &ABitmap);
  void StretchDraw(const TRect &ADest, const TBitmap &ABitmap);
  // Block transfer from a bitmap's canvas with the raster operation CopyMode, stretching
  // ASourceRect onto ADest. Needs a raster target (a bitmap, or a widget during its paint).
  void CopyRect(const TRect &ADest, const TCanvas &ASource, const TRect &ASourceRect);
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode AValue) { FCopyMode = AValue; }
  // Stretches ASourceRect of a 32-bit bitmap onto ADest, blending each source pixel by its
  // alpha multiplied by AConstantAlpha / 255. Pixels of alpha 0 leave the target unchanged.
  void AlphaBlend(const TRect &ADest, const TBitmap &ASource, const TRect &ASourceRect,
                  uint8_t AConstantAlpha = 255);

  // The Qt side. A widget hands in its painter for the time of a paint; a bitmap's canvas opens
  // its own painter when it first draws. Painter() applies pen and brush first; it is nullptr
  // when the canvas cannot draw now (no paint running, or an empty bitmap).
  void BeginPainting(QPainter *APainter);
  void EndPainting();
  bool Painting() const { return FPainter != nullptr; }
  QPainter *Painter();
  // Whether drawing goes to Qt's raster engine (an image or a widget) rather than to vector
  // output (SVG, PDF); false when the canvas cannot draw now.
  bool PaintsOnRaster() const;
  // The surface the canvas belongs to (its size is the canvas's size, also outside a paint).
  QPaintDevice *Device() const { return FDevice; }
  void SetDevice(QPaintDevice *ADevice) { FDevice = ADevice; }

private:
  friend class TBitmap;

  // For TBitmap: the image the canvas draws on, and the release of its painter before the
  // image's memory is touched directly or reallocated.
  void SetImage(QImage *AImage);
  QImage *Image() const { return FImage; }
  void ReleasePainter();

  struct TQtState;
  // While alive, the painter's drawing is accounted for by the caller (settled glyphs).
  class TKeepSettled {
  public:
    explicit TKeepSettled(TCanvas &ACanvas) : FCanvas(ACanvas), FWas(ACanvas.FKeepSettled) {
      ACanvas.FKeepSettled = true;
    }
    ~TKeepSettled() { FCanvas.FKeepSettled = FWas; }
    TKeepSettled(const TKeepSettled &) = delete;
    TKeepSettled &operator=(const TKeepSettled &) = delete;

  private:
    TCanvas &FCanvas;
    bool FWas;
  };

  const QFont &QtFont() const;
  QFontMetrics Metrics() const;
  TSize MeasureText(const std::string &AText) const; // TextExtent without the cache
  // AText laid out once in the painter's font, for text that needs no box to be placed in.
  const QStaticText &KeptLayout(const std::string &AText, const QPainter &APainter);
  // Draws AText with its top-left corner at (AX, AY) as its kept layout would, leaving out a
  // drawing known to change no pixel; false when that cannot be known here (then nothing is
  // drawn).
  bool DrawSettlingText(QPainter &APainter, int32_t AX, int32_t AY, const std::string &AText);

  // The painter, opened on the bitmap's image if needed; nullptr for an empty bitmap. Raises
  // when the canvas has no surface to draw on now.
  QPainter *RequirePainter();
  QPainter *ShapePainter(); // pen, brush and the pen mode applied
  QPainter *TextPainter();  // font and its colour applied
  void StartPainter(QPainter &APainter);
  void ApplyClip(QPainter &APainter) const;
  void ApplyAntialiasing(QPainter &APainter) const;
  void DrawPoints(const TPoint *APoints, int32_t ACount, bool APolygon, bool AWinding);
  void DrawTextBox(const TRect &ABox, int AFlags, const std::string &AText, bool AOpaque,
                   bool ARightToLeft);
  void PenChanged(TObject *ASender);
  void BrushChanged(TObject *ASender);
  void FontChanged(TObject *ASender);

  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TFont> FFont;
  TPoint FPenPos;
  TTextStyle FTextStyle;
  TRect FClipRect;
  bool FClipRectSet = false;
  bool FClipping = false;
  TAntialiasingMode FAntialiasingMode = amDontCare;
  TCopyMode FCopyMode = cmSrcCopy;

  QPaintDevice *FDevice = nullptr;
  QImage *FImage = nullptr;
  QPainter *FPainter = nullptr;
  std::unique_ptr<QPainter> FOwnPainter;
  std::unique_ptr<TQtState> FQt;
  bool FPenDirty = true;
  bool FBrushDirty = true;
  bool FFontDirty = true;
  bool FRelayoutText = false;
  bool FKeepSettled = false;
};

} // namespace velloran
