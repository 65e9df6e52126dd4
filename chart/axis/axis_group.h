// chart/axis/axis_group.h
#pragma once

#include <cstdint>

namespace velloran {

// One slot of axes on one side of the plot area: Count consecutive axes of the group order.
// The sizes are in image pixels and are gathered anew by every measurement.
struct TChartAxisGroup {
  int32_t Count = 0;
  // Room beyond the start of the axes (left end of a horizontal axis, bottom end of a
  // vertical one) and beyond their far end (right end, top end).
  int32_t StartOverhang = 0;
  int32_t EndOverhang = 0;
  int32_t Margin = 0;
  // Room for the ticks and labels.
  int32_t Size = 0;
  int32_t TitleSize = 0;
};

} // namespace velloran
