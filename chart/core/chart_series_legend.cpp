/*
 * Holds the settings that say how a series appears in the legend. Each setter returns early on an
 * equal value; otherwise it stores the value first and then calls ElementChanged(), so whoever
 * reacts reads the new state. Assign() bypasses the setters and leaves the rest to the base class.
 */
#include "chart/core/chart_series_legend.h"

namespace velloran {

TChartSeriesLegend::TChartSeriesLegend(IChartElementOwner *AOwner) : TChartElement(AOwner) {
  FVisible = true;
}

void TChartSeriesLegend::SetFormat(const std::string &AValue) {
  if (FFormat == AValue) return;
  FFormat = AValue;
  ElementChanged(this);
}

void TChartSeriesLegend::SetGroupIndex(int32_t AValue) {
  if (FGroupIndex == AValue) return;
  FGroupIndex = AValue;
  ElementChanged(this);
}

void TChartSeriesLegend::SetOrder(int32_t AValue) {
  if (FOrder == AValue) return;
  FOrder = AValue;
  ElementChanged(this);
}

void TChartSeriesLegend::SetMultiplicity(TLegendMultiplicity AValue) {
  if (FMultiplicity == AValue) return;
  FMultiplicity = AValue;
  ElementChanged(this);
}

void TChartSeriesLegend::SetUserItemsCount(int32_t AValue) {
  if (FUserItemsCount == AValue) return;
  FUserItemsCount = AValue;
  ElementChanged(this);
}

void TChartSeriesLegend::SetOnCreate(const TLegendItemCreateEvent &AValue) {
  if (FOnCreate == AValue) return;
  FOnCreate = AValue;
  ElementChanged(this);
}

void TChartSeriesLegend::SetOnDraw(const TLegendItemDrawEvent &AValue) {
  if (FOnDraw == AValue) return;
  FOnDraw = AValue;
  ElementChanged(this);
}

// The fields are copied directly, so no ElementChanged() is raised here for each one. A source of
// another element type skips the block and only the base part is assigned. FVisible is not among
// the fields copied here.
void TChartSeriesLegend::Assign(const TChartElement &ASource) {
  if (const auto *source = dynamic_cast<const TChartSeriesLegend *>(&ASource)) {
    FFormat = source->FFormat;
    FGroupIndex = source->FGroupIndex;
    FOrder = source->FOrder;
    FMultiplicity = source->FMultiplicity;
    FUserItemsCount = source->FUserItemsCount;
    FOnCreate = source->FOnCreate;
    FOnDraw = source->FOnDraw;
  }
  TChartElement::Assign(ASource);
}

} // namespace velloran
