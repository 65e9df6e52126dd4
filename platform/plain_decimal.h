// platform/plain_decimal.h
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace velloran {

// The straight path for the common number token of a data file: an optional sign, digits with
// an optional fraction after '.', an optional exponent, at most 19 significant digits and a
// value within 10^-27 .. 10^27 of its digits. Its result has the same bits as TryTextToReal's
// (the digits as an extended integer, one exact power of ten, one extended rounding, then the
// rounding to double); everything else is left to TryTextToReal.
namespace plain_decimal {

// Powers of ten that an extended real holds exactly (5^27 < 2^64).
constexpr int kMaxExactPower = 27;
constexpr auto kPowersOfTen = [] {
  struct {
    long double Values[kMaxExactPower + 1];
  } table{};
  table.Values[0] = 1;
  for (int i = 1; i <= kMaxExactPower; ++i) table.Values[i] = table.Values[i - 1] * 10;
  return table;
}();
static_assert(std::numeric_limits<long double>::digits >= 64);

// Powers of ten as integers, for products that stay exact in 64 bits.
constexpr auto kIntegerPowers = [] {
  struct {
    uint64_t Values[20];
  } table{};
  table.Values[0] = 1;
  for (int i = 1; i < 20; ++i) table.Values[i] = table.Values[i - 1] * 10;
  return table;
}();

// The 8 bytes of text at AText as one word, the first in the lowest byte.
inline uint64_t LoadChunk(const unsigned char *AText) {
  uint64_t chunk;
  std::memcpy(&chunk, AText, sizeof chunk);
  return chunk;
}

inline bool IsDigitByte(unsigned char AByte) {
  return static_cast<unsigned char>(AByte - '0') < 10;
}

// The number of digits that AChunk (8 bytes of text, the first in the lowest byte) starts with.
inline int LeadingDigitCount(uint64_t AChunk) {
  constexpr uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0u;
  constexpr uint64_t kZeros = 0x3030303030303030u;
  // Zero exactly in the bytes 0x30..0x39; a carry out of a byte above 0xF9 only reaches bytes
  // after it, which come after a byte that is no digit anyway.
  const uint64_t other = ((AChunk & kHighNibbles) ^ kZeros) |
                         (((AChunk + 0x0606060606060606u) & kHighNibbles) ^ kZeros);
  const uint64_t nonzero =
      (((other & 0x7F7F7F7F7F7F7F7Fu) + 0x7F7F7F7F7F7F7F7Fu) | other) & 0x8080808080808080u;
  return nonzero ? std::countr_zero(nonzero) / 8 : 8;
}

// The value of the first ACount (1..8) digits of AChunk.
[[gnu::always_inline]] inline uint64_t LeadingDigitsValue(uint64_t AChunk, int ACount) {
  // Shifted so that the digits fill the top bytes and zeros the bottom ones; what lies after
  // the digits, borrows included, is shifted out.
  uint64_t value = (AChunk - 0x3030303030303030u) << (8 * (8 - ACount));
  value = (value & 0x0F0F0F0F0F0F0F0Fu) * 2561 >> 8;
  value = (value & 0x00FF00FF00FF00FFu) * 6553601 >> 16;
  return (value & 0x0000FFFF0000FFFFu) * 42949672960001u >> 32;
}

// Appends the run of digits at AText to AValue (wrapping beyond 19 digits) and adds their
// number to ACount; returns the first byte after them. Reads 8 bytes at a time.
inline const unsigned char *ReadDigits(const unsigned char *AText, uint64_t &AValue, int &ACount) {
  for (;;) {
    const uint64_t chunk = LoadChunk(AText);
    const int count = LeadingDigitCount(chunk);
    if (count == 0) return AText;
    AValue = AValue * kIntegerPowers.Values[count] + LeadingDigitsValue(chunk, count);
    ACount += count;
    AText += count;
    if (count < 8) return AText;
  }
}

// The digits of "digits[.digits]" at AText as an integer, leading zeros skipped; false when
// more than 19 digits are significant.
inline bool TryReadSignificantDigits(const unsigned char *AText, uint64_t &AMantissa) {
  uint64_t mantissa = 0;
  int significant = 0;
  bool point = false;
  for (const unsigned char *p = AText;; ++p) {
    if (*p == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigitByte(*p)) break;
    if (mantissa == 0 && *p == '0') continue;
    if (++significant > 19) return false;
    mantissa = mantissa * 10 + (*p - '0');
  }
  AMantissa = mantissa;
  return true;
}

// Powers of ten that a double holds exactly, each also split into two halves of 26 bits for an
// exact product.
constexpr int kMaxDoublePower = 22;
struct TSplitPower {
  double Value, High, Low;
};
constexpr auto kDoublePowers = [] {
  struct {
    TSplitPower Values[kMaxDoublePower + 1];
  } table{};
  double value = 1;
  for (int i = 0; i <= kMaxDoublePower; ++i, value *= 10) {
    const double scaled = value * 134217729.0; // 2^27 + 1
    const double high = scaled - (scaled - value);
    table.Values[i] = {value, high, value - high};
  }
  return table;
}();

// Dekker's exact product below needs every operation rounded on its own: no contraction into
// fused multiply-adds (off with -std=c++20 under GCC, and without FMA in the target under
// clang); the comparison against TryTextToReal in the tests would show it.
//
// AMantissa / 10^APower with the bits of the extended division rounded to double, without the
// extended division: the double quotient is the same unless the extended rounding lands on a
// point halfway between two doubles, which needs the exact quotient to lie within 2^-12 of a
// double's spacing from such a point. That case, and a quotient at a power of two where the
// spacing changes, is left to the caller (false).
[[gnu::always_inline]] inline bool TryDivideAsExtended(uint64_t AMantissa, int APower,
                                                       double &AValue) {
  const TSplitPower &power = kDoublePowers.Values[APower];
  const double dividend = static_cast<double>(AMantissa); // exact below 2^53
  const double quotient = dividend / power.Value;
  // The remainder dividend - quotient * 10^APower, exactly (Dekker's product).
  const double scaled = quotient * 134217729.0;
  const double high = scaled - (scaled - quotient);
  const double low = quotient - high;
  const double product = quotient * power.Value;
  const double productError =
      ((high * power.High - product) + high * power.Low + low * power.High) + low * power.Low;
  const double remainder = (dividend - product) - productError;
  const uint64_t bits = std::bit_cast<uint64_t>(quotient);
  if ((bits & ((uint64_t{1} << 52) - 1)) == 0) return false;
  const double spacing = std::bit_cast<double>(bits & (uint64_t{0x7FF} << 52)) * 0x1p-52;
  // |exact - quotient| = |remainder| / 10^APower, at most half the spacing; a margin of 4 over
  // the 2^-12 keeps this test's own rounding out of the answer.
  if (std::abs(remainder) >= power.Value * spacing * (0.5 - 0x1p-10)) return false;
  AValue = quotient;
  return true;
}

// Up to this power one double division of digits below 2^53 has the bits of the extended road:
// m / 10^p = (m * 2^k / 5^p) * (half a double's spacing) for an integer k >= 0, so unless it is
// exactly halfway between two doubles it lies at least 1 / 5^p of half a spacing away from such a
// point; below 5^p = 2^11 that is more than the extended rounding (2^-11 of half a spacing) can
// move it, and a value exactly halfway is rounded to even by both roads.
constexpr int kMaxPowerWithoutHazard = 4;
static_assert(kIntegerPowers.Values[kMaxPowerWithoutHazard] / (1 << kMaxPowerWithoutHazard) < 2048);

// AMantissa / 10^APower (0..27) by the extended road itself.
[[gnu::always_inline]] inline double DivideAsExtended(uint64_t AMantissa, int APower) {
  return static_cast<double>(static_cast<long double>(AMantissa) / kPowersOfTen.Values[APower]);
}

// The value of +-AMantissa * 10^AExponent with TryTextToReal's bits; false when AExponent is out of
// the straight path's range (the digits are at most 19, so AMantissa is exact).
[[gnu::always_inline]] inline bool TryScaleAsExtended(uint64_t AMantissa, int AExponent,
                                                      bool ANegative, double &AValue) {
  double value;
  if (AMantissa == 0) {
    value = 0; // also a lone point
  } else if (AExponent < -kMaxExactPower || AExponent > kMaxExactPower) {
    return false;
  } else if (AExponent == 0) {
    value = static_cast<double>(AMantissa); // exact in extended, so one rounding either way
  } else if (AExponent > 0 && AExponent < 20 &&
             AMantissa <= std::numeric_limits<uint64_t>::max() / kIntegerPowers.Values[AExponent]) {
    value = static_cast<double>(AMantissa * kIntegerPowers.Values[AExponent]);
  } else if (AExponent < 0 && AExponent >= -kMaxPowerWithoutHazard &&
             AMantissa < (uint64_t{1} << 53)) {
    value = static_cast<double>(AMantissa) / kDoublePowers.Values[-AExponent].Value;
  } else if (AExponent < 0 && AExponent >= -kMaxDoublePower && AMantissa < (uint64_t{1} << 53) &&
             TryDivideAsExtended(AMantissa, -AExponent, value)) {
    // the double division had the extended one's bits
  } else if (AExponent > 0) {
    value =
        static_cast<double>(static_cast<long double>(AMantissa) * kPowersOfTen.Values[AExponent]);
  } else {
    value = DivideAsExtended(AMantissa, -AExponent);
  }
  // Exact, and kept among the floating-point registers, where the division's result is.
  AValue = value * (ANegative ? -1.0 : 1.0);
  return true;
}

} // namespace plain_decimal

// Reads the token at AText when it is a plain decimal that ends at a byte from 0 to 32 within
// AMaxLength bytes. AText must stay readable up to 8 bytes after that byte. On success stores the
// value and the token's length; false leaves both alone (the token is something else, or longer, or
// out of the straight path's range).
[[gnu::always_inline]] inline bool TryReadPlainDecimal(const char *AText, std::size_t AMaxLength,
                                                       double &AValue, std::size_t &ALength) {
  using namespace plain_decimal;
  const auto *text = reinterpret_cast<const unsigned char *>(AText);
  const unsigned char *p = text;
  // Without branches: the signs of measured data change at random.
  const bool negative = *p == '-';
  p += negative | (*p == '+');
  const unsigned char *const digitsStart = p;
  uint64_t mantissa = 0;
  int digits = 0; // leading zeros too
  p = ReadDigits(p, mantissa, digits);
  int exponent = 0;
  bool any = p != digitsStart;
  if (*p == '.') {
    any = true;
    const unsigned char *const fractionStart = ++p;
    p = ReadDigits(p, mantissa, digits);
    exponent = -static_cast<int>(p - fractionStart);
  }
  if (!any) return false;
  if (digits > 19 && !TryReadSignificantDigits(digitsStart, mantissa)) return false;
  if ((*p | 0x20) == 'e') {
    ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const unsigned char *exponentStart = p;
    int written = 0;
    while (IsDigitByte(*p) && p - exponentStart < 4) written = written * 10 + (*p++ - '0');
    if (p == exponentStart) return false;
    exponent += negativeExponent ? -written : written;
  }
  if (*p > 32) return false; // a longer exponent, or not a number
  const auto length = static_cast<std::size_t>(p - text);
  if (length > AMaxLength) return false;

  if (!plain_decimal::TryScaleAsExtended(mantissa, exponent, negative, AValue)) return false;
  ALength = length;
  return true;
}

} // namespace velloran
