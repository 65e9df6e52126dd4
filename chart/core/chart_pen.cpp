/*
 * Adds visibility to the platform pen and sets the starting looks of the chart's pens.
 */
#include "chart/core/chart_pen.h"

namespace velloran {

TChartPen::TChartPen() {
  SetColor(clBlack);
  SetStyle(psSolid);
  SetVisible(true);
}

void TChartPen::SetVisible(bool AValue) {
  FVisible = AValue;
  Changed();
}

// A plain TPen carries no visibility, so assigning one leaves FVisible as it is.
void TChartPen::Assign(const TPen &ASource) {
  if (const auto *source = dynamic_cast<const TChartPen *>(&ASource)) FVisible = source->FVisible;
  TPen::Assign(ASource);
}

TChartTitleFramePen::TChartTitleFramePen() { SetVisible(false); }

TChartLinkPen::TChartLinkPen() { SetColor(clWhite); }

} // namespace velloran
