// chart/data/chart_value_text.h
#pragma once

#include <string>
#include <vector>

namespace velloran {

// One axis mark: its value in axis units and its label.
struct TChartValueText {
  std::string Text;
  double Value = 0;
};

using TChartValueTextArray = std::vector<TChartValueText>;

} // namespace velloran
