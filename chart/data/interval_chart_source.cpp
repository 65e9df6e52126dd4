// chart/data/interval_chart_source.cpp
#include "chart/data/interval_chart_source.h"

#include <cmath>
#include <limits>
#include <utility>

#include "chart/data/chart_error.h"
#include "chart/data/interval_calculator.h"
#include "chart/data/mark_image_mapping.h"
#include "chart/data/values_in_range_params.h"
#include "platform/exception.h"

namespace velloran {

namespace {

constexpr double kMaxMarkCount = 10000;

// (AMax - AStart) / AStep + 2 marks at most, rounded to single precision once: without that,
// 0 .. 1 in steps of 0.2 from -0.2 gives 7.999999999999999 and loses its last mark.
size_t MarkCount(double AStart, double AStep, double AMax) {
  const double distance = AMax - AStart;
  double count = distance / AStep + 2;
  // A distance beyond the largest double: the same step in long double, where it fits.
  if (!std::isfinite(distance))
    count = static_cast<double>((static_cast<long double>(AMax) - AStart) / AStep) + 2;
  if (std::isnan(count)) return 0;
  const float limited = static_cast<float>(std::min(count, kMaxMarkCount));
  return limited < 1 ? 0 : static_cast<size_t>(limited);
}

// One step at or below AMin up to the first value beyond AMax, at most AValues.size() values.
void FillSteps(double AStart, double AStep, double AMax, std::vector<TChartValueText> &AValues) {
  // While the sum climbs from AStart towards 0, each step rounds it by at most half a unit in
  // the last place of AStart: a value within i such units of 0 met 0, at any magnitude.
  const double roundingPerStep = std::fabs(AStart) * std::numeric_limits<double>::epsilon();
  double v = AStart;
  for (size_t i = 0; i < AValues.size(); ++i) {
    // the sum of steps that should have met 0 exactly
    if (std::fabs(v) <= 1e-12 || std::fabs(v) <= static_cast<double>(i) * roundingPerStep) v = 0;
    if (std::isinf(v)) { // a step beyond the largest double: no value to show
      AValues.resize(i);
      return;
    }
    AValues[i].Value = v;
    if (v > AMax) {
      AValues.resize(i + 1);
      return;
    }
    v += AStep;
  }
}

} // namespace

TIntervalChartSource::TIntervalChartSource(TComponent *AOwner)
    : TCustomChartSource(AOwner), FParams(std::make_unique<TChartAxisIntervalParams>(this)) {}

TIntervalChartSource::~TIntervalChartSource() = default;

void TIntervalChartSource::SetParams(const TChartAxisIntervalParams *AValue) {
  if (AValue == FParams.get()) return;
  FParams->Assign(AValue);
  DropCaches();
  Notify();
}

void TIntervalChartSource::SetXCount(uint32_t) { throw EXCountError(); }

void TIntervalChartSource::SetYCount(uint32_t) { throw EYCountError(); }

void TIntervalChartSource::ValuesInRange(const TValuesInRangeParams &AParams,
                                         std::vector<TChartValueText> &AValues) const {
  if (AParams.Min >= AParams.Max) return;
  const TChartAxisIntervalParams &intervals = *FParams;
  const bool graphCoords = intervals.Options().Contains(aipGraphCoords);

  double lo = AParams.Min;
  double hi = AParams.Max;
  if (graphCoords) {
    lo = AParams.AxisToGraph(lo);
    hi = AParams.AxisToGraph(hi);
    if (lo > hi) std::swap(lo, hi); // a decreasing transformation
  }
  // Ends at -infinity (a logarithm of 0) leave no decade to start from.
  if (!(std::isfinite(lo) && std::isfinite(hi) && lo < hi)) return;

  const TMarkImageMapping mapping(AParams, intervals, graphCoords);
  const TIntervalChoice choice = CalculateIntervals(AParams, intervals, mapping, lo, hi);
  if (!(choice.Step > 0) || !std::isfinite(choice.Step)) return;

  AValues.resize(MarkCount(choice.Start, choice.Step, hi));
  FillSteps(choice.Start, choice.Step, hi, AValues);

  if (graphCoords)
    for (TChartValueText &mark : AValues) mark.Value = AParams.GraphToAxis(mark.Value);
  FMarkTexts.Begin(AParams.Format);
  for (size_t i = 0; i < AValues.size(); ++i) {
    TChartValueText &mark = AValues[i];
    mark.Value = mapping.RoundToImage(mark.Value);
    mark.Text = FMarkTexts.Text(i, mark.Value);
  }
}

} // namespace velloran
