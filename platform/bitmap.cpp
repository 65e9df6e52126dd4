/*
 * Keeps a QImage and a canvas that draws into it, and coordinates access to the shared pixels.
 * Code that replaces the image or writes its memory directly first makes the canvas release its
 * painter.
 */
#include "platform/bitmap.h"

#include <QImage>
#include <algorithm>

namespace velloran {

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()), FCanvas(std::make_unique<TCanvas>()) {
  // The canvas keeps pointing at this one QImage object, so later changes assign into it instead
  // of allocating another.
  FCanvas->SetImage(FImage.get());
}

TBitmap::~TBitmap() { FCanvas->ReleasePainter(); }

int32_t TBitmap::Width() const { return FImage->width(); }
int32_t TBitmap::Height() const { return FImage->height(); }

void TBitmap::SetSize(int32_t AWidth, int32_t AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == Width() && AHeight == Height()) return;
  FCanvas->ReleasePainter();
  if (AWidth == 0 || AHeight == 0) {
    *FImage = QImage();
    return;
  }
  *FImage = QImage(AWidth, AHeight, QImage::Format_ARGB32);
  // QImage leaves new pixels uninitialized.
  FImage->fill(0u);
}

void TBitmap::BeginUpdate() {
  if (FUpdateCount++ == 0) FCanvas->ReleasePainter();
}

void TBitmap::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
}

uint32_t *TBitmap::Data() {
  FCanvas->ReleasePainter();
  if (FImage->isNull()) return nullptr;
  // bits() detaches the image, copying the pixels first if another QImage shares them; the const
  // overload uses constBits(), which does not detach.
  return reinterpret_cast<uint32_t *>(FImage->bits());
}

const uint32_t *TBitmap::Data() const {
  if (FImage->isNull()) return nullptr;
  return reinterpret_cast<const uint32_t *>(FImage->constBits());
}

size_t TBitmap::DataSize() const { return size_t(FImage->sizeInBytes()); }

void TBitmap::SetWidePixel(int32_t AX, int32_t AY, const TWideColor &AColor) {
  if (!FImage->valid(AX, AY)) return;
  FCanvas->ReleasePainter();
  // Shifting by 8 keeps the high byte, so 0x80FF becomes 0x80.
  FImage->setPixel(AX, AY,
                   qRgba(AColor.Red >> 8, AColor.Green >> 8, AColor.Blue >> 8, AColor.Alpha >> 8));
}

TColor TBitmap::TransparentColor() const {
  if (FTransparentMode == tmFixed) return FTransparentColor;
  // An empty bitmap has no corner pixel to read.
  if (Empty()) return clDefault;
  return FCanvas->Pixels(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor AValue) {
  FTransparentColor = AValue;
  FTransparentMode = tmFixed;
}

// The bitmap also takes on the size of AImage.
void TBitmap::LoadFromImage(const QImage &AImage) {
  FCanvas->ReleasePainter();
  *FImage = AImage.convertToFormat(QImage::Format_ARGB32);
}

} // namespace velloran
