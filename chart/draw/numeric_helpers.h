// chart/draw/numeric_helpers.h
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/special_values.h"

namespace velloran {

// Numeric helpers that treat NaN and infinity safely. They run once per segment or mark while a
// chart is painted, so they live here, inline, and allocate nothing.

constexpr double PositiveInfinity() { return kInfinity; }

inline bool IsInfinite(double AValue) { return std::isinf(AValue); }
inline bool IsNaN(double AValue) { return std::isnan(AValue); }

// True when AValue lies between the two bounds, in either order. Every comparison with a NaN
// is false, so a NaN anywhere gives false.
inline bool InRangeNaNSafe(double AValue, double ABound1, double ABound2) {
  const double lo = ABound1 > ABound2 ? ABound2 : ABound1;
  const double hi = ABound1 > ABound2 ? ABound1 : ABound2;
  return lo <= AValue && AValue <= hi;
}

// The bits of AValue as an integer that grows with the value: +0 and -0 both give 0 and
// adjacent doubles give adjacent integers.
inline int64_t OrderedBits(double AValue) {
  const uint64_t bits = std::bit_cast<uint64_t>(AValue);
  if (static_cast<int64_t>(bits) >= 0) return static_cast<int64_t>(bits);
  return static_cast<int64_t>((uint64_t{1} << 63) - bits); // 2^63 - b, modulo 2^64
}

// True when AValue lies in [ALo, AHi] or at most AMaxUlps representable doubles outside it.
// The bounds are not swapped.
inline bool InRangeWithinUlps(double AValue, double ALo, double AHi, uint16_t AMaxUlps) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const int64_t value = OrderedBits(AValue);
  const int64_t lo = OrderedBits(ALo);
  const int64_t hi = OrderedBits(AHi);
  // NaNs reach the ends of the 64-bit range: saturate there instead of overflowing.
  const int64_t lower = lo < kMin + AMaxUlps ? kMin : lo - AMaxUlps;
  const int64_t upper = hi > kMax - AMaxUlps ? kMax : hi + AMaxUlps;
  return lower <= value && value <= upper;
}

// Moves both bounds outwards by ACoeff times the width (inwards for a negative ACoeff). An
// infinite bound leaves the range as it is; NaN bounds propagate.
inline void WidenRange(double &ALo, double &AHi, double ACoeff) {
  if (IsInfinite(ALo) || IsInfinite(AHi)) return;
  const double d = AHi - ALo;
  ALo = ALo - ACoeff * d;
  AHi = AHi + ACoeff * d;
}

// The smaller of the two, a NaN counting as missing; B when they are equal.
inline double MinIgnoringNaN(double A, double B) {
  if (IsNaN(A)) return B;
  if (IsNaN(B)) return A;
  return A < B ? A : B;
}

// Raises ERangeError. Kept out of line so that the inline conversions stay small.
[[noreturn]] void RaiseRangeError();

// The nearest 32-bit integer, ties to even (std::rint rounds like std::nearbyint under the
// default rounding mode, and the compiler inlines it). A result that does not fit, and NaN,
// raise ERangeError.
inline int32_t RoundToCoord(double AValue) {
  const double r = std::rint(AValue);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) RaiseRangeError();
  return static_cast<int32_t>(r);
}

inline int32_t RoundToCoord(long double AValue) {
  const long double r = std::rint(AValue);
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) RaiseRangeError();
  return static_cast<int32_t>(r);
}

} // namespace velloran
