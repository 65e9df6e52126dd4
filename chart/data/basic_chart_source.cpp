/*
 * Counts nested updates: two nested BeginUpdate/EndUpdate pairs broadcast once, when the outer one
 * brings the count back to 0.
 */
#include "chart/data/basic_chart_source.h"

namespace velloran {

TBasicChartSource::TBasicChartSource(TComponent *AOwner)
    : TComponent(AOwner), FBroadcaster(std::make_unique<TBroadcaster>()) {}

TBasicChartSource::~TBasicChartSource() = default;

void TBasicChartSource::BeginUpdate() { ++FUpdateCount; }

void TBasicChartSource::EndUpdate() {
  --FUpdateCount;
  if (FUpdateCount <= 0) Notify();
}

} // namespace velloran
