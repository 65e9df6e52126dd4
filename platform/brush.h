// platform/brush.h
#pragma once

#include <array>
#include <cstdint>

#include "platform/color.h"
#include "platform/graphics_object.h"

namespace velloran {

// Hatched styles draw their lines in the brush colour and leave the rest of the shape as it
// was. bsImage has no image here and fills like bsSolid.
enum TBrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal, // lines falling from top left to bottom right
  bsBDiagonal, // lines rising from bottom left to top right
  bsCross,
  bsDiagCross,
  bsImage,
  bsPattern
};

// A 32 x 32 pattern for bsPattern: one word per row, bit x (from the least significant) is
// column x. A set bit is painted in the brush colour; a clear bit leaves the target as it was.
// The pattern is anchored at the target's origin.
using TBrushPattern = std::array<uint32_t, 32>;

class TBrush : public TGraphicsObject {
public:
  TBrush() = default;
  ~TBrush() override = default;

  TColor Color() const { return FColor; }
  virtual void SetColor(TColor AValue);
  TBrushStyle Style() const { return FStyle; }
  virtual void SetStyle(TBrushStyle AValue);
  const TBrushPattern &Pattern() const { return FPattern; }
  virtual void SetPattern(const TBrushPattern &AValue);

  // Copies every setting of ASource through the setters, with one notification at most.
  virtual void Assign(const TBrush &ASource);

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  TBrushPattern FPattern{};
};

} // namespace velloran
