#include "chart/data/exact_sum.h"

#include <cmath>

#include "platform/special_values.h"

namespace velloran {

namespace {
constexpr int64_t kDigitMask = 0xFFFFFFFF;

template <size_t N> void CarryUp(std::array<int64_t, N> &AChunks) {
  for (size_t i = 0; i + 1 < N; ++i) {
    const int64_t carry = AChunks[i] >> 32; // arithmetic: a negative chunk borrows
    AChunks[i] &= kDigitMask;
    AChunks[i + 1] += carry;
  }
}
} // namespace

void TExactSum::AddToChunks(std::array<int64_t, kChunks> &AChunks, int64_t AValue, int AShift) {
  const uint64_t magnitude =
      AValue < 0 ? uint64_t{0} - static_cast<uint64_t>(AValue) : static_cast<uint64_t>(AValue);
  const int64_t sign = AValue < 0 ? -1 : 1;
  const auto chunk = static_cast<size_t>(AShift / kDigitBits);
  const int offset = AShift % kDigitBits;
  // The magnitude (below 2^63) shifted by offset lies below 2^94: three digits.
  const uint64_t low = (magnitude << offset) & kDigitMask;
  const uint64_t middle = (magnitude >> (kDigitBits - offset)) & kDigitMask;
  const uint64_t high = (magnitude >> 1) >> (2 * kDigitBits - 1 - offset);
  AChunks[chunk] += sign * static_cast<int64_t>(low);
  AChunks[chunk + 1] += sign * static_cast<int64_t>(middle);
  AChunks[chunk + 2] += sign * static_cast<int64_t>(high);
}

void TExactSum::AccumulateUnusual(uint64_t ABits, bool ANegate) {
  const uint64_t fraction = ABits & ((uint64_t{1} << 52) - 1);
  const bool negative = (ABits >> 63) != 0;
  if ((ABits >> 52 & 0x7FF) == 0x7FF) { // NaN counts as 0
    if (fraction == 0) (negative ? FNegativeInfinities : FPositiveInfinities) += ANegate ? -1 : 1;
    return;
  }
  if (fraction == 0) return; // a zero
  // A subnormal: fraction * 2^-1074.
  const auto magnitude = static_cast<int64_t>(fraction);
  AddToChunks(FChunks, negative != ANegate ? -magnitude : magnitude, 0);
  CountChunkAdd();
}

void TExactSum::PropagateCarries() {
  CarryUp(FChunks);
  FAddsSinceCarry = 0;
}

double TExactSum::Value() const {
  if (FPositiveInfinities > 0 && FNegativeInfinities > 0) return kNaN;
  if (FPositiveInfinities > 0) return kInfinity;
  if (FNegativeInfinities > 0) return -kInfinity;

  // Digits in 0 .. 2^32 - 1 with the sign in the top chunk; a negative sum is negated, so that
  // what is rounded is the magnitude.
  std::array<int64_t, kChunks> digits = FChunks;
  AddToChunks(digits, FRun, FRunShift);
  CarryUp(digits);
  const bool negative = digits.back() < 0;
  if (negative) {
    for (int64_t &digit : digits) digit = -digit;
    CarryUp(digits);
  }
  int top = kChunks - 1;
  while (top >= 0 && digits[static_cast<size_t>(top)] == 0) --top;
  if (top < 0) return 0;
  const auto digit = [&digits](int AIndex) -> uint64_t {
    return AIndex >= 0 ? static_cast<uint64_t>(digits[static_cast<size_t>(AIndex)]) : 0;
  };

  // The 64 leading bits of the magnitude, and whether any bit below them is set.
  const int width = std::bit_width(digit(top)); // 1 .. 32
  uint64_t leading = (digit(top) << 32 | digit(top - 1)) << (32 - width);
  leading |= digit(top - 2) >> width;
  bool sticky = (digit(top - 2) & ((uint64_t{1} << width) - 1)) != 0;
  for (int i = top - 3; i >= 0 && !sticky; --i) sticky = digit(i) != 0;
  // The weight of the lowest of the 64 bits.
  int exponent = 32 * (top - 2) + width - 1074;

  // To 53 bits, to nearest, ties to even.
  uint64_t mantissa = leading >> 11;
  const uint64_t rest = leading & 0x7FF;
  if (rest > 0x400 || (rest == 0x400 && (sticky || (mantissa & 1) != 0))) ++mantissa;
  exponent += 11;
  if (mantissa == uint64_t{1} << 53) {
    mantissa >>= 1;
    ++exponent;
  }
  const double magnitude = std::ldexp(static_cast<double>(mantissa), exponent);
  return negative ? -magnitude : magnitude;
}

} // namespace velloran
