/*
 * Stores what a series wants for its legend entries and copies it from one series to another. The
 * setters pass their field and the new value to StoreAndReport instead of writing the field
 * themselves. Assign writes the fields directly and leaves the rest to the base class. No entry is
 * touched here: SetUpEntry reads the group, the order and OnCreate when entries are set up.
 */
#include "chart/legend/chart_series_legend.h"

namespace velloran {

TChartSeriesLegend::TChartSeriesLegend(IChartElementOwner *AOwner) : TChartElement(AOwner) {
  FVisible = true;
}

void TChartSeriesLegend::SetFormat(const std::string &AValue) { StoreAndReport(FFormat, AValue); }

void TChartSeriesLegend::SetGroupIndex(int32_t AValue) { StoreAndReport(FGroupIndex, AValue); }

void TChartSeriesLegend::SetOrder(int32_t AValue) { StoreAndReport(FOrder, AValue); }

void TChartSeriesLegend::SetMultiplicity(TLegendMultiplicity AValue) {
  StoreAndReport(FMultiplicity, AValue);
}

void TChartSeriesLegend::SetUserItemsCount(int32_t AValue) {
  StoreAndReport(FUserItemsCount, AValue);
}

void TChartSeriesLegend::SetOnCreate(const TLegendItemCreateEvent &AValue) {
  StoreAndReport(FOnCreate, AValue);
}

void TChartSeriesLegend::SetOnDraw(const TLegendItemDrawEvent &AValue) {
  StoreAndReport(FOnDraw, AValue);
}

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
  // Runs for a source of another type too, which then contributes only what the base class takes
  // over.
  TChartElement::Assign(ASource);
}

} // namespace velloran
