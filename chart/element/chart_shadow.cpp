/*
 * Keeps the shadow's colour, offsets and transparency, with setters that go through the inherited
 * StoreAndReport and an Assign that writes the fields directly.
 */
#include "chart/element/chart_shadow.h"

#include "platform/color.h"

namespace velloran {

TChartShadow::TChartShadow(IChartElementOwner *AOwner) : TChartElement(AOwner), FColor(clBlack) {}

void TChartShadow::SetColor(TChartColor AValue) { StoreAndReport(FColor, AValue); }

void TChartShadow::SetOffsetX(int32_t AValue) { StoreAndReport(FOffsetX, AValue); }

void TChartShadow::SetOffsetY(int32_t AValue) { StoreAndReport(FOffsetY, AValue); }

void TChartShadow::SetTransparency(TChartTransparency AValue) {
  StoreAndReport(FTransparency, AValue);
}

// A source of another type fails the cast, so only the base Assign, run last in either case, sees
// it.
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
