// chart/data/values_in_range_params.h
#pragma once

#include <cstdint>
#include <string>

#include "platform/delegate.h"

namespace velloran {

class TChartAxisIntervalParams;

// What an axis asks a source for when it wants its mark values: the range in axis values and
// the mappings that tell how far apart two values land on screen. The mappings and `Intervals`
// must be set; they are called back synchronously while the marks are computed.
struct TValuesInRangeParams {
  using TMapping = TDelegate<double(double AX)>;
  using TImageMapping = TDelegate<int32_t(double AX)>;
  using TLengthScaling = TDelegate<int32_t(int32_t ALength)>;

  TMapping AxisToGraph;
  std::string Format = "%0:.9g";
  TMapping GraphToAxis;
  TImageMapping GraphToPixel;
  const TChartAxisIntervalParams *Intervals = nullptr;
  double Min = 0;
  double Max = 0;
  double SmallestStep = 0; // 0: no limit from the caller
  TLengthScaling Scale;
  bool UseY = false;
};

} // namespace velloran
