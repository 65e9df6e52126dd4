// chart/data/exact_sum.h
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace velloran {

// The exact sum of any number of doubles, rounded once when it is read. Values can be taken out
// again without a trace, so a running total never drifts from the sum of what it holds: after
// 1e17 and 1 are added and 1e17 is subtracted, it reads 1. NaN counts as 0; infinities are
// counted apart, and both signs together make the sum NaN.
//
// Every finite double is an integer multiple of 2^-1074 below 2^1024. The sum is kept as such a
// multiple in 32-bit digits, each in a signed 64-bit chunk with room for 2^31 unpropagated
// additions, so that adding into them touches three chunks and carries nothing. Values of one
// binary exponent in a row, as the Y of neighbouring points mostly are, are first summed as
// integers in a run that goes into the chunks when the exponent changes or the run is full.
class TExactSum {
public:
  void Add(double AValue) { Accumulate(AValue, false); }
  void Subtract(double AValue) { Accumulate(AValue, true); }
  void Clear() { *this = TExactSum(); }

  // The sum rounded to the nearest double, ties to even; beyond the largest double, an infinity.
  double Value() const;

private:
  static constexpr int kDigitBits = 32;
  // 2098 bits: 2^-1074 up to the carry room above 2^1024.
  static constexpr int kChunks = 68;
  static constexpr int32_t kAddsBetweenCarries = int32_t{1} << 30;

  void Accumulate(double AValue, bool ANegate) {
    const uint64_t bits = std::bit_cast<uint64_t>(AValue);
    const int exponent = static_cast<int>(bits >> 52 & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    const bool negativeValue = (bits >> 63) != 0;
    if (exponent == 0x7FF) { // NaN counts as 0
      if (mantissa == 0)
        (negativeValue ? FNegativeInfinities : FPositiveInfinities) += ANegate ? -1 : 1;
      return;
    }
    // The value is mantissa * 2^(shift - 1074).
    int shift = exponent - 1;
    if (exponent == 0)
      shift = 0; // subnormal
    else
      mantissa |= uint64_t{1} << 52;
    if (mantissa == 0) return;
    const int64_t magnitude = static_cast<int64_t>(mantissa);
    if (shift != FRunShift || FRunAdds == kAddsPerRun) [[unlikely]]
      StartRun(shift);
    FRun += negativeValue != ANegate ? -magnitude : magnitude;
    ++FRunAdds;
  }
  // Adds the run into the chunks and starts an empty one for AShift.
  void StartRun(int AShift) {
    AddToChunks(FChunks, FRun, FRunShift);
    if (++FAddsSinceCarry == kAddsBetweenCarries) PropagateCarries();
    FRun = 0;
    FRunAdds = 0;
    FRunShift = AShift;
  }
  // AChunks += AValue * 2^(AShift - 1074).
  static void AddToChunks(std::array<int64_t, kChunks> &AChunks, int64_t AValue, int AShift);
  // Brings every chunk but the top one into 0 .. 2^32 - 1.
  void PropagateCarries();

  // Up to 2^10 mantissas below 2^53: the run stays below 2^63.
  static constexpr int32_t kAddsPerRun = int32_t{1} << 10;

  std::array<int64_t, kChunks> FChunks{};
  int32_t FAddsSinceCarry = 0;
  // The sum of the latest values, all of them multiples of 2^(FRunShift - 1074).
  int64_t FRun = 0;
  int32_t FRunAdds = 0;
  int FRunShift = 0;
  int64_t FPositiveInfinities = 0;
  int64_t FNegativeInfinities = 0;
};

} // namespace velloran
