// tests/fuzz/fuzz_support.h
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart/data/chart_data_item.h"
#include "chart/data/custom_chart_source.h"

namespace velloran::fuzz {

// A broken invariant: libFuzzer keeps the input that caused it as a crash.
[[noreturn]] inline void Fail(const char *ACondition, const char *AFile, int ALine,
                              const std::string &ADetail) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n%s\n", AFile, ALine, ACondition,
               ADetail.c_str());
  std::abort();
}

// The do-while makes the macro a single statement, so it can stand unbraced under an if or a for.
// The detail is evaluated only on failure, so callers can build long messages at no cost to
// passing runs. Unlike assert, it does not depend on NDEBUG.
#define FUZZ_CHECK(condition, detail)                                                              \
  do {                                                                                             \
    if (!(condition)) ::velloran::fuzz::Fail(#condition, __FILE__, __LINE__, (detail));            \
  } while (false)

// The same bits; every NaN counts as the same value (their payloads are not data).
inline bool SameDouble(double A, double B) {
  if (std::isnan(A) || std::isnan(B)) return std::isnan(A) && std::isnan(B);
  // Plain == would take 0 and -0 for equal; their bits differ in the sign.
  return std::bit_cast<uint64_t>(A) == std::bit_cast<uint64_t>(B);
}

// Seventeen significant digits identify any finite double, and the hexadecimal bits also show a
// NaN's payload. The longest text takes 45 characters, so it fits the buffer.
inline std::string Bits(double AValue) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (0x%016llx)", AValue,
                static_cast<unsigned long long>(std::bit_cast<uint64_t>(AValue)));
  return text;
}

inline bool SameRect(const TDoubleRect &A, const TDoubleRect &B) {
  return SameDouble(A.A.X, B.A.X) && SameDouble(A.A.Y, B.A.Y) && SameDouble(A.B.X, B.B.X) &&
         SameDouble(A.B.Y, B.B.Y);
}

inline std::string RectText(const TDoubleRect &ARect) {
  return "(" + Bits(ARect.A.X) + ", " + Bits(ARect.A.Y) + ") .. (" + Bits(ARect.B.X) + ", " +
         Bits(ARect.B.Y) + ")";
}

// The extent and total that the source keeps equal the ones it computes afresh, and the extent
// holds every finite item.
inline void CheckCaches(TCustomChartSource &ASource) {
  const TDoubleRect cachedExtent = ASource.DataExtent();
  const TDoubleRect cachedFinite = ASource.FiniteDataExtent();
  const double cachedSum = ASource.SumOfY();
  // The kept values must be read before this call; afterwards the source has to compute them
  // again, and the checks would compare fresh values with each other.
  ASource.DropCaches();
  const TDoubleRect extent = ASource.DataExtent();
  const TDoubleRect finite = ASource.FiniteDataExtent();
  const double sum = ASource.SumOfY();
  FUZZ_CHECK(SameRect(cachedExtent, extent),
             "cached " + RectText(cachedExtent) + "\nrescan " + RectText(extent));
  FUZZ_CHECK(SameRect(cachedFinite, finite),
             "cached finite " + RectText(cachedFinite) + "\nrescan " + RectText(finite));
  // Bitwise equality is strict for a running total: adding 0.2 to 0.1 and taking it off again
  // leaves 0.10000000000000003, which would fail against a fresh 0.1.
  FUZZ_CHECK(SameDouble(cachedSum, sum), "cached " + Bits(cachedSum) + ", rescan " + Bits(sum));
  for (int32_t i = 0; i < ASource.Count(); ++i) {
    const TChartDataItem &item = ASource.Item(i);
    // X and Y are tested separately, so an item with a NaN Y must still have its finite X inside
    // the extent.
    if (std::isfinite(item.X))
      FUZZ_CHECK(extent.A.X <= item.X && item.X <= extent.B.X, "X of item " + std::to_string(i));
    if (std::isfinite(item.Y))
      FUZZ_CHECK(extent.A.Y <= item.Y && item.Y <= extent.B.Y, "Y of item " + std::to_string(i));
  }
}

} // namespace velloran::fuzz
