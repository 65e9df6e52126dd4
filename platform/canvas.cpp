#include "platform/canvas.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas_qt_state.h"
#include "platform/exception.h"
#include "platform/point_slice.h"
#include "platform/qt_mappings.h"

namespace velloran {

namespace {

// Two corners in any order as a rectangle of whole pixels: Left/Top inclusive, Right/Bottom
// exclusive.
TRect Normalized(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
  return TRect(std::min(AX1, AX2), std::min(AY1, AY2), std::max(AX1, AX2), std::max(AY1, AY2));
}

// The cell rectangle as Qt's outline takes it: a one-pixel outline of QRect(x, y, w - 1, h - 1)
// covers x .. x + w - 1.
QRect OutlineRect(const TRect &ARect) {
  return QRect(ARect.Left, ARect.Top, ARect.Width() - 1, ARect.Height() - 1);
}

QRect CellRect(const TRect &ARect) {
  return QRect(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
}

// The whole image as it is drawn by Draw: without the transparent colour when the bitmap is
// transparent, opaque everywhere otherwise (a plain copy of pixels ignores their alpha).
QImage DrawableImage(const TBitmap &ABitmap) {
  const QImage &source = ABitmap.Image();
  QImage result(source.size(), QImage::Format_ARGB32);
  const bool transparent = ABitmap.Transparent();
  const TColor key = ColorToRGB(ABitmap.TransparentColor());
  const QRgb keyRgb = qRgb(Red(key), Green(key), Blue(key)) & 0xFFFFFFu;
  for (int y = 0; y < source.height(); ++y) {
    const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
    auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      const QRgb rgb = in[x] & 0xFFFFFFu;
      out[x] = transparent && rgb == keyRgb ? 0u : rgb | 0xFF000000u;
    }
  }
  return result;
}

} // namespace

TCanvas::TCanvas()
    : FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()),
      FFont(std::make_unique<TFont>()), FQt(std::make_unique<TQtState>()) {
  FPen->SetOnChange(TNotifyEvent(this, &TCanvas::PenChanged));
  FBrush->SetOnChange(TNotifyEvent(this, &TCanvas::BrushChanged));
  FFont->SetOnChange(TNotifyEvent(this, &TCanvas::FontChanged));
}

TCanvas::~TCanvas() { ReleasePainter(); }

void TCanvas::PenChanged(TObject *) { FPenDirty = true; }
void TCanvas::BrushChanged(TObject *) { FBrushDirty = true; }
void TCanvas::FontChanged(TObject *) {
  FFontDirty = true;
  FQt->FontValid = false;
}

// --- painter lifetime ---

void TCanvas::BeginPainting(QPainter *APainter) {
  ReleasePainter();
  FQt->Settled.Forget();
  FPainter = APainter;
  if (FDevice == nullptr) FDevice = APainter->device();
  StartPainter(*APainter);
}

void TCanvas::EndPainting() {
  if (FOwnPainter == nullptr) FPainter = nullptr;
}

void TCanvas::SetImage(QImage *AImage) {
  ReleasePainter();
  FImage = AImage;
  FDevice = AImage;
}

void TCanvas::ReleasePainter() {
  FQt->Settled.Forget();
  if (FOwnPainter == nullptr) return;
  FOwnPainter->end();
  FOwnPainter.reset();
  FPainter = nullptr;
}

void TCanvas::StartPainter(QPainter &APainter) {
  FPenDirty = FBrushDirty = FFontDirty = true;
  APainter.setBrushOrigin(0, 0);
  ApplyClip(APainter);
  ApplyAntialiasing(APainter);
}

bool TCanvas::PaintsOnRaster() const {
  if (FPainter == nullptr) return FImage != nullptr && !FImage->isNull();
  const QPaintEngine *engine = FPainter->paintEngine();
  return engine != nullptr && engine->type() == QPaintEngine::Raster;
}

QPainter *TCanvas::RequirePainter() {
  // What is drawn now may change any pixel, unless the caller accounts for its own pixels.
  if (!FKeepSettled) FQt->Settled.Forget();
  if (FPainter != nullptr) return FPainter;
  if (FImage == nullptr) throw Exception("Canvas does not allow drawing");
  if (FImage->isNull()) return nullptr;
  FOwnPainter = std::make_unique<QPainter>(FImage);
  FPainter = FOwnPainter.get();
  StartPainter(*FPainter);
  return FPainter;
}

QPainter *TCanvas::Painter() {
  try {
    return ShapePainter();
  } catch (const Exception &) {
    return nullptr;
  }
}

QPainter *TCanvas::ShapePainter() {
  QPainter *painter = RequirePainter();
  if (painter == nullptr) return nullptr;
  if (FPenDirty) {
    painter->setPen(MakeQPen(*FPen));
    FPenDirty = false;
  }
  if (FBrushDirty) {
    painter->setBrush(MakeQBrush(*FBrush));
    FBrushDirty = false;
  }
  painter->setCompositionMode(PenModeComposition(FPen->Mode()));
  return painter;
}

QPainter *TCanvas::TextPainter() {
  QPainter *painter = RequirePainter();
  if (painter == nullptr) return nullptr;
  if (FFontDirty) {
    painter->setFont(QtFont());
    FFontDirty = false;
  }
  // Text has the font's colour and ignores the pen mode. The pen is kept: most labels find it on
  // the painter already, which the painter tells at once from the kept pen's own data.
  const QColor color = ToQColor(FFont->Color(), clWindowText);
  if (FQt->TextPen.color() != color) FQt->TextPen = QPen(color);
  painter->setPen(FQt->TextPen);
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  FPenDirty = true;
  return painter;
}

void TCanvas::ApplyClip(QPainter &APainter) const {
  if (FClipping && FClipRectSet)
    APainter.setClipRect(CellRect(FClipRect));
  else
    APainter.setClipping(false);
}

void TCanvas::ApplyAntialiasing(QPainter &APainter) const {
  APainter.setRenderHint(QPainter::Antialiasing, FAntialiasingMode == amOn);
}

// --- state ---

TRect TCanvas::ClipRect() const {
  if (FClipRectSet) return FClipRect;
  return TRect(0, 0, Width(), Height());
}

void TCanvas::SetClipRect(const TRect &AValue) {
  FClipRect = AValue;
  FClipRectSet = true;
  if (FPainter != nullptr) ApplyClip(*FPainter);
}

void TCanvas::SetClipping(bool AValue) {
  FClipping = AValue;
  if (FPainter != nullptr) ApplyClip(*FPainter);
}

void TCanvas::SetAntialiasingMode(TAntialiasingMode AValue) {
  FAntialiasingMode = AValue;
  if (FPainter != nullptr) ApplyAntialiasing(*FPainter);
}

int32_t TCanvas::Width() const {
  if (FImage != nullptr) return FImage->width();
  return FDevice != nullptr ? FDevice->width() : 0;
}

int32_t TCanvas::Height() const {
  if (FImage != nullptr) return FImage->height();
  return FDevice != nullptr ? FDevice->height() : 0;
}

// --- lines and shapes ---

void TCanvas::MoveTo(int32_t AX, int32_t AY) { FPenPos = {AX, AY}; }

void TCanvas::LineTo(int32_t AX, int32_t AY) {
  const TPoint points[] = {FPenPos, {AX, AY}};
  FPenPos = {AX, AY};
  if (FRelayoutText || FPainter == nullptr) {
    DrawPoints(points, 2, false, false);
    return;
  }
  // A tick drawn between crowded labels: it changes nothing where it was drawn last and has
  // not been drawn over since, and only a change of their pixels unsettles settled glyphs.
  const TKeepSettled keep(*this);
  const int32_t reach = std::max(FPen->Width(), 1) + 2;
  const QRect bounds = QRect(QPoint(std::min(points[0].X, AX), std::min(points[0].Y, AY)),
                             QPoint(std::max(points[0].X, AX), std::max(points[0].Y, AY)))
                           .adjusted(-reach, -reach, reach, reach);
  TSettledDrawings::TLine line;
  const bool settles = TQtState::SettlingLine(*this, points[0], points[1], line);
  if (settles && FQt->Settled.LineSettled(line)) return;
  FQt->DrawWatched(*this, bounds, [&] { DrawPoints(points, 2, false, false); });
  if (settles)
    FQt->Settled.SettleLine(line, bounds.translated(line.From - QPoint(points[0].X, points[0].Y)));
}

// A line that sets its pixels to one opaque colour, whatever was there: drawing it again on
// the same pixels changes nothing.
bool TCanvas::TQtState::SettlingLine(const TCanvas &ACanvas, TPoint AFrom, TPoint ATo,
                                     TSettledDrawings::TLine &ALine) {
  const TPen &pen = *ACanvas.FPen;
  if (pen.Mode() != pmCopy || pen.Style() != psSolid || pen.Width() > 1 ||
      ACanvas.FAntialiasingMode == amOn || RasterImage(*ACanvas.FPainter) == nullptr)
    return false;
  QPoint shift;
  if (!WholePixelShift(*ACanvas.FPainter, shift)) return false;
  const QColor color = ToQColor(pen.Color(), clWindowText);
  if (color.alpha() != 255) return false;
  const bool clipped = ACanvas.FClipping && ACanvas.FClipRectSet;
  ALine = {QPoint(AFrom.X, AFrom.Y) + shift, QPoint(ATo.X, ATo.Y) + shift, color.rgba(),
           clipped ? CellRect(ACanvas.FClipRect).translated(shift) : QRect()};
  return true;
}

void TCanvas::Line(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
  MoveTo(AX1, AY1);
  LineTo(AX2, AY2);
}

namespace {
// Qt 6.4's raster engine runs one-pixel lines with flat ends along their major axis (x on a tie)
// from the lower end to the higher one and leaves out the higher end. A segment that runs the
// other way thus loses its start pixel instead of its end pixel; the canvas puts it back. Pinned
// by CanvasTest.LinesInEveryDirectionKeepTheirStartAndLeaveOutTheirEnd.
bool RunsBackwards(TPoint AFrom, TPoint ATo) {
  const int64_t dx = static_cast<int64_t>(ATo.X) - AFrom.X;
  const int64_t dy = static_cast<int64_t>(ATo.Y) - AFrom.Y;
  return std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
}

// The points as Qt's, in the canvas's reused buffer.
const std::vector<QPoint> &QtPoints(std::vector<QPoint> &ABuffer, const TPoint *APoints,
                                    int32_t ACount) {
  ABuffer.resize(static_cast<size_t>(ACount));
  for (size_t i = 0; i < ABuffer.size(); ++i) ABuffer[i] = QPoint(APoints[i].X, APoints[i].Y);
  return ABuffer;
}
} // namespace

void TCanvas::DrawPoints(const TPoint *APoints, int32_t ACount, bool APolygon, bool AWinding) {
  if (ACount < 2) return;
  QPainter *painter = ShapePainter();
  if (painter == nullptr) return;
  const std::vector<QPoint> &points = QtPoints(FQt->Points, APoints, ACount);
  if (APolygon) {
    painter->drawPolygon(points.data(), ACount, AWinding ? Qt::WindingFill : Qt::OddEvenFill);
    return;
  }
  const TPoint first = APoints[0];
  const TPoint last = APoints[ACount - 1];
  const bool thin = painter->pen().isCosmetic();
  if (!thin || (!RunsBackwards(first, APoints[1]) && !RunsBackwards(APoints[ACount - 2], last))) {
    painter->drawPolyline(points.data(), ACount);
    return;
  }
  // Both ends drawn, then the last pixel clipped away (a closed line keeps it: it is its start).
  painter->save();
  QPen pen = painter->pen();
  pen.setCapStyle(Qt::SquareCap);
  painter->setPen(pen);
  if (!(first == last)) {
    const QRegion all = FClipping && FClipRectSet
                            ? QRegion(CellRect(FClipRect))
                            : QRegion(-(1 << 28), -(1 << 28), 1 << 29, 1 << 29);
    painter->setClipRegion(all.subtracted(QRegion(last.X, last.Y, 1, 1)));
  }
  painter->drawPolyline(points.data(), ACount);
  painter->restore();
}

void TCanvas::Polyline(const TPoint *APoints, int32_t ACount) {
  DrawPoints(APoints, ACount, false, false);
}

// Polyline leaves out the last pixel through a clip region, which makes Qt's raster engine
// several times slower on long lines. Here the last pixel is set anyway, so the line is drawn
// plainly and only a start pixel that the flat end left out is put back.
void TCanvas::PolylineWithLastPixel(const TPoint *APoints, int32_t ACount) {
  if (ACount < 1 || FPen->Style() == psClear) return;
  QPainter *painter = ShapePainter();
  if (painter == nullptr) return;
  const bool thin = painter->pen().isCosmetic();
  if (ACount >= 2 && thin && painter->pen().style() != Qt::SolidLine) {
    // A thin dashed line does not start with the same dash when its end is squared.
    DrawPoints(APoints, ACount, false, false);
  } else if (ACount >= 2) {
    const std::vector<QPoint> &points = QtPoints(FQt->Points, APoints, ACount);
    painter->drawPolyline(points.data(), ACount);
    if (thin && RunsBackwards(APoints[0], APoints[1]))
      SetPixels(APoints[0].X, APoints[0].Y, FPen->Color());
  }
  SetPixels(APoints[ACount - 1].X, APoints[ACount - 1].Y, FPen->Color());
}

void TCanvas::Polygon(const TPoint *APoints, int32_t ACount, bool AWinding) {
  DrawPoints(APoints, ACount, true, AWinding);
}

void TCanvas::Polyline(const TPointArray &APoints, int32_t AStartIndex, int32_t ANumPts) {
  const auto slice = PointSlice(APoints, AStartIndex, SliceLength(APoints, AStartIndex, ANumPts));
  if (!slice.empty()) Polyline(slice.data(), static_cast<int32_t>(slice.size()));
}

void TCanvas::Polygon(const TPointArray &APoints, bool AWinding, int32_t AStartIndex,
                      int32_t ANumPts) {
  const auto slice = PointSlice(APoints, AStartIndex, SliceLength(APoints, AStartIndex, ANumPts));
  if (!slice.empty()) Polygon(slice.data(), static_cast<int32_t>(slice.size()), AWinding);
}

namespace {
// An inside-frame pen keeps its whole width within the shape's rectangle.
TRect InsideFrame(const TRect &ARect, const TPen &APen) {
  if (APen.Style() != psinsideFrame || APen.Width() <= 1) return ARect;
  const int32_t inset = APen.Width() / 2;
  return TRect(ARect.Left + inset, ARect.Top + inset, ARect.Right - inset, ARect.Bottom - inset);
}
} // namespace

void TCanvas::Rectangle(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
  const TRect r = InsideFrame(Normalized(AX1, AY1, AX2, AY2), *FPen);
  if (r.IsEmpty()) return;
  QPainter *painter = ShapePainter();
  if (painter == nullptr) return;
  painter->drawRect(FPen->Style() == psClear ? CellRect(r) : OutlineRect(r));
}

void TCanvas::FillRect(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
  const TRect r = Normalized(AX1, AY1, AX2, AY2);
  if (r.IsEmpty()) return;
  QPainter *painter = ShapePainter();
  if (painter == nullptr) return;
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->fillRect(CellRect(r), painter->brush());
}

void TCanvas::Ellipse(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
  const TRect r = InsideFrame(Normalized(AX1, AY1, AX2, AY2), *FPen);
  if (r.IsEmpty()) return;
  QPainter *painter = ShapePainter();
  if (painter == nullptr) return;
  if (FPen->Style() != psClear) {
    painter->drawEllipse(OutlineRect(r));
    return;
  }
  // Qt 6.4's own aliased ellipse fill is not symmetric; a path over the cells is. Pinned by
  // CanvasTest.AClearPenEllipseIsFilledSymmetrically.
  QPainterPath path;
  path.addEllipse(QRectF(CellRect(r)));
  painter->drawPath(path);
}

void TCanvas::RadialPie(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2,
                        int32_t AStartAngle16Deg, int32_t AAngleLength16Deg) {
  const TRect r = InsideFrame(Normalized(AX1, AY1, AX2, AY2), *FPen);
  if (r.IsEmpty()) return;
  QPainter *painter = ShapePainter();
  if (painter == nullptr) return;
  if (FPen->Style() != psClear) {
    painter->drawPie(OutlineRect(r), AStartAngle16Deg, AAngleLength16Deg);
    return;
  }
  const QRectF cells(CellRect(r));
  QPainterPath path(cells.center());
  path.arcTo(cells, AStartAngle16Deg / 16.0, AAngleLength16Deg / 16.0);
  path.closeSubpath();
  painter->drawPath(path);
}

// --- pixels ---

TColor TCanvas::Pixels(int32_t AX, int32_t AY) const {
  if (FImage == nullptr || !FImage->valid(AX, AY)) return clNone;
  const QRgb rgb = FImage->pixel(AX, AY);
  return RGBToColor(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                    static_cast<uint8_t>(qBlue(rgb)));
}

void TCanvas::SetPixels(int32_t AX, int32_t AY, TColor AColor) {
  // Near the clamped far end of a mapped coordinate (2147483647) Qt's integer rectangles
  // overflow, and a one-pixel fill covers the whole surface. No surface is that large. Pinned by
  // CanvasTest.PixelsAreSetWhateverThePenMode.
  constexpr int32_t kFarOff = 1 << 30;
  if (AX > kFarOff || AX < -kFarOff || AY > kFarOff || AY < -kFarOff) return;
  QPainter *painter = RequirePainter();
  if (painter == nullptr) return;
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  painter->fillRect(QRect(AX, AY, 1, 1), ToQColor(AColor, clWindowText));
}

// --- text (the rest is in canvas_text.cpp) ---

const QFont &TCanvas::QtFont() const {
  if (!FQt->FontValid) {
    FQt->Font = MakeQFont(*FFont);
    FQt->FontValid = true;
  }
  return FQt->Font;
}

// Measured by MeasureText (canvas_text.cpp) the first time for the font on this surface.
TSize TCanvas::TextExtent(const std::string &AText) const {
  if (FRelayoutText) return MeasureText(AText);
  return FQt->Extents.Get(QtFont(), FDevice, AText,
                          [this](const std::string &AUncached) { return MeasureText(AUncached); });
}

const QStaticText &TCanvas::KeptLayout(const std::string &AText, const QPainter &APainter) {
  return FQt->Layouts.Get(APainter.font(), FDevice, AText, [&](const std::string &AUncached) {
    QStaticText layout(QString::fromStdString(AUncached));
    layout.setTextFormat(Qt::PlainText);
    layout.prepare(APainter.transform(), APainter.font());
    return layout;
  });
}

// --- pixels under settled glyphs ---

const QImage *TCanvas::TQtState::RasterImage(const QPainter &APainter) {
  const QPaintEngine *engine = APainter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return nullptr;
  const QPaintDevice *device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  const auto *image = static_cast<const QImage *>(device);
  return image->depth() == 32 ? image : nullptr;
}

bool TCanvas::TQtState::WholePixelShift(const QPainter &APainter, QPoint &AShift) {
  const QTransform &toDevice = APainter.deviceTransform();
  if (toDevice.type() > QTransform::TxTranslate || toDevice.dx() != std::trunc(toDevice.dx()) ||
      toDevice.dy() != std::trunc(toDevice.dy()))
    return false;
  AShift = QPoint(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
  return true;
}

void TCanvas::TQtState::KeepPixels(const QImage &AImage, const QRect &ARect) {
  const size_t width = static_cast<size_t>(ARect.width());
  Before.resize(width * static_cast<size_t>(ARect.height()));
  uint32_t *out = Before.data();
  for (int y = ARect.top(); y <= ARect.bottom(); ++y, out += width)
    std::memcpy(out, reinterpret_cast<const uint32_t *>(AImage.constScanLine(y)) + ARect.left(),
                width * sizeof(uint32_t));
}

namespace {
// No channel of ANow is above that of ABefore.
bool NoLighter(const uint32_t *ANow, const uint32_t *ABefore, size_t AFirst, size_t ALast) {
  for (size_t i = AFirst; i <= ALast; ++i)
    for (int shift = 0; shift < 32; shift += 8)
      if (((ANow[i] >> shift) & 0xFF) > ((ABefore[i] >> shift) & 0xFF)) return false;
  return true;
}
} // namespace

bool TCanvas::TQtState::ReportChangedPixels(const QImage &AImage, const QRect &ARect,
                                            bool ADarkens) {
  const size_t width = static_cast<size_t>(ARect.width());
  const uint32_t *before = Before.data();
  bool any = false;
  for (int y = ARect.top(); y <= ARect.bottom(); ++y, before += width) {
    const uint32_t *now =
        reinterpret_cast<const uint32_t *>(AImage.constScanLine(y)) + ARect.left();
    if (std::memcmp(now, before, width * sizeof(uint32_t)) == 0) continue;
    size_t first = 0, last = width - 1;
    while (now[first] == before[first]) ++first;
    while (now[last] == before[last]) --last;
    const bool darker = ADarkens && NoLighter(now, before, first, last);
    if (ADarkens && !darker) Settled.Forget();
    Settled.Changed(
        QRect(ARect.left() + static_cast<int>(first), y, static_cast<int>(last - first + 1), 1),
        darker);
    any = true;
  }
  return any;
}

// --- block transfers ---

void TCanvas::Draw(int32_t AX, int32_t AY, const TBitmap &ABitmap) {
  StretchDraw(TRect(AX, AY, AX + ABitmap.Width(), AY + ABitmap.Height()), ABitmap);
}

void TCanvas::StretchDraw(const TRect &ADest, const TBitmap &ABitmap) {
  if (ABitmap.Empty() || ADest.IsEmpty()) return;
  QPainter *painter = RequirePainter();
  if (painter == nullptr) return;
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->drawImage(CellRect(ADest), DrawableImage(ABitmap));
}

void TCanvas::CopyRect(const TRect &ADest, const TCanvas &ASource, const TRect &ASourceRect) {
  if (ASource.FImage == nullptr) throw Exception("Canvas does not allow drawing");
  const QPainter::CompositionMode mode = CopyModeComposition(FCopyMode);
  if (ADest.IsEmpty() || ASourceRect.IsEmpty() || ASource.FImage->isNull()) return;
  QPainter *painter = RequirePainter();
  if (painter == nullptr) return;
  painter->setCompositionMode(mode);
  if (&ASource == this) {
    // Copying within one image reads from a snapshot of it.
    const QImage snapshot = ASource.FImage->copy(CellRect(ASourceRect));
    painter->drawImage(CellRect(ADest), snapshot);
    return;
  }
  painter->drawImage(CellRect(ADest), *ASource.FImage, CellRect(ASourceRect));
}

void TCanvas::AlphaBlend(const TRect &ADest, const TBitmap &ASource, const TRect &ASourceRect,
                         uint8_t AConstantAlpha) {
  if (ADest.IsEmpty() || ASourceRect.IsEmpty() || ASource.Empty()) return;
  QPainter *painter = RequirePainter();
  if (painter == nullptr) return;
  painter->save();
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->setOpacity(AConstantAlpha / 255.0);
  painter->drawImage(CellRect(ADest), ASource.Image(), CellRect(ASourceRect));
  painter->restore();
}

} // namespace velloran
