// platform/canvas_qt_state.h
#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QStaticText>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/per_font_cache.h"
#include "platform/settled_drawings.h"

namespace velloran {

// A text laid out into glyphs for drawing at a point, with the ink each glyph may reach. The
// glyphs lie in the entry itself: crowded labels are read once a paint each, in the order they
// were kept, which the processor then reads ahead.
struct TKeptGlyphs {
  static constexpr size_t kMaxGlyphs = 20;
  QList<QGlyphRun> Runs;
  QRect Ink;        // of all glyphs, from the text's top-left corner
  size_t Count = 0; // of Glyphs; 0: the text is not drawn as settling glyphs
  std::array<TSettledDrawings::TGlyph, kMaxGlyphs> Glyphs;

  std::span<const TSettledDrawings::TGlyph> Settling() const { return {Glyphs.data(), Count}; }
};

// What the canvas keeps on the Qt side between calls.
struct TCanvas::TQtState {
  QFont Font;                      // built from the TFont when it changes
  bool FontValid = false;          // Font matches the TFont
  std::vector<QPoint> Points;      // reused by polylines and polygons
  QPen TextPen{QColor(Qt::black)}; // made as QPainter::setPen(QColor) makes one
  TPerFontCache<std::string, TSize> Extents;
  TPerFontCache<std::string, QStaticText> Layouts;
  TPerFontCache<std::string, TKeptGlyphs> GlyphLayouts;
  TSettledDrawings Settled;
  std::vector<uint32_t> Before; // the pixels under a watched drawing

  // The image the painter draws into, when it is one of 32-bit pixels; nullptr otherwise.
  static const QImage *RasterImage(const QPainter &APainter);
  // The painter's device transform as a shift by whole pixels; false for any other transform.
  static bool WholePixelShift(const QPainter &APainter, QPoint &AShift);
  // Whether the line from AFrom to ATo that ACanvas draws now sets its pixels to its colour;
  // ALine then names it in device pixels.
  static bool SettlingLine(const TCanvas &ACanvas, TPoint AFrom, TPoint ATo,
                           TSettledDrawings::TLine &ALine);

  // Runs ADraw, whose pixels lie within ABounds (logical), and tells the settled glyphs which of
  // their pixels it changed.
  template <typename TDraw> void DrawWatched(TCanvas &ACanvas, const QRect &ABounds, TDraw ADraw);

  // Copies the pixels of ARect (within the image) into Before.
  void KeepPixels(const QImage &AImage, const QRect &ARect);
  // Tells the settled drawings which pixels of ARect differ from Before, row by row; false when
  // none do. ADarkens: the drawing was of opaque black, which only darkens; should a pixel have
  // grown lighter all the same, every proof is dropped.
  bool ReportChangedPixels(const QImage &AImage, const QRect &ARect, bool ADarkens = false);
};

template <typename TDraw>
void TCanvas::TQtState::DrawWatched(TCanvas &ACanvas, const QRect &ABounds, TDraw ADraw) {
  // Small areas are compared pixel by pixel; larger ones count as changed.
  constexpr int64_t kMaxCompared = 1 << 14;
  const QPainter *painter = ACanvas.FPainter;
  const QImage *image = painter != nullptr ? RasterImage(*painter) : nullptr;
  if (image == nullptr || painter->deviceTransform().type() > QTransform::TxTranslate) {
    ADraw();
    Settled.Forget();
    return;
  }
  const QRect device =
      painter->deviceTransform().mapRect(QRectF(ABounds)).toAlignedRect().adjusted(-1, -1, 1, 1);
  if (!Settled.Concerns(device)) {
    ADraw();
    return;
  }
  const QRect within = device & image->rect();
  if (int64_t{within.width()} * within.height() > kMaxCompared) {
    ADraw();
    Settled.Changed(device);
    return;
  }
  KeepPixels(*image, within);
  ADraw();
  ReportChangedPixels(*image, within);
}

} // namespace velloran
