// platform/font.h
#pragma once

#include <cstdint>
#include <string>

#include "platform/color.h"
#include "platform/enum_set.h"
#include "platform/graphics_object.h"

namespace velloran {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TEnumSet<TFontStyle>;

// The font of a canvas. Name "default" and Size 0 stand for the application's font and size.
// Orientation turns text counter-clockwise on screen, in tenths of a degree (900: text reading
// upwards), about the top-left corner of the unrotated text.
class TFont : public TGraphicsObject {
public:
  TFont() = default;
  ~TFont() override = default;

  const std::string &Name() const { return FName; }
  virtual void SetName(const std::string &AValue);
  // In points.
  int32_t Size() const { return FSize; }
  virtual void SetSize(int32_t AValue);
  int32_t Orientation() const { return FOrientation; }
  virtual void SetOrientation(int32_t AValue);
  TFontStyles Style() const { return FStyle; }
  virtual void SetStyle(TFontStyles AValue);
  TColor Color() const { return FColor; }
  virtual void SetColor(TColor AValue);

  // Copies every setting of ASource through the setters, with one notification at most.
  virtual void Assign(const TFont &ASource);

private:
  std::string FName = "default";
  int32_t FSize = 0;
  int32_t FOrientation = 0;
  TFontStyles FStyle;
  TColor FColor = clDefault;
};

} // namespace velloran
