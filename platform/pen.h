// platform/pen.h
#pragma once

#include <cstdint>
#include <vector>

#include "platform/color.h"
#include "platform/graphics_object.h"

namespace velloran {

enum TPenStyle {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psinsideFrame,
  psPattern,
  psClear
};

// How the pen (and the brush of the same shape) combines with what is already there; the
// sixteen binary raster operations, named by what they do with the pen colour P and the
// target D. pmCopy draws P, pmXor draws P xor D (drawing twice restores the target). pmNop and
// every mode other than pmCopy need an image target (a bitmap's canvas or a widget).
enum TPenMode {
  pmBlack,       // 0
  pmWhite,       // 1
  pmNop,         // D
  pmNot,         // not D
  pmCopy,        // P
  pmNotCopy,     // not P
  pmMergePenNot, // P or not D
  pmMaskPenNot,  // P and not D
  pmMergeNotPen, // not P or D
  pmMaskNotPen,  // not P and D
  pmMerge,       // P or D
  pmNotMerge,    // not (P or D)
  pmMask,        // P and D
  pmNotMask,     // not (P and D)
  pmXor,         // P xor D
  pmNotXor       // not (P xor D)
};

enum TPenEndCap { pecRound, pecSquare, pecFlat };
enum TPenJoinStyle { pjsRound, pjsBevel, pjsMiter };

// Dash and gap lengths in pixels, alternating, starting with a dash; used by psPattern.
using TPenPattern = std::vector<uint32_t>;

// The pen of a canvas: colour, style, width, mode. A width of 0 or 1 is the one-pixel pen
// whose lines cover exactly the pixels from the start point up to, not including, the end
// point. Every setter notifies only when the value changes.
class TPen : public TGraphicsObject {
public:
  TPen() = default;
  ~TPen() override = default;

  TColor Color() const { return FColor; }
  virtual void SetColor(TColor AValue);
  TPenStyle Style() const { return FStyle; }
  virtual void SetStyle(TPenStyle AValue);
  int32_t Width() const { return FWidth; }
  virtual void SetWidth(int32_t AValue);
  TPenMode Mode() const { return FMode; }
  virtual void SetMode(TPenMode AValue);
  const TPenPattern &Pattern() const { return FPattern; }
  virtual void SetPattern(const TPenPattern &AValue);
  TPenEndCap EndCap() const { return FEndCap; }
  virtual void SetEndCap(TPenEndCap AValue);
  TPenJoinStyle JoinStyle() const { return FJoinStyle; }
  virtual void SetJoinStyle(TPenJoinStyle AValue);

  // Copies every setting of ASource through the setters, with one notification at most.
  virtual void Assign(const TPen &ASource);

private:
  TColor FColor = clBlack;
  TPenStyle FStyle = psSolid;
  int32_t FWidth = 1;
  TPenMode FMode = pmCopy;
  TPenPattern FPattern;
  TPenEndCap FEndCap = pecRound;
  TPenJoinStyle FJoinStyle = pjsRound;
};

} // namespace velloran
