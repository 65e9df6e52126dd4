// chart/data/exact_sum.h
#pragma once

#include <emmintrin.h>

#include <array>
#include <bit>
#include <cstddef>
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
  // Adds AValueAt(0) .. AValueAt(ACount - 1) in that order, as Add would one by one; the run is
  // kept in registers while the values stay in it, the rest take Add's own road.
  template <class TValueAt> void AddEach(size_t ACount, TValueAt AValueAt) {
    if (AddAllToRun(ACount, AValueAt)) return;
    size_t i = 0;
    while (i < ACount) {
      int64_t run = FRun;
      int32_t room = FRunRoom;
      const int shift = FRunShift;
      for (; i < ACount; ++i) {
        const uint64_t bits = std::bit_cast<uint64_t>(static_cast<double>(AValueAt(i)));
        // Another exponent (zeros, subnormals, infinities and NaN among them), or the run's last
        // room: Add's road.
        if (static_cast<int>(bits >> 52 & 0x7FF) - 1 != shift || room == 1) [[unlikely]]
          break;
        const auto mantissa =
            static_cast<int64_t>((bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52);
        const int64_t negate = static_cast<int64_t>(bits) >> 63;
        run += (mantissa ^ negate) - negate;
        --room;
      }
      FRun = run;
      FRunRoom = room;
      if (i < ACount) Add(AValueAt(i++));
    }
  }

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
    // Zeros, subnormals, infinities and NaN apart: a normal value is mantissa *
    // 2^(shift - 1074) with the leading bit in the mantissa.
    if (static_cast<unsigned>(exponent - 1) >= 0x7FE) [[unlikely]] {
      AccumulateUnusual(bits, ANegate);
      return;
    }
    const int shift = exponent - 1;
    const auto mantissa =
        static_cast<int64_t>((bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52);
    // All ones when the mantissa is to be taken away: a negation without a branch.
    const int64_t negate = static_cast<int64_t>(bits) >> 63 ^ -int64_t{ANegate};
    if (shift != FRunShift) [[unlikely]]
      StartRun(shift);
    FRun += (mantissa ^ negate) - negate;
    if (--FRunRoom == 0) [[unlikely]]
      StartRun(shift);
  }
  void AccumulateUnusual(uint64_t ABits, bool ANegate);
  // When every value has the run's exponent and the run has room for them all, adds them to it
  // two at a time in SSE2 lanes and returns true; else changes nothing and returns false.
  template <class TValueAt> bool AddAllToRun(size_t ACount, TValueAt AValueAt) {
    if (ACount < 2 || static_cast<size_t>(FRunRoom) <= ACount) return false;
    const __m128i exponent = _mm_set1_epi64x(FRunShift + 1);
    const __m128i fraction = _mm_set1_epi64x((int64_t{1} << 52) - 1);
    const __m128i leading = _mm_set1_epi64x(int64_t{1} << 52);
    __m128i other = _mm_setzero_si128();
    __m128i sum = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 2 <= ACount; i += 2) {
      const __m128i bits = _mm_castpd_si128(
          _mm_set_pd(static_cast<double>(AValueAt(i + 1)), static_cast<double>(AValueAt(i))));
      // The sign bit is shifted out with the fraction's bits: exponents alone are compared.
      other =
          _mm_or_si128(other, _mm_xor_si128(_mm_srli_epi64(_mm_slli_epi64(bits, 1), 53), exponent));
      const __m128i mantissa = _mm_or_si128(_mm_and_si128(bits, fraction), leading);
      // All ones in a lane whose value is negative.
      const __m128i negate = _mm_shuffle_epi32(_mm_srai_epi32(bits, 31), _MM_SHUFFLE(3, 3, 1, 1));
      sum = _mm_add_epi64(sum, _mm_sub_epi64(_mm_xor_si128(mantissa, negate), negate));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(other, _mm_setzero_si128())) != 0xFFFF) return false;
    int64_t run = _mm_cvtsi128_si64(sum) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sum, sum));
    if (i < ACount) {
      const uint64_t bits = std::bit_cast<uint64_t>(static_cast<double>(AValueAt(i)));
      if (static_cast<int>(bits >> 52 & 0x7FF) - 1 != FRunShift) return false;
      const auto mantissa =
          static_cast<int64_t>((bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52);
      const int64_t negate = static_cast<int64_t>(bits) >> 63;
      run += (mantissa ^ negate) - negate;
    }
    FRun += run;
    FRunRoom -= static_cast<int32_t>(ACount);
    return true;
  }
  // Adds the run into the chunks and starts an empty one for AShift.
  void StartRun(int AShift) {
    AddToChunks(FChunks, FRun, FRunShift);
    CountChunkAdd();
    FRun = 0;
    FRunRoom = kRunLength;
    FRunShift = AShift;
  }
  void CountChunkAdd() {
    if (++FAddsSinceCarry == kAddsBetweenCarries) PropagateCarries();
  }
  // AChunks += AValue * 2^(AShift - 1074).
  static void AddToChunks(std::array<int64_t, kChunks> &AChunks, int64_t AValue, int AShift);
  // Brings every chunk but the top one into 0 .. 2^32 - 1.
  void PropagateCarries();

  // Mantissas are below 2^53: a run of 2^10 of them stays below 2^63.
  static constexpr int32_t kRunLength = int32_t{1} << 10;

  std::array<int64_t, kChunks> FChunks{};
  int32_t FAddsSinceCarry = 0;
  // The sum of the latest values, all of them multiples of 2^(FRunShift - 1074).
  int64_t FRun = 0;
  int32_t FRunRoom = kRunLength;
  int FRunShift = 0;
  int64_t FPositiveInfinities = 0;
  int64_t FNegativeInfinities = 0;
};

} // namespace velloran
