/*
 * Stores the visibility and forwards each change, with its original sender, to the owner. The
 * owner is a plain pointer, so it must stay valid until replaced.
 */
#include "chart/element/chart_element.h"

namespace velloran {

TChartElement::TChartElement(IChartElementOwner *AOwner) : FOwner(AOwner) {}

void TChartElement::SetOwner(IChartElementOwner *AValue) { FOwner = AValue; }

void TChartElement::SetVisible(bool AValue) { StoreAndReport(FVisible, AValue); }

void TChartElement::ElementChanged(TObject *ASender) {
  if (FOwner) FOwner->ElementChanged(ASender);
}

void TChartElement::Assign(const TChartElement &ASource) { FVisible = ASource.FVisible; }

} // namespace velloran
