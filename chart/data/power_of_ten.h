// chart/data/power_of_ten.h
#pragma once

#include <cmath>

namespace velloran {

// 10^AExponent as the nearest double. Up to 10^22 the powers are exact, and so is their
// quotient by one another, which is what keeps 333 / 10 at exactly 33.3.
inline double PowerOfTen(int AExponent) {
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kLast = sizeof kExact / sizeof kExact[0] - 1;
  if (AExponent >= 0 && AExponent <= kLast) return kExact[AExponent];
  if (AExponent < 0 && AExponent >= -kLast) return 1 / kExact[-AExponent];
  return std::pow(10.0, AExponent);
}

// The exponent of the largest power of ten not above AValue (AValue > 0 and finite).
inline int DecadeExponent(double AValue) {
  return static_cast<int>(std::floor(std::log10(AValue)));
}

} // namespace velloran
