// chart/data/interval_calculator.cpp
#include "chart/data/interval_calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/data/power_of_ten.h"

namespace velloran {

namespace {

// The mark a step below AFirst, or AFirst itself where that step leaves the range of doubles.
double StepBelow(double AFirst, double AStep) {
  const double below = AFirst - AStep;
  return std::isinf(below) ? AFirst : below;
}

class TIntervalCalculator {
public:
  TIntervalCalculator(const TValuesInRangeParams &AParams,
                      const TChartAxisIntervalParams &AIntervals, const TMarkImageMapping &AMapping,
                      double AMin, double AMax);

  TIntervalChoice Run();

private:
  void CountBounds();
  void SearchNiceSteps();
  void DivideEvenly();
  void TryStep(double AStep);

  // The width divided into ACount intervals. A width beyond the largest double is formed in
  // long double, where it fits.
  double WidthOver(int64_t ACount) const {
    const double width = FMax - FMin;
    if (std::isfinite(width)) return width / static_cast<double>(ACount);
    return static_cast<double>((static_cast<long double>(FMax) - FMin) / ACount);
  }
  // Scale of a length, never below 1 so that it can divide.
  int64_t ScaledDivisor(int32_t ALength) const {
    return std::max<int64_t>(FParams.Scale(std::max(ALength, 2)), 1);
  }

  const TValuesInRangeParams &FParams;
  const TChartAxisIntervalParams &FIntervals;
  const TMarkImageMapping &FMapping;
  const double FMin;
  const double FMax;
  const bool FUseCount;
  const bool FUseMinLength;
  const bool FUseMaxLength;
  int64_t FScaledMinLength = 0;
  int64_t FScaledMaxLength = 0;
  int64_t FMinCount = 2;
  int64_t FMaxCount = 2;

  int64_t FBestCount = 0; // 0: no step found yet
  TIntervalChoice FBest;
};

TIntervalCalculator::TIntervalCalculator(const TValuesInRangeParams &AParams,
                                         const TChartAxisIntervalParams &AIntervals,
                                         const TMarkImageMapping &AMapping, double AMin,
                                         double AMax)
    : FParams(AParams), FIntervals(AIntervals), FMapping(AMapping), FMin(AMin), FMax(AMax),
      FUseCount(AIntervals.Options().Contains(aipUseCount)),
      FUseMinLength(AIntervals.Options().Contains(aipUseMinLength)),
      FUseMaxLength(AIntervals.Options().Contains(aipUseMaxLength)) {
  if (FUseMinLength) FScaledMinLength = FParams.Scale(FIntervals.MinLength());
  if (FUseMaxLength) FScaledMaxLength = FParams.Scale(FIntervals.MaxLength());
}

TIntervalChoice TIntervalCalculator::Run() {
  CountBounds();
  if (FIntervals.Options().Contains(aipUseNiceSteps)) SearchNiceSteps();
  if (FBestCount <= 0) DivideEvenly();
  return FBest;
}

void TIntervalCalculator::CountBounds() {
  const int32_t maxImage = FMapping.ToImage(FMax);
  const int32_t minImage = FMapping.ToImage(FMin);
  const int64_t length = ImageDistance(maxImage, minImage);
  const int64_t minSpacing = FUseMinLength ? ScaledDivisor(FIntervals.MinLength()) : 2;
  FMaxCount = std::max<int64_t>(length / minSpacing, 2);
  if (FUseMaxLength)
    FMinCount = std::max<int64_t>((length + 1) / ScaledDivisor(FIntervals.MaxLength()), 2);
}

// From the coarsest decade down: without aipUseCount the first decade in which any multiplier
// fits ends the search; with it every decade down to the finest is tried.
void TIntervalCalculator::SearchNiceSteps() {
  const double finest = WidthOver(FMaxCount);
  const double coarsest = WidthOver(FMinCount);
  // A range only a few denormals wide divides into 0: there is no decade to start from.
  if (!(finest > 0 && coarsest > 0)) return;
  const double lower = std::max(PowerOfTen(DecadeExponent(finest)), FParams.SmallestStep);
  double decade = 10 * PowerOfTen(DecadeExponent(coarsest));
  // A decade beyond the largest double has only infinite steps, and a tenth of it stays
  // infinite: the search starts a decade lower.
  if (std::isinf(decade)) decade = PowerOfTen(DecadeExponent(coarsest));
  // A decade that has shrunk to 0 would never fall below a lower limit of 0.
  while (decade >= lower && decade > 0) {
    for (double multiplier : FIntervals.StepValues()) TryStep(multiplier * decade);
    if (!FUseCount && FBestCount > 0) break;
    decade *= 0.1;
  }
}

void TIntervalCalculator::DivideEvenly() {
  FBestCount = FMinCount;
  if (FUseCount) {
    // Raised to the lower bound first, so a lower bound above the upper one still gives way.
    const int64_t wanted = FIntervals.Count();
    FBestCount = wanted < FMinCount ? FMinCount : std::min(wanted, FMaxCount);
  }
  FBest.Step = WidthOver(FBestCount);
  FBest.Start = StepBelow(FMin, FBest.Step);
}

void TIntervalCalculator::TryStep(double AStep) {
  if (!(AStep > 0) || !std::isfinite(AStep)) return;
  const double first = std::trunc(FMin / AStep) * AStep;
  double m = first;
  int32_t p = FMapping.ToImage(m);
  int64_t count = 0;
  while (FMax >= m) {
    const double next = AStep + m;
    if (next == m) return;  // the step is lost in the magnitude of the values
    if (std::isinf(next)) { // the step beyond Max lies beyond the largest double
      ++count;
      break;
    }
    const int32_t q = FMapping.ToImage(next);
    const int64_t distance = ImageDistance(p, q);
    if (FUseMinLength && distance < FScaledMinLength) return;
    if (FUseMaxLength && distance > FScaledMaxLength) return;
    m = next;
    p = q;
    ++count;
  }
  if (FUseCount && FBestCount > 0) {
    const int64_t wanted = FIntervals.Count();
    if (std::abs(count - wanted) >= std::abs(FBestCount - wanted)) return;
  }
  FBest.Start = StepBelow(first, AStep);
  FBest.Step = AStep;
  FBestCount = count;
}

} // namespace

TIntervalChoice CalculateIntervals(const TValuesInRangeParams &AParams,
                                   const TChartAxisIntervalParams &AIntervals,
                                   const TMarkImageMapping &AMapping, double AMin, double AMax) {
  return TIntervalCalculator(AParams, AIntervals, AMapping, AMin, AMax).Run();
}

} // namespace velloran
