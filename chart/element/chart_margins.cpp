/*
 * Keeps four side distances in one rectangle and widens other rectangles by them after scaling.
 */
#include "chart/element/chart_margins.h"

#include "chart/draw/drawer.h"

namespace velloran {

TChartMargins::TChartMargins(IChartElementOwner *AOwner) : TChartMargins(AOwner, {4, 4, 4, 4}) {}

TChartMargins::TChartMargins(IChartElementOwner *AOwner, TRect ADefaults)
    : TChartElement(AOwner), FData(ADefaults) {}

// AIndex runs from 0 to 3: left, top, right, bottom.
void TChartMargins::SetSide(int AIndex, TChartDistance AValue) {
  StoreAndReport(FData.Side(AIndex), AValue);
}

void TChartMargins::Assign(const TChartElement &ASource) {
  if (const auto *source = dynamic_cast<const TChartMargins *>(&ASource)) FData = source->FData;
  TChartElement::Assign(ASource);
}

// With margins 4, 2, 4, 2 and a scale that doubles, the rectangle 10, 10, 50, 30 becomes 2, 6, 58,
// 34.
void TChartMargins::GrowRectScaled(IChartDrawer &ADrawer, TRect &ARect) const {
  ARect.Left -= ADrawer.Scale(FData.Left);
  ARect.Top -= ADrawer.Scale(FData.Top);
  ARect.Right += ADrawer.Scale(FData.Right);
  ARect.Bottom += ADrawer.Scale(FData.Bottom);
}

TChartLabelMargins::TChartLabelMargins(IChartElementOwner *AOwner)
    : TChartMargins(AOwner, {4, 2, 4, 2}) {}

} // namespace velloran
