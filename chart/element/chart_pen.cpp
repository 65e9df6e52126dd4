#include "chart/element/chart_pen.h"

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

void TChartPen::Assign(const TPen &ASource) {
  if (&ASource == this) return;
  // One report for the whole copy, a change of Visible alone included.
  BeginUpdate();
  const auto *source = dynamic_cast<const TChartPen *>(&ASource);
  if (source && source->FVisible != FVisible) {
    FVisible = source->FVisible;
    Changed();
  }
  TPen::Assign(ASource);
  EndUpdate();
}

TChartTitleFramePen::TChartTitleFramePen() { SetVisible(false); }

TChartLinkPen::TChartLinkPen() { SetColor(clWhite); }

} // namespace velloran
