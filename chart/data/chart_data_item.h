// chart/data/chart_data_item.h
#pragma once

#include <algorithm>

#include "chart/data/chart_types.h"
#include "chart/data/compact_double_list.h"
#include "chart/data/compact_text.h"

namespace velloran {

// One data point of a source. NaN in any value marks it as missing. An item without text and
// without further values owns no heap memory and takes 48 bytes, which keeps a source of
// millions of plain points cheap to fill.
struct TChartDataItem {
  double X = 0;
  double Y = 0;
  TChartColor Color = ChartColorNone;
  TCompactText Text;
  TCompactDoubleList XList; // further X values: XCount - 1 of them
  TCompactDoubleList YList; // further Y values: YCount - 1 of them

  // Y value AIndex: 0 is Y, i >= 1 is YList[i - 1]; AIndex is clamped into range first.
  double GetY(int AIndex) const {
    AIndex = std::clamp(AIndex, 0, static_cast<int>(YList.size()));
    return AIndex == 0 ? Y : YList[static_cast<size_t>(AIndex - 1)];
  }
};

static_assert(sizeof(TChartDataItem) <= 48);

} // namespace velloran
