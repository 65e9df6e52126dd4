/*
 * Converts probabilities to standard normal quantiles with a rational approximation, and back with
 * the error function. The forward direction splits the open interval from 0 to 1 into two tails
 * and a centre, each with a fitted formula. As only the forward direction is fitted, a round trip
 * returns the probability approximately.
 */
#include "chart/transform/cumul_norm_distr_transform.h"
#include "platform/special_values.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Acklam's rational approximation of the inverse normal distribution function.
constexpr double A[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                        1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
constexpr double B[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                        6.680131188771972e+01, -1.328068155288572e+01};
constexpr double C[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                        -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
constexpr double D[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                        3.754408661907416e+00};

// The limits mirror each other around 0.5, which lets one tail formula serve both ends; the limits
// themselves belong to the centre.
constexpr double kLow = 0.02425;
constexpr double kHigh = 0.97575;

// The tails, with q = sqrt(-2 ln p) of the nearer end.
double Tail(double q) {
  return (((((C[0] * q + C[1]) * q + C[2]) * q + C[3]) * q + C[4]) * q + C[5]) /
         ((((D[0] * q + D[1]) * q + D[2]) * q + D[3]) * q + 1);
}

// Works on the distance from 0.5; the result is odd in q, so 0.5 gives exactly 0.
double Central(double AP) {
  double q = AP - 0.5;
  double r = q * q;
  return (((((A[0] * r + A[1]) * r + A[2]) * r + A[3]) * r + A[4]) * r + A[5]) * q /
         (((((B[0] * r + B[1]) * r + B[2]) * r + B[3]) * r + B[4]) * r + 1);
}

} // namespace

TCumulNormDistrAxisTransform::TCumulNormDistrAxisTransform(TComponent *AOwner)
    : TAxisTransform(AOwner) {}

double TCumulNormDistrAxisTransform::AxisToGraph(double AX) const {
  if (AX <= 0) return -kInfinity;
  if (!(AX < 1)) return kInfinity; // NaN too
  if (AX < kLow) return Tail(std::sqrt(-2 * std::log(AX)));
  if (AX <= kHigh) return Central(AX);
  // Tail returns the negative quantile of the lower end, so the upper end negates it: 0.01 gives
  // about -2.326 and 0.99 about 2.326.
  return -Tail(std::sqrt(-2 * std::log(1 - AX)));
}

double TCumulNormDistrAxisTransform::GraphToAxis(double AX) const {
  // Infinities return to the ends of the scale, since erf reaches 1 there: +infinity gives 1 and
  // -infinity gives 0.
  if (AX > 0) return (1 + std::erf(AX / std::numbers::sqrt2)) / 2;
  if (AX < 0) return (1 - std::erf(-AX / std::numbers::sqrt2)) / 2;
  if (AX == 0) return 0.5;
  return 0; // NaN
}

} // namespace velloran
