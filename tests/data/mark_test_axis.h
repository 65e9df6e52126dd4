// tests/data/mark_test_axis.h
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/data/axis_interval_params.h"
#include "chart/data/values_in_range_params.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/logarithm_transform.h"

namespace velloran::test {

// A chain holding one enabled base-10 logarithm, as the program's left axis has it.
inline const TChartAxisTransformations &Log10Chain() {
  static const TChartAxisTransformations &chain = []() -> const TChartAxisTransformations & {
    auto *result = new TChartAxisTransformations();
    auto *log = new TLogarithmAxisTransform();
    log->SetBase(10);
    log->SetTransformations(result); // the chain owns it
    return *result;
  }();
  return chain;
}

// A vertical axis as the marks see it: graph values GraphLow .. GraphHigh land on Length pixels
// (GraphLow at the bottom), through the identity chain or a base-10 logarithm chain, and the
// drawer scales lengths by ScaleFactor.
struct TMarkTestAxis {
  double GraphLow = 0;
  double GraphHigh = 100;
  int32_t Length = 300;
  bool Log10 = false;
  int32_t ScaleFactor = 1;

  const TChartAxisTransformations &Chain() const {
    return Log10 ? Log10Chain() : IdentityTransformations();
  }
  double AxisToGraph(double AX) const { return Chain().AxisToGraph(AX); }
  double GraphToAxis(double AX) const { return Chain().GraphToAxis(AX); }
  // Clamped, then rounded ties to even, as the chart maps graph values to pixels.
  int32_t GraphToPixel(double AX) const {
    // In double, as the chart's mapping; a range as wide as the doubles overflows there and is
    // taken again in long double.
    double v = Length - (AX - GraphLow) * Length / (GraphHigh - GraphLow);
    if (!std::isfinite(GraphHigh - GraphLow) || !std::isfinite(AX - GraphLow))
      v = static_cast<double>(Length - (static_cast<long double>(AX) - GraphLow) * Length /
                                           (static_cast<long double>(GraphHigh) - GraphLow));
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
