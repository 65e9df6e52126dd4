// chart/data/interval_calculator.h
#pragma once

#include "chart/data/axis_interval_params.h"
#include "chart/data/mark_image_mapping.h"
#include "chart/data/values_in_range_params.h"

namespace velloran {

// The first mark and the distance between marks; no marks when Step is not above 0.
struct TIntervalChoice {
  double Start = 0;
  double Step = 0;
};

// Chooses the spacing of evenly spaced marks over AMin .. AMax (finite, AMin < AMax, in the space
// AMapping takes): the nice step whose marks keep the wanted pixel distances, or else the range
// divided evenly.
TIntervalChoice CalculateIntervals(const TValuesInRangeParams &AParams,
                                   const TChartAxisIntervalParams &AIntervals,
                                   const TMarkImageMapping &AMapping, double AMin, double AMax);

} // namespace velloran
