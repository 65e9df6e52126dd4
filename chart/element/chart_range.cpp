/*
 * Stores optional lower and upper limits, reports every setter call and clips a caller's interval
 * to them.
 */
#include "chart/element/chart_range.h"

namespace velloran {

TChartRange::TChartRange(IChartElementOwner *AOwner) : TChartElement(AOwner) {}

void TChartRange::SetMin(double AValue) {
  FMin = AValue;
  ElementChanged(this);
}

void TChartRange::SetMax(double AValue) {
  FMax = AValue;
  ElementChanged(this);
}

void TChartRange::SetUseMin(bool AValue) {
  FUseMin = AValue;
  ElementChanged(this);
}

void TChartRange::SetUseMax(bool AValue) {
  FUseMax = AValue;
  ElementChanged(this);
}

void TChartRange::Assign(const TChartElement &ASource) {
  if (const auto *source = dynamic_cast<const TChartRange *>(&ASource)) {
    FMin = source->FMin;
    FMax = source->FMax;
    FUseMin = source->FUseMin;
    FUseMax = source->FUseMax;
  }
  TChartElement::Assign(ASource);
}

// With only Min in use at 3, 2 to 8 becomes 3 to 8. Bounds only narrow, never widen. With Min at
// 10 the result is 10 to 8, so callers must expect a reversed interval.
void TChartRange::Intersect(double &AMin, double &AMax) const {
  if (FUseMin && FMin > AMin) AMin = FMin;
  if (FUseMax && FMax < AMax) AMax = FMax;
}

} // namespace velloran
