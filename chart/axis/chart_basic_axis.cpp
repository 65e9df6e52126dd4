/*
 * Stores the settings that major and minor axes have in common and passes changes to the virtual
 * ElementChanged, where the derived axis decides whom to tell. The scalar setters report only a
 * value that differs, while the interval parameters live in the default source of the marks.
 */
#include "chart/axis/chart_basic_axis.h"

#include "chart/data/axis_interval_params.h"
#include "chart/data/interval_chart_source.h"
#include "chart/element/chart_arrow.h"

namespace velloran {

TChartBasicAxis::TChartBasicAxis(IChartElementOwner *AOwner,
                                 std::unique_ptr<TCustomChartAxisMarks> AMarks, int32_t ATickLength)
    : FArrow(std::make_unique<TChartArrow>(AOwner)), FGrid(std::make_unique<TChartAxisGridPen>()),
      FMarks(std::move(AMarks)), FTickLength(ATickLength) {
  // Changes made directly through Grid() reach ElementChanged by this handler.
  FGrid->SetOnChange(ChangeHandler());
}

TChartBasicAxis::~TChartBasicAxis() = default;

void TChartBasicAxis::SetGrid(const TChartPen &AValue) {
  FGrid->Assign(AValue);
  ElementChanged(this);
}

TChartAxisIntervalParams &TChartBasicAxis::Intervals() const {
  return *FMarks->DefaultSource().Params();
}

void TChartBasicAxis::SetIntervals(const TChartAxisIntervalParams &AValue) {
  FMarks->DefaultSource().SetParams(&AValue);
}

void TChartBasicAxis::SetTickColor(TColor AValue) { StoreAndReport(FTickColor, AValue); }

void TChartBasicAxis::SetTickInnerLength(int32_t AValue) {
  StoreAndReport(FTickInnerLength, AValue);
}

void TChartBasicAxis::SetTickLength(int32_t AValue) { StoreAndReport(FTickLength, AValue); }

void TChartBasicAxis::SetVisible(bool AValue) { StoreAndReport(FVisible, AValue); }

// Tick settings and visibility go straight into the fields, bypassing the setters and their
// reports, so the caller has to announce the change. The arrow is not copied.
void TChartBasicAxis::AssignBasic(const TChartBasicAxis &ASource) {
  FGrid->Assign(*ASource.FGrid);
  FMarks->Assign(*ASource.FMarks);
  FTickColor = ASource.FTickColor;
  FTickLength = ASource.FTickLength;
  FTickInnerLength = ASource.FTickInnerLength;
  FVisible = ASource.FVisible;
}

} // namespace velloran
