// platform/bitmap.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/object.h"

class QImage;

namespace velloran {

enum TTransparentMode { tmAuto, tmFixed };

// An off-screen 32-bit image with a canvas of its own.
//
// Pixel memory: one 32-bit word per pixel, rows top to bottom without padding, each word
// 0xAARRGGBB in native byte order with straight (not premultiplied) alpha, 255 opaque (Qt's
// QImage::Format_ARGB32). A new or resized bitmap is all zero words: black with alpha 0.
// Drawing on the canvas writes the pixels it touches with the alpha of what is drawn (255 for
// every opaque pen, brush and font colour) and leaves all others as they are, so after clearing
// a bitmap the pixels drawn since are exactly those with a non-zero alpha. (A classic desktop
// canvas writes alpha 0 instead; code that composites drawn pixels must look for alpha > 0.)
class TBitmap : public TObject {
public:
  TBitmap();
  ~TBitmap() override;
  TBitmap(const TBitmap &) = delete;
  TBitmap &operator=(const TBitmap &) = delete;

  TCanvas *Canvas() const { return FCanvas.get(); }

  int32_t Width() const;
  int32_t Height() const;
  // A change of size clears every pixel to 0; the same size keeps the picture. Negative sizes
  // count as 0.
  void SetSize(int32_t AWidth, int32_t AHeight);
  void SetWidth(int32_t AValue) { SetSize(AValue, Height()); }
  void SetHeight(int32_t AValue) { SetSize(Width(), AValue); }
  bool Empty() const { return Width() == 0 || Height() == 0; }

  // Direct access to the pixel memory, inside an update bracket (brackets nest): Data() is the
  // first word of the top row and DataSize() the size in bytes (Width x Height x 4). Opening
  // the bracket finishes what the canvas has drawn; do not draw while it is open. The memory
  // stays where it is until the size changes.
  void BeginUpdate();
  void EndUpdate();
  uint32_t *Data();
  const uint32_t *Data() const;
  size_t DataSize() const;
  uint32_t *ScanLine(int32_t AY) { return Data() + size_t(AY) * size_t(Width()); }

  // Sets one pixel from a 16-bit colour: each channel, alpha included, keeps its high byte.
  // Outside the bitmap nothing happens.
  void SetWidePixel(int32_t AX, int32_t AY, const TWideColor &AColor);

  // A transparent bitmap is drawn (TCanvas::Draw) without the pixels of its transparent colour.
  // In tmAuto the transparent colour is that of the bottom-left pixel; setting a transparent
  // colour switches to tmFixed.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValue) { FTransparent = AValue; }
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode AValue) { FTransparentMode = AValue; }
  TColor TransparentColor() const;
  void SetTransparentColor(TColor AValue);

  // Takes a copy of AImage, converted to this bitmap's pixel format.
  void LoadFromImage(const QImage &AImage);
  // The pixels as a Qt image (valid until the next change of size).
  const QImage &Image() const { return *FImage; }

private:
  std::unique_ptr<QImage> FImage;
  std::unique_ptr<TCanvas> FCanvas;
  int FUpdateCount = 0;
  bool FTransparent = false;
  TTransparentMode FTransparentMode = tmAuto;
  TColor FTransparentColor = clDefault;
};

} // namespace velloran
