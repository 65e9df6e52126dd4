// The canvas's text: measuring, and writing into boxes turned by the font's orientation.
#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <QStaticText>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/canvas_qt_state.h"
#include "platform/qt_mappings.h"

namespace velloran {

// Measured for the surface, as the painter will measure it.
QFontMetrics TCanvas::Metrics() const {
  return FDevice != nullptr ? QFontMetrics(QtFont(), FDevice) : QFontMetrics(QtFont());
}

// The advance is rounded up so that the box holds all of the text, which is laid out at
// fractional positions.
TSize TCanvas::MeasureText(const std::string &AText) const {
  const QFontMetricsF metrics =
      FDevice != nullptr ? QFontMetricsF(QtFont(), FDevice) : QFontMetricsF(QtFont());
  const qreal width = metrics.horizontalAdvance(QString::fromStdString(AText));
  return {static_cast<int32_t>(std::ceil(width - 1e-6)), Metrics().height()};
}

void TCanvas::TextOut(int32_t AX, int32_t AY, const std::string &AText) {
  const TSize extent = TextExtent(AText);
  DrawTextBox(TRect(AX, AY, AX + extent.cx, AY + extent.cy),
              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, AText,
              FBrush->Style() != bsClear, false);
  // The pen moves right by the unturned width, whatever the font's orientation, and it moves even
  // when there was no painter to draw with.
  FPenPos = {AX + extent.cx, AY};
}

void TCanvas::TextRect(const TRect &ARect, int32_t AX, int32_t AY, const std::string &AText,
                       const TTextStyle &AStyle) {
  // Keeps left and right as given: without it Qt would swap them once DrawTextBox sets a
  // right-to-left layout direction.
  int flags = Qt::AlignAbsolute;
  switch (AStyle.Alignment) {
  case taLeftJustify:
    flags |= Qt::AlignLeft;
    break;
  case taRightJustify:
    flags |= Qt::AlignRight;
    break;
  case taCenter:
    flags |= Qt::AlignHCenter;
    break;
  }
  switch (AStyle.Layout) {
  case tlTop:
    flags |= Qt::AlignTop;
    break;
  case tlCenter:
    flags |= Qt::AlignVCenter;
    break;
  case tlBottom:
    flags |= Qt::AlignBottom;
    break;
  }
  if (AStyle.SingleLine)
    flags |= Qt::TextSingleLine;
  else if (AStyle.Wordbreak)
    flags |= Qt::TextWordWrap;
  if (AStyle.ExpandTabs) flags |= Qt::TextExpandTabs;
  if (AStyle.ShowPrefix) flags |= Qt::TextShowMnemonic;
  if (!AStyle.Clipping) flags |= Qt::TextDontClip;

  TRect box = ARect;
  // AX and AY count only for left and top alignment. With ARect from 10 to 110 and AX 14 the box
  // becomes 96 wide, and both the ellipsis and the clipping go by that narrower box.
  if (AStyle.Alignment == taLeftJustify) box.Left = AX;
  if (AStyle.Layout == tlTop) box.Top = AY;

  std::string text = AText;
  if (AStyle.EndEllipsis)
    text = Metrics()
               .elidedText(QString::fromStdString(AText), Qt::ElideRight, box.Width())
               .toStdString();
  DrawTextBox(box, flags, text, AStyle.Opaque, AStyle.RightToLeft);
}

namespace {

// Text written from a point, as the drawer writes every line: left and top aligned, not
// clipped, on one line without tabs. Its kept layout draws the same pixels as drawing it anew.
bool CanUseKeptLayout(int AFlags, const std::string &AText, int32_t AOrientation, bool AOpaque,
                      bool ARightToLeft) {
  constexpr int kFromAPoint = Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
  if ((AFlags & ~Qt::TextSingleLine) != kFromAPoint) return false;
  if (AOrientation != 0 || AOpaque || ARightToLeft) return false;
  // UTF-8 writes the control characters as themselves and no other character with those bytes.
  return std::none_of(AText.begin(), AText.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

} // namespace

// Writes AText into ABox turned by the font's orientation about the box's top-left corner.
void TCanvas::DrawTextBox(const TRect &ABox, int AFlags, const std::string &AText, bool AOpaque,
                          bool ARightToLeft) {
  const TKeepSettled keep(*this); // accounted for below
  QPainter *painter = TextPainter();
  if (painter == nullptr) return;
  const int32_t orientation = FFont->Orientation();
  // Vector output (SVG, PDF) keeps drawText, which writes the text as text.
  const bool kept = !FRelayoutText && PaintsOnRaster() &&
                    CanUseKeptLayout(AFlags, AText, orientation, AOpaque, ARightToLeft);
  // Drawn at the box's corner, the kept layout lands where it lands after a translation to it;
  // this spares the save and restore of the whole painter state for every label.
  if (kept && painter->transform().type() <= QTransform::TxTranslate) {
    if (DrawSettlingText(*painter, ABox.Left, ABox.Top, AText)) return;
    painter->drawStaticText(QPointF(ABox.Left, ABox.Top), KeptLayout(AText, *painter));
    FQt->Settled.Forget();
    return;
  }
  FQt->Settled.Forget();
  const QString text = QString::fromStdString(AText);
  const QRect local(0, 0, std::max(ABox.Width(), 0), std::max(ABox.Height(), 0));

  painter->save();
  painter->translate(ABox.Left, ABox.Top);
  if (orientation != 0) painter->rotate(-orientation / 10.0);
  if (ARightToLeft) painter->setLayoutDirection(Qt::RightToLeft);
  if (AOpaque) {
    QRect background = painter->boundingRect(local, AFlags, text);
    if ((AFlags & Qt::TextDontClip) == 0) background &= local;
    painter->fillRect(background, ToQColor(FBrush->Color(), clWindow));
  }
  if (kept)
    painter->drawStaticText(QPointF(0, 0), KeptLayout(AText, *painter));
  else
    painter->drawText(local, AFlags, text);
  painter->restore();
}

namespace {

// The glyphs of a laid-out text and where their ink may go. Glyph bounds come from the outline;
// the rasterized glyph may reach a pixel further each way, and its subpixel placement another.
// No glyphs when a glyph could not be named exactly (its place is no 64th of a pixel, or it lies
// far off), or there are too many.
TKeptGlyphs LayOutGlyphs(const QString &AText, const QFont &AFont, QPaintDevice *ADevice) {
  constexpr int kInkBleed = 2;
  TKeptGlyphs result;
  QTextLayout layout(AText, AFont, ADevice);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  result.Runs = layout.glyphRuns();
  // A glyph's key names it by its index, which only means one glyph within one font.
  const QRawFont primary = QRawFont::fromFont(AFont);
  const bool drawsOnlyGlyphs = !AFont.underline() && !AFont.overline() && !AFont.strikeOut();
  for (const QGlyphRun &run : result.Runs) {
    if (!drawsOnlyGlyphs || !(run.rawFont() == primary)) {
      result.Count = 0;
      return result;
    }
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      const QRectF bounds = primary.boundingRect(indexes[i]);
      if (bounds.isEmpty()) continue; // a space
      const QRect ink = bounds.translated(positions[i])
                            .toAlignedRect()
                            .adjusted(-kInkBleed, -kInkBleed, kInkBleed, kInkBleed);
      const double x = positions[i].x() * 64;
      const double y = positions[i].y() * 64;
      constexpr int kFar = 1 << 14;
      if (x != std::round(x) || y != std::round(y) || std::abs(x) > kFar * 64 ||
          std::abs(y) > kFar * 64 || !QRect(-kFar, -kFar, 2 * kFar, 2 * kFar).contains(ink) ||
          result.Count == TKeptGlyphs::kMaxGlyphs) {
        result.Count = 0;
        return result;
      }
      result.Glyphs[result.Count++] = {indexes[i],
                                       static_cast<int32_t>(x),
                                       static_cast<int32_t>(y),
                                       static_cast<int16_t>(ink.left()),
                                       static_cast<int16_t>(ink.top()),
                                       static_cast<int16_t>(ink.right()),
                                       static_cast<int16_t>(ink.bottom())};
      result.Ink |= ink;
    }
  }
  return result;
}

} // namespace

bool TCanvas::DrawSettlingText(QPainter &APainter, int32_t AX, int32_t AY,
                               const std::string &AText) {
  const QImage *image = TQtState::RasterImage(APainter);
  if (image == nullptr || APainter.hasClipping()) return false;
  QPoint shift;
  if (!TQtState::WholePixelShift(APainter, shift)) return false;
  // Opaque black only darkens what it is blended over: see TSettledDrawings.
  if (APainter.pen().color().rgba() != 0xFF000000u || APainter.opacity() != 1.0 ||
      APainter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const TKeptGlyphs &kept =
      FQt->GlyphLayouts.Get(APainter.font(), FDevice, AText, [&](const std::string &AUncached) {
        return LayOutGlyphs(QString::fromStdString(AUncached), APainter.font(), APainter.device());
      });
  if (kept.Count == 0) return false;

  TSettledDrawings &settled = FQt->Settled;
  settled.UseFont(APainter.font());
  const QPoint origin = QPoint(AX, AY) + shift;
  const QRect ink = kept.Ink.translated(origin) & image->rect();
  if (ink.isEmpty()) return true; // wholly outside the image
  if (settled.AllSettled(kept.Settling(), origin)) return true;
  FQt->KeepPixels(*image, ink);
  for (const QGlyphRun &run : kept.Runs) APainter.drawGlyphRun(QPointF(AX, AY), run);
  if (!FQt->ReportChangedPixels(*image, ink, true)) settled.Settle(kept.Settling(), origin);
  return true;
}

} // namespace velloran
