/*
 * Holds a shadow's colour, offsets and transparency. Setters ignore an equal value and otherwise
 * store it before calling ElementChanged().
 */
#include "chart/core/chart_shadow.h"

#include "platform/color.h"

namespace velloran {

TChartShadow::TChartShadow(IChartElementOwner *AOwner) : TChartElement(AOwner), FColor(clBlack) {}

void TChartShadow::SetColor(TChartColor AValue) {
  if (FColor == AValue) return;
  FColor = AValue;
  ElementChanged(this);
}

void TChartShadow::SetOffsetX(int32_t AValue) {
  if (FOffsetX == AValue) return;
  FOffsetX = AValue;
  ElementChanged(this);
}

void TChartShadow::SetOffsetY(int32_t AValue) {
  if (FOffsetY == AValue) return;
  FOffsetY = AValue;
  ElementChanged(this);
}

void TChartShadow::SetTransparency(TChartTransparency AValue) {
  if (FTransparency == AValue) return;
  FTransparency = AValue;
  ElementChanged(this);
}

// Copies the fields without going through the setters, so no change is raised per field. For a
// source of another element type only the base assignment runs.
void TChartShadow::Assign(const TChartElement &ASource) {
  if (const auto *source = dynamic_cast<const TChartShadow *>(&ASource)) {
    FColor = source->FColor;
    FOffsetX = source->FOffsetX;
    FOffsetY = source->FOffsetY;
    FTransparency = source->FTransparency;
  }
  TChartElement::Assign(ASource);
}

} // namespace velloran
