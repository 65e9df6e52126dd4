// platform/extended_scale.h
#pragma once

#include <bit>
#include <cstdint>

namespace velloran {

// The digits of a decimal as an integer m < 2^64, scaled by 10^p for |p| <= 27, with the bits of
// the extended road: m and 10^p as extended reals (both exact), one product or quotient rounded
// to 64 bits (nearest, ties to even), then that value rounded to double (nearest, ties to even:
// a double rounding). Done in integers, because the x87 multiply and divide are slow.
namespace extended_scale {

__extension__ using TUInt128 = unsigned __int128;

constexpr int kMaxPower = 27; // 5^27 < 2^63

struct TPowerOfFive {
  uint64_t Value;                  // 5^p
  int Field;                       // the exponent field of the quotient's lowest kept bit, less 1
  uint64_t ReciprocalHigh, ReciprocalLow; // ceil(2^191 / D), D = 5^p shifted up to bit 63
};

constexpr auto kPowersOfFive = [] {
  struct {
    TPowerOfFive Values[kMaxPower + 1];
  } table{};
  uint64_t value = 1;
  for (int p = 0; p <= kMaxPower; ++p, value *= 5) {
    TPowerOfFive &power = table.Values[p];
    power.Value = value;
    if (p == 0) continue; // never divided by: 2^191 / 2^63 does not fit
    const int width = 64 - std::countl_zero(value);
    const uint64_t normalised = value << (64 - width);
    // 2^191 / D in two steps of 128 / 64 bits; 5^p does not divide it, hence the 1.
    const TUInt128 top = TUInt128{1} << 127;
    const auto high = static_cast<uint64_t>(top / normalised);
    const TUInt128 rest = (top % normalised) << 64;
    const TUInt128 reciprocal =
        ((TUInt128{high} << 64) | static_cast<uint64_t>(rest / normalised)) + 1;
    power.ReciprocalHigh = static_cast<uint64_t>(reciprocal >> 64);
    power.ReciprocalLow = static_cast<uint64_t>(reciprocal);
    // m / 10^p = (M / D) * 2^(64 - width - shift - p); the 53 bits kept start 11 places above
    // the quotient's lowest bit, and 1074 biases the field of a significand in 2^52 .. 2^53.
    power.Field = 1074 + 11 - width - p;
  }
  return table;
}();

// AHigh (top bit set) plus AUp (the 64-bit rounding, so the sum may reach 2^64) rounded to 53
// bits, ties to even, as the bits of a double whose lowest significand bit has the exponent field
// AField (2^53 carries into it).
[[gnu::always_inline]] inline double RoundToDouble(uint64_t AHigh, uint64_t AUp, int AField) {
  const uint64_t kept = AHigh >> 11;
  const uint64_t dropped = (AHigh & 0x7FF) + AUp; // up to 0x800
  // Up past half of the 2^11 units dropped, or at half onto an even significand.
  const uint64_t significand = kept + ((dropped + 0x3FF + (kept & 1)) >> 11);
  return std::bit_cast<double>((static_cast<uint64_t>(AField) << 52) + significand);
}

// AMantissa (> 0) / 10^APower (1..27). The quotient x = M * 2^64 / D of the mantissa and 5^p, both
// shifted up to bit 63, is never halfway between integers (M * 2^k against an odd 5^p), so its
// 64-bit rounding is exact once x is known closely enough: M times the reciprocal above is above
// x by less than 2^-63. False in the few cases where that cannot tell on which side of a half x
// lies.
[[gnu::always_inline]] inline bool TryDivide(uint64_t AMantissa, int APower, double &AValue) {
  const TPowerOfFive &power = kPowersOfFive.Values[APower];
  const int shift = std::countl_zero(AMantissa);
  const uint64_t mantissa = AMantissa << shift;
  const TUInt128 low = TUInt128{mantissa} * power.ReciprocalLow;
  const TUInt128 product = TUInt128{mantissa} * power.ReciprocalHigh + (low >> 64); // x * 2^63
  // x at 2^64 or above (M >= D): its top 64 bits are those of x / 2, one place higher.
  const int above = static_cast<int>(static_cast<uint64_t>(product >> 127));
  const TUInt128 aligned = product << (above ^ 1);
  const auto high = static_cast<uint64_t>(aligned >> 64);
  const auto rest = static_cast<uint64_t>(aligned);
  // Within 2^-62 of a half: the low product's dropped bits and the reciprocal's excess could be
  // on the wrong side of it.
  if (rest - 0x7FFF'FFFF'FFFF'FFFFu < 4) [[unlikely]]
    return false;
  AValue = RoundToDouble(high, rest >> 63, power.Field + above - shift);
  return true;
}

// AMantissa (> 0) * 10^APower (1..27): the exact product m * 5^p, rounded to its top 64 bits.
[[gnu::always_inline]] inline double Multiply(uint64_t AMantissa, int APower) {
  const TUInt128 product = TUInt128{AMantissa} * kPowersOfFive.Values[APower].Value;
  const auto top = static_cast<uint64_t>(product >> 64);
  const int shift =
      top != 0 ? std::countl_zero(top) : 64 + std::countl_zero(static_cast<uint64_t>(product));
  const TUInt128 aligned = product << shift;
  const auto high = static_cast<uint64_t>(aligned >> 64);
  const auto rest = static_cast<uint64_t>(aligned);
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  const uint64_t up = rest > kHalf || (rest == kHalf && (high & 1) != 0);
  return RoundToDouble(high, up, 1074 + 11 + 64 - shift + APower);
}

} // namespace extended_scale
} // namespace velloran
