// chart/data/mark_image_mapping.h
#pragma once

#include <cstdint>

#include "chart/data/axis_interval_params.h"
#include "chart/data/values_in_range_params.h"

namespace velloran {

// The distance between two image coordinates; 64 bits, as clamped coordinates can lie 2^32
// pixels apart.
inline int64_t ImageDistance(int32_t A, int32_t B) {
  const int64_t d = int64_t{A} - int64_t{B};
  return d < 0 ? -d : d;
}

// Where mark values land on screen, through the mappings of a TValuesInRangeParams.
class TMarkImageMapping {
public:
  // AValuesInGraphSpace: the values passed to ToImage are graph values already (steps built
  // with aipGraphCoords); otherwise they are axis values and go through AxisToGraph first.
  TMarkImageMapping(const TValuesInRangeParams &AParams, const TChartAxisIntervalParams &AIntervals,
                    bool AValuesInGraphSpace);

  int32_t ToImage(double AValue) const;

  // AValue (an axis value) rounded to the coarsest power of ten that moves its mark by less
  // than Tolerance pixels; unchanged when Tolerance is 0.
  double RoundToImage(double AValue) const;

private:
  int32_t AxisToImage(double AValue) const;

  const TValuesInRangeParams &FParams;
  uint32_t FTolerance;
  bool FValuesInGraphSpace;
};

// The "too close" test of marks that must stay MinLength pixels apart: a mark is too close when
// it lies less than that from the last mark that passed. The first mark after a reset passes.
class TMinLengthFilter {
public:
  explicit TMinLengthFilter(int32_t AMinLength) : FMinLength(AMinLength) {}

  void Reset() { FHasPrevious = false; }

  bool TooClose(int32_t AImage) {
    if (FHasPrevious && ImageDistance(AImage, FPrevious) < FMinLength) return true;
    FPrevious = AImage;
    FHasPrevious = true;
    return false;
  }

private:
  int64_t FMinLength;
  int32_t FPrevious = 0;
  bool FHasPrevious = false;
};

} // namespace velloran
