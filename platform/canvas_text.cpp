// The canvas's text: measuring, and writing into boxes turned by the font's orientation.
#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cmath>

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
  FPenPos = {AX + extent.cx, AY};
}

void TCanvas::TextRect(const TRect &ARect, int32_t AX, int32_t AY, const std::string &AText,
                       const TTextStyle &AStyle) {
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
  QPainter *painter = TextPainter();
  if (painter == nullptr) return;
  const int32_t orientation = FFont->Orientation();
  // Vector output (SVG, PDF) keeps drawText, which writes the text as text.
  const bool kept = !FRelayoutText && PaintsOnRaster() &&
                    CanUseKeptLayout(AFlags, AText, orientation, AOpaque, ARightToLeft);
  // Drawn at the box's corner, the kept layout lands where it lands after a translation to it;
  // this spares the save and restore of the whole painter state for every label.
  if (kept && painter->transform().type() <= QTransform::TxTranslate) {
    painter->drawStaticText(QPointF(ABox.Left, ABox.Top), KeptLayout(AText, *painter));
    return;
  }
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

} // namespace velloran
