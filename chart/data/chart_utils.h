// chart/data/chart_utils.h
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/format.h"

namespace velloran {

class TStrings;

// Widens [AMin, AMax] so that it holds AValue. NaN widens nothing; from the empty range
// (+inf, -inf) the first value sets both bounds.
inline void WidenMinMax(double AValue, double &AMin, double &AMax) {
  // NaN fails both comparisons. Selections rather than branches: minsd and maxsd.
  AMin = AValue < AMin ? AValue : AMin;
  AMax = AValue > AMax ? AValue : AMax;
}

// WidenMinMax for a finite AValue only.
inline void WidenFiniteMinMax(double AValue, double &AMin, double &AMax) {
  if (std::isfinite(AValue)) WidenMinMax(AValue, AMin, AMax);
}

inline void WidenMinMax(int32_t AValue, int32_t &AMin, int32_t &AMax) {
  if (AValue < AMin) AMin = AValue;
  if (AValue > AMax) AMax = AValue;
}

// Totals and stacked sums count a missing value as 0.
inline double ZeroIfNaN(double AValue) { return std::isnan(AValue) ? 0 : AValue; }

// AValue limited to the finite doubles. Sums and differences of extents are formed in long
// double, where the largest doubles do not overflow; their results come back through here.
inline double ToFiniteDouble(long double AValue) {
  constexpr long double largest = std::numeric_limits<double>::max();
  return static_cast<double>(std::clamp(AValue, -largest, largest));
}

// The default number format with '.' as the decimal separator: every number the chart stores or
// reads for itself uses it, whatever the user's locale. Taken before main starts.
const TFormatSettings &DotFormatSettings();

// Reads a real in the dot format, else in the user's format, else 0. Never fails.
double StrToFloatDotOrLocal(std::string_view AText);

// Fills ADest (or, when it is nullptr, a new list that the caller then owns) with the pieces of
// AText between delimiters and returns it. Every delimiter separates: empty pieces stay, and so
// do spaces inside pieces.
TStrings *Split(std::string_view AText, TStrings *ADest, char ADelimiter);
// The same pieces without a string list.
std::vector<std::string> Split(std::string_view AText, char ADelimiter);

template <typename T> T *IfThen(bool ACondition, T *A, T *B) { return ACondition ? A : B; }

// Published defaults: there is no reflection. A constructor assigns each declared default
// through its setter, in the documented order, wherever the setter's change reaction has to
// run (for the interval parameters: SetCount(5); SetMaxLength(50); ...). Defaults whose
// reaction need not run are plain member initialisers.

} // namespace velloran
