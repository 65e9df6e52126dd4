/*
 * A series keeps no index of its own but looks it up in the chart's list, and it leaves that list
 * through the chart when destroyed.
 */
#include "chart/core/basic_chart_series.h"

#include <algorithm>

#include "chart/core/chart.h"

namespace velloran {

TBasicChartSeries::TBasicChartSeries(TComponent *AOwner) : TIndexedComponent(AOwner) {}

TBasicChartSeries::~TBasicChartSeries() {
  if (FChart != nullptr) FChart->DeleteSeries(this);
}

int32_t TBasicChartSeries::GetIndex() const {
  return FChart == nullptr ? -1 : FChart->Series().IndexOf(this);
}

void TBasicChartSeries::SetIndex(int32_t AValue) {
  if (FChart == nullptr) return;
  const int32_t count = FChart->Series().Count();
  // With 3 series, an AValue of 7 becomes 2.
  FChart->FSeries.Move(GetIndex(), std::clamp(AValue, 0, count - 1));
}

} // namespace velloran
