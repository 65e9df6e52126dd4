// chart/data/mark_image_mapping.cpp
#include "chart/data/mark_image_mapping.h"

#include <cmath>

#include "chart/data/power_of_ten.h"

namespace velloran {

namespace {

// log10 of the largest 64-bit integer: v / 10^j must still fit one.
const double kLog10MaxInt64 = std::log10(9223372036854775807.0);

// AValue rounded to a multiple of 10^AExponent, ties to even. Below 10^0 the value is scaled
// up by an exact power of ten and divided back, so that 333 / 10 gives exactly 33.3.
double RoundToPowerOfTen(double AValue, int AExponent) {
  if (AExponent < 0) {
    const double factor = PowerOfTen(-AExponent);
    if (!std::isfinite(factor)) return AValue; // beyond the range of doubles: no rounding
    const double multiple = std::nearbyint(AValue * factor);
    return multiple == 0 ? 0 : multiple / factor; // an integer times r: never -0
  }
  const double factor = PowerOfTen(AExponent);
  const double multiple = std::nearbyint(AValue / factor);
  return multiple == 0 ? 0 : multiple * factor;
}

} // namespace

TMarkImageMapping::TMarkImageMapping(const TValuesInRangeParams &AParams,
                                     const TChartAxisIntervalParams &AIntervals,
                                     bool AValuesInGraphSpace)
    : FParams(AParams), FTolerance(AIntervals.Tolerance()),
      FValuesInGraphSpace(AValuesInGraphSpace) {}

int32_t TMarkImageMapping::ToImage(double AValue) const {
  if (!FValuesInGraphSpace) AValue = FParams.AxisToGraph(AValue);
  return FParams.GraphToPixel(AValue);
}

int32_t TMarkImageMapping::AxisToImage(double AValue) const {
  return FParams.GraphToPixel(FParams.AxisToGraph(AValue));
}

double TMarkImageMapping::RoundToImage(double AValue) const {
  if (FTolerance == 0 || AValue == 0 || !std::isfinite(AValue)) return AValue;
  const int32_t exact = AxisToImage(AValue);
  int exponent = static_cast<int>(std::floor(std::log10(std::fabs(AValue)) - kLog10MaxInt64 + 1));
  double v = AValue;
  while (v != 0) {
    const double rounded = RoundToPowerOfTen(v, exponent);
    if (ImageDistance(AxisToImage(rounded), exact) >= FTolerance) break;
    v = rounded;
    ++exponent;
  }
  return v;
}

} // namespace velloran
