// tests/data/mark_test_axis.h
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/data/axis_interval_params.h"
#include "chart/data/values_in_range_params.h"

namespace velloran::test {

// A vertical axis as the marks see it: graph values GraphLow .. GraphHigh land on Length pixels
// (GraphLow at the bottom), optionally through a base-10 logarithm, and the drawer scales
// lengths by ScaleFactor.
struct TMarkTestAxis {
  double GraphLow = 0;
  double GraphHigh = 100;
  int32_t Length = 300;
  bool Log10 = false;
  int32_t ScaleFactor = 1;

  double AxisToGraph(double AX) const {
    if (!Log10) return AX;
    return AX > 0 ? std::log10(AX) : -std::numeric_limits<double>::infinity();
  }
  double GraphToAxis(double AX) const { return Log10 ? std::pow(10.0, AX) : AX; }
  // Clamped, then rounded ties to even, as the chart maps graph values to pixels.
  int32_t GraphToPixel(double AX) const {
    double v = Length - (AX - GraphLow) * Length / (GraphHigh - GraphLow);
    if (v < -2147483647.0)
      v = -2147483647.0;
    else if (v > 2147483647.0)
      v = 2147483647.0;
    return static_cast<int32_t>(std::nearbyint(v));
  }
  int32_t Scale(int32_t ALength) const { return ALength * ScaleFactor; }

  TValuesInRangeParams Params(double AMin, double AMax,
                              const TChartAxisIntervalParams *AIntervals) const {
    TValuesInRangeParams p;
    p.AxisToGraph = {this, &TMarkTestAxis::AxisToGraph};
    p.GraphToAxis = {this, &TMarkTestAxis::GraphToAxis};
    p.GraphToPixel = {this, &TMarkTestAxis::GraphToPixel};
    p.Scale = {this, &TMarkTestAxis::Scale};
    p.Intervals = AIntervals;
    p.Min = AMin;
    p.Max = AMax;
    p.UseY = true;
    return p;
  }
};

} // namespace velloran::test
