// tests/support/exact_scale.h
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace velloran {

// m * 10^p computed exactly by long division, then rounded to nearest (ties to even) either
// straight to double or first to 64 bits and then to double, as the extended road does. A
// second opinion on the readers that shares no code or table with them.
class TExactScale {
public:
  // |APower| <= 27, AMantissa > 0.
  TExactScale(uint64_t AMantissa, int APower) {
    if (APower >= 0) {
      FBits = TUInt128{AMantissa} * FivePower(APower);
      FExponent = APower;
    } else {
      // Shifted so that the quotient keeps 65 bits at least; the remainder is the rest.
      const int shift = std::countl_zero(AMantissa) + 64;
      const TUInt128 dividend = TUInt128{AMantissa} << shift;
      FBits = dividend / FivePower(-APower);
      FBeyond = dividend % FivePower(-APower) != 0;
      FExponent = APower - shift;
    }
  }

  double Once() const { return Rounded(53).ToDouble(); }
  double Twice() const { return Rounded(64).Rounded(53).ToDouble(); }
  // The 64-bit rounding lies exactly halfway between two doubles.
  bool TwiceAtHalf() const {
    const TExactScale wide = Rounded(64);
    const int width = 128 - CountLeadingZeros(wide.FBits);
    return width == 64 && (static_cast<uint64_t>(wide.FBits) & 0x7FF) == 0x400;
  }

private:
  __extension__ using TUInt128 = unsigned __int128;

  TExactScale() = default;

  static TUInt128 FivePower(int APower) {
    TUInt128 power = 1;
    for (int i = 0; i < APower; ++i) power *= 5;
    return power;
  }
  static int CountLeadingZeros(TUInt128 AValue) {
    const auto high = static_cast<uint64_t>(AValue >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<uint64_t>(AValue));
  }

  TExactScale Rounded(int AWidth) const {
    TExactScale result = *this;
    const int drop = 128 - CountLeadingZeros(FBits) - AWidth;
    if (drop <= 0) return result; // exact already (FBeyond is false then)
    const TUInt128 rest = FBits & ((TUInt128{1} << drop) - 1);
    const TUInt128 half = TUInt128{1} << (drop - 1);
    result.FBits = FBits >> drop;
    result.FExponent = FExponent + drop;
    result.FBeyond = false;
    if (rest > half || (rest == half && (FBeyond || (result.FBits & 1) != 0))) ++result.FBits;
    return result;
  }
  double ToDouble() const {
    return std::ldexp(static_cast<double>(static_cast<uint64_t>(FBits)), FExponent);
  }

  TUInt128 FBits = 0;   // the value is (FBits + a fraction) * 2^FExponent,
  bool FBeyond = false; // the fraction being non-zero
  int FExponent = 0;
};

} // namespace velloran
