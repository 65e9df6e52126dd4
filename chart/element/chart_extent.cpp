/*
 * Holds optional limits for X and Y and reports every setter call to the owner. Setters accept any
 * order of values, because a pair is judged only in ValidateBounds.
 */
#include "chart/element/chart_extent.h"

namespace velloran {

TChartExtent::TChartExtent(IChartElementOwner *AOwner) : TChartElement(AOwner) {}

void TChartExtent::SetXMin(double AValue) {
  FXMin = AValue;
  ElementChanged(this);
}

void TChartExtent::SetYMin(double AValue) {
  FYMin = AValue;
  ElementChanged(this);
}

void TChartExtent::SetXMax(double AValue) {
  FXMax = AValue;
  ElementChanged(this);
}

void TChartExtent::SetYMax(double AValue) {
  FYMax = AValue;
  ElementChanged(this);
}

void TChartExtent::SetUseXMin(bool AValue) {
  FUseXMin = AValue;
  ElementChanged(this);
}

void TChartExtent::SetUseYMin(bool AValue) {
  FUseYMin = AValue;
  ElementChanged(this);
}

void TChartExtent::SetUseXMax(bool AValue) {
  FUseXMax = AValue;
  ElementChanged(this);
}

void TChartExtent::SetUseYMax(bool AValue) {
  FUseYMax = AValue;
  ElementChanged(this);
}

// Copies the bounds unchecked and silently, so a contradictory pair surfaces at the next
// ValidateBounds.
void TChartExtent::Assign(const TChartElement &ASource) {
  if (const auto *source = dynamic_cast<const TChartExtent *>(&ASource)) {
    FXMin = source->FXMin;
    FYMin = source->FYMin;
    FXMax = source->FXMax;
    FYMax = source->FYMax;
    FUseXMin = source->FUseXMin;
    FUseYMin = source->FUseYMin;
    FUseXMax = source->FUseXMax;
    FUseYMax = source->FUseYMax;
  }
  TChartElement::Assign(ASource);
}

// Equal bounds fail too: 5 to 5 throws. X is tested first, so when both directions are wrong the
// first call drops X and the second drops Y. A NaN bound passes, as its comparison is false.
void TChartExtent::ValidateBounds() {
  if (FUseXMin && FUseXMax && FXMax <= FXMin) {
    // The setters notify the owner before the throw, so it already hears of the dropped bounds.
    SetUseXMin(false);
    SetUseXMax(false);
    throw EExtentError("ChartExtent: XMin >= XMax");
  }
  if (FUseYMin && FUseYMax && FYMax <= FYMin) {
    SetUseYMin(false);
    SetUseYMax(false);
    throw EExtentError("ChartExtent: YMin >= YMax");
  }
}

} // namespace velloran
