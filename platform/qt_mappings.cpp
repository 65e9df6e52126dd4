/*
 * Translates the canvas's pens, brushes, fonts and drawing modes into Qt values. MakeQPen combines
 * the style, cap and join mappings with ToQColor, MakeQBrush picks a Qt pattern or builds a
 * texture, and MakeQFont adjusts the application's font. No state is kept between calls, so a pen,
 * brush or font that changes has to be converted again.
 */
#include "platform/qt_mappings.h"

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <algorithm>

#include "platform/exception.h"

namespace velloran {

namespace {

// The lowest bit is the leftmost pixel: a row of 0x5 colours columns 0 and 2. Clear bits become 0,
// fully transparent in this format, so the target shows through the gaps.
QImage PatternImage(const TBrushPattern &APattern, const QColor &AColor) {
  QImage image(32, 32, QImage::Format_ARGB32);
  const QRgb on = AColor.rgba();
  for (int y = 0; y < 32; ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < 32; ++x) line[x] = (APattern[static_cast<size_t>(y)] >> x) & 1u ? on : 0;
  }
  return image;
}

} // namespace

QColor ToQColor(TColor AColor, TColor ADefault) {
  // Replaced before ColorToRGB runs, so the default goes through the same conversion as any other
  // colour.
  if (AColor == clDefault) AColor = ADefault;
  const TColor rgb = ColorToRGB(AColor);
  return QColor(Red(rgb), Green(rgb), Blue(rgb));
}

QPainter::CompositionMode PenModeComposition(TPenMode AMode) {
  switch (AMode) {
  case pmBlack:
    return QPainter::RasterOp_ClearDestination;
  case pmWhite:
    return QPainter::RasterOp_SetDestination;
  case pmNop:
    return QPainter::CompositionMode_Destination;
  case pmNot:
    return QPainter::RasterOp_NotDestination;
  case pmCopy:
    // SourceOver respects alpha: the transparent pixels of a PatternImage brush leave the target
    // alone, where Source would overwrite it with transparency.
    return QPainter::CompositionMode_SourceOver;
  case pmNotCopy:
    return QPainter::RasterOp_NotSource;
  case pmMergePenNot:
    return QPainter::RasterOp_SourceOrNotDestination;
  case pmMaskPenNot:
    return QPainter::RasterOp_SourceAndNotDestination;
  case pmMergeNotPen:
    return QPainter::RasterOp_NotSourceOrDestination;
  case pmMaskNotPen:
    return QPainter::RasterOp_NotSourceAndDestination;
  case pmMerge:
    return QPainter::RasterOp_SourceOrDestination;
  case pmNotMerge:
    // Not (P or D) equals not P and not D: for P = 1100 and D = 1010 both give 0001. pmNotMask
    // turns its "and" into an "or" the same way.
    return QPainter::RasterOp_NotSourceAndNotDestination;
  case pmMask:
    return QPainter::RasterOp_SourceAndDestination;
  case pmNotMask:
    return QPainter::RasterOp_NotSourceOrNotDestination;
  case pmXor:
    return QPainter::RasterOp_SourceXorDestination;
  case pmNotXor:
    // Inverting one operand inverts the whole xor: with P = 1100 and D = 1010, 0011 xor 1010 is
    // 1001, the inverse of 0110.
    return QPainter::RasterOp_NotSourceXorDestination;
  }
  return QPainter::CompositionMode_SourceOver;
}

QPainter::CompositionMode CopyModeComposition(TCopyMode AMode) {
  switch (AMode) {
  case cmBlackness:
    return QPainter::RasterOp_ClearDestination;
  case cmNotSrcErase:
    return QPainter::RasterOp_NotSourceAndNotDestination;
  case cmNotSrcCopy:
    return QPainter::RasterOp_NotSource;
  case cmSrcErase:
    return QPainter::RasterOp_SourceAndNotDestination;
  case cmDstInvert:
    return QPainter::RasterOp_NotDestination;
  case cmSrcInvert:
    return QPainter::RasterOp_SourceXorDestination;
  case cmSrcAnd:
    return QPainter::RasterOp_SourceAndDestination;
  case cmMergePaint:
    return QPainter::RasterOp_NotSourceOrDestination;
  case cmSrcCopy:
    // Replaces the target's alpha as well, unlike pmCopy: a transparent source pixel leaves a
    // transparent target pixel.
    return QPainter::CompositionMode_Source;
  case cmSrcPaint:
    return QPainter::RasterOp_SourceOrDestination;
  case cmWhiteness:
    return QPainter::RasterOp_SetDestination;
  default:
    // Unlike the pen mappings, which fall back to a usual value, an unlisted mode fails here
    // instead of being drawn as a plain copy.
    throw Exception("Unsupported copy mode");
  }
}

Qt::PenStyle QtPenStyle(TPenStyle AStyle) {
  switch (AStyle) {
  case psDash:
    return Qt::DashLine;
  case psDot:
    return Qt::DotLine;
  case psDashDot:
    return Qt::DashDotLine;
  case psDashDotDot:
    return Qt::DashDotDotLine;
  case psPattern:
    // Only selects the style; the dash lengths come from MakeQPen.
    return Qt::CustomDashLine;
  case psClear:
    return Qt::NoPen;
  case psSolid:
  case psinsideFrame:
    return Qt::SolidLine;
  }
  return Qt::SolidLine;
}

Qt::PenCapStyle QtCapStyle(TPenEndCap ACap) {
  switch (ACap) {
  case pecSquare:
    return Qt::SquareCap;
  case pecFlat:
    return Qt::FlatCap;
  case pecRound:
    return Qt::RoundCap;
  }
  return Qt::RoundCap;
}

Qt::PenJoinStyle QtJoinStyle(TPenJoinStyle AJoin) {
  switch (AJoin) {
  case pjsBevel:
    return Qt::BevelJoin;
  case pjsMiter:
    return Qt::MiterJoin;
  case pjsRound:
    return Qt::RoundJoin;
  }
  return Qt::RoundJoin;
}

QPen MakeQPen(const TPen &APen) {
  QPen pen(ToQColor(APen.Color(), clWindowText));
  pen.setStyle(QtPenStyle(APen.Style()));
  // Widths of zero and below land here too. The join style is not carried over, so it has no
  // effect on such a pen.
  if (APen.Width() <= 1) {
    // The one-pixel pen: flat ends leave out the end pixel of every line.
    pen.setWidth(0);
    // Cosmetic keeps the line one pixel wide under any scaling of the painter.
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
  } else {
    pen.setWidth(APen.Width());
    pen.setCapStyle(QtCapStyle(APen.EndCap()));
    pen.setJoinStyle(QtJoinStyle(APen.JoinStyle()));
  }
  if (APen.Style() == psPattern) {
    // Qt counts dash lengths in pen widths and needs pairs of dash and gap.
    QList<qreal> dashes;
    // At least 1, so a pen of width 0 does not divide by zero.
    const qreal unit = std::max(1, APen.Width());
    // With width 4, lengths 8 and 4 become 2 and 1. A length of 0 counts as one pixel.
    for (uint32_t length : APen.Pattern()) dashes.append(std::max<qreal>(length, 1) / unit);
    // An odd list is repeated once, so dashes and gaps swap roles in the second half: 3, 1, 2
    // becomes 3, 1, 2, 3, 1, 2.
    if (dashes.size() % 2 != 0) dashes.append(dashes);
    if (dashes.isEmpty())
      pen.setStyle(Qt::SolidLine);
    else
      pen.setDashPattern(dashes);
  }
  return pen;
}

QBrush MakeQBrush(const TBrush &ABrush) {
  const QColor color = ToQColor(ABrush.Color(), clWindow);
  switch (ABrush.Style()) {
  case bsClear:
    return QBrush(Qt::NoBrush);
  case bsHorizontal:
    return QBrush(color, Qt::HorPattern);
  case bsVertical:
    return QBrush(color, Qt::VerPattern);
  case bsFDiagonal:
    return QBrush(color, Qt::FDiagPattern);
  case bsBDiagonal:
    return QBrush(color, Qt::BDiagPattern);
  case bsCross:
    return QBrush(color, Qt::CrossPattern);
  case bsDiagCross:
    return QBrush(color, Qt::DiagCrossPattern);
  case bsPattern:
    // The colour is already in the image's pixels, so the texture brush needs none of its own.
    return QBrush(PatternImage(ABrush.Pattern(), color));
  case bsSolid:
  case bsImage:
    return QBrush(color);
  }
  return QBrush(color);
}

QFont MakeQFont(const TFont &AFont) {
  QFont font = QGuiApplication::font();
  if (AFont.Name() != "default" && !AFont.Name().empty())
    font.setFamily(QString::fromStdString(AFont.Name()));
  // A size of zero or less keeps the application font's size.
  if (AFont.Size() > 0) font.setPointSize(AFont.Size());
  const TFontStyles style = AFont.Style();
  // Each style is set either way, so a bold application font turns regular when fsBold is absent.
  font.setBold(style.Contains(fsBold));
  font.setItalic(style.Contains(fsItalic));
  font.setUnderline(style.Contains(fsUnderline));
  font.setStrikeOut(style.Contains(fsStrikeOut));
  return font;
}

} // namespace velloran
