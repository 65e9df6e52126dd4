// tests/data/plain_double_marks.h
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "chart/data/axis_interval_params.h"
#include "chart/data/power_of_ten.h"
#include "tests/data/mark_test_axis.h"

namespace velloran::test {

// The interval source's marks evaluated the plain way: every step in double, in the order the
// mark rules state them, with none of the guards for ranges beyond the largest double and no
// Tolerance rounding. For ordinary ranges the interval source must agree with it bit for bit.
class TPlainDoubleMarks {
public:
  TPlainDoubleMarks(const TMarkTestAxis &AAxis, const TChartAxisIntervalParams &AIntervals)
      : FAxis(AAxis), FIntervals(AIntervals),
        FGraphCoords(AIntervals.Options().Contains(aipGraphCoords)) {}

  // Marks run from one step below the range to the first mark past AMax. For 0 to 100 with a nice
  // step of 10, FStart is -10 and the 13 values are -10, 0, ... 110.
  std::vector<double> Values(double AMin, double AMax) {
    std::vector<double> values;
    if (AMin >= AMax) return values;
    FMin = AMin;
    FMax = AMax;
    if (FGraphCoords) {
      FMin = FAxis.AxisToGraph(AMin);
      FMax = FAxis.AxisToGraph(AMax);
    }
    ChooseStep();
    if (!(FStep > 0)) return values;
    // The cast to float matters: a quotient just short of a whole number, such as 12.99999999,
    // becomes 13 rather than being cut to 12.
    const double count = std::fmin((FMax - FStart) / FStep + 2, 10000);
    const auto n = static_cast<int64_t>(static_cast<float>(count));
    double v = FStart;
    for (int64_t i = 0; i < n; ++i) {
      // Snapping v itself, not just the stored value, keeps the summing error around zero out of
      // the later marks.
      if (std::fabs(v) <= 1e-12) v = 0;
      values.push_back(v);
      if (v > FMax) break;
      v = v + FStep;
    }
    if (FGraphCoords)
      for (double &value : values) value = FAxis.GraphToAxis(value);
    return values;
  }

private:
  bool Has(TAxisIntervalParamOption AOption) const {
    return FIntervals.Options().Contains(AOption);
  }
  // GraphToPixel takes graph values, which FMin, FMax and the steps already are when FGraphCoords
  // is set.
  int32_t ToImage(double AValue) const {
    return FAxis.GraphToPixel(FGraphCoords ? AValue : FAxis.AxisToGraph(AValue));
  }

  void ChooseStep() {
    const int64_t length = std::llabs(int64_t{ToImage(FMax)} - ToImage(FMin));
    const int64_t d = Has(aipUseMinLength) ? FAxis.Scale(std::max(FIntervals.MinLength(), 2)) : 2;
    FMaxCount = std::max<int64_t>(length / d, 2);
    FMinCount = 2;
    if (Has(aipUseMaxLength))
      FMinCount =
          std::max<int64_t>((length + 1) / FAxis.Scale(std::max(FIntervals.MaxLength(), 2)), 2);
    FBestCount = 0;
    FStep = 0;
    if (Has(aipUseNiceSteps)) {
      // Decades are tried from coarse to fine. Without aipUseCount the first decade with an
      // accepted step ends the search, and within it the last accepted step value wins.
      double m = 10 * PowerOfTen(DecadeExponent((FMax - FMin) / static_cast<double>(FMinCount)));
      for (;;) {
        const double lower =
            PowerOfTen(DecadeExponent((FMax - FMin) / static_cast<double>(FMaxCount)));
        if (!(m >= lower)) break;
        for (double s : FIntervals.StepValues()) TryStep(s * m);
        if (!Has(aipUseCount) && FBestCount > 0) break;
        m = m * 0.1;
      }
    }
    // A step can be accepted with a count of 0: for -5 to -3 and step 10, first is 0, already
    // above FMax. Such a step is replaced by the even division below.
    if (FBestCount > 0) return;
    FBestCount = FMinCount;
    if (Has(aipUseCount)) {
      const int64_t wanted = FIntervals.Count();
      FBestCount = wanted < FMinCount ? FMinCount : std::min(wanted, FMaxCount);
    }
    FStep = (FMax - FMin) / static_cast<double>(FBestCount);
    FStart = FMin - FStep;
  }

  void TryStep(double AStep) {
    if (!(AStep > 0)) return;
    // trunc goes towards zero, so a negative FMin of -25 with step 10 gives -20; FStart, one step
    // lower at -30, still covers the range's beginning.
    const double first = std::trunc(FMin / AStep) * AStep;
    double m = first;
    int32_t p = ToImage(m);
    int64_t count = 0;
    while (FMax >= m) {
      const int32_t q = ToImage(AStep + m);
      const int64_t d = std::llabs(int64_t{p} - q);
      if (Has(aipUseMinLength) && d < FAxis.Scale(FIntervals.MinLength())) return;
      if (Has(aipUseMaxLength) && d > FAxis.Scale(FIntervals.MaxLength())) return;
      m = AStep + m;
      p = q;
      count = count + 1;
    }
    // On a tie the earlier candidate stays.
    if (Has(aipUseCount) && FBestCount > 0 &&
        std::llabs(count - FIntervals.Count()) >= std::llabs(FBestCount - FIntervals.Count()))
      return;
    FStart = first - AStep;
    FStep = AStep;
    FBestCount = count;
  }

  // Held by reference, so the axis and the intervals must outlive this object.
  const TMarkTestAxis &FAxis;
  const TChartAxisIntervalParams &FIntervals;
  const bool FGraphCoords;
  double FMin = 0;
  double FMax = 0;
  int64_t FMinCount = 2;
  int64_t FMaxCount = 2;
  int64_t FBestCount = 0;
  double FStart = 0;
  double FStep = 0;
};

} // namespace velloran::test
