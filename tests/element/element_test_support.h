// tests/core/element_test_support.h
#pragma once

#include <vector>

#include "chart/element/chart_element_owner.h"
#include "support/log_drawer.h"

namespace velloran::testing {

// Stands in for the chart: remembers every sender that reported a change.
class TRecordingOwner : public IChartElementOwner {
public:
  std::vector<TObject *> Senders;
  void ElementChanged(TObject *ASender) override { Senders.push_back(ASender); }
};

} // namespace velloran::testing
