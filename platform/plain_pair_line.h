// platform/plain_pair_line.h
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/plain_decimal.h"

namespace velloran {

// The common line of a data file in one step: "X Y" and a line feed within 32 bytes, the numbers
// plain decimals ("-12.5", "7"), one blank between them and none before. The bytes of the window
// are classified at once, so where each token ends is known before any digit is read and the next
// line does not wait for the conversion of this one. The values have the bits that reading the two
// tokens one by one gives; any other line is left to that reading.
namespace plain_pair_line {

using namespace plain_decimal;

// The bytes a line may span; 8 more after them must be readable.
constexpr int kWindow = 32;

// One bit per byte of the window, the first byte in the lowest bit.
struct TByteClasses {
  uint32_t Blank; // 0..32 (byte 26 too: it ends a token as a blank does)
  uint32_t Digit;
  uint32_t Point;
};

#if defined(__SSE2__)
[[gnu::always_inline]] inline TByteClasses ClassifyWindow(const unsigned char *AText) {
  const auto classify = [](__m128i ABytes, uint32_t &ABlank, uint32_t &ADigit, uint32_t &APoint) {
    const __m128i offset = _mm_sub_epi8(ABytes, _mm_set1_epi8('0'));
    // x <= k for unsigned bytes: min(x, k) == x.
    const __m128i blank = _mm_cmpeq_epi8(_mm_min_epu8(ABytes, _mm_set1_epi8(32)), ABytes);
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
    const __m128i point = _mm_cmpeq_epi8(ABytes, _mm_set1_epi8('.'));
    ABlank = static_cast<uint32_t>(_mm_movemask_epi8(blank));
    ADigit = static_cast<uint32_t>(_mm_movemask_epi8(digit));
    APoint = static_cast<uint32_t>(_mm_movemask_epi8(point));
  };
  uint32_t blank[2], digit[2], point[2];
  classify(_mm_loadu_si128(reinterpret_cast<const __m128i *>(AText)), blank[0], digit[0], point[0]);
  classify(_mm_loadu_si128(reinterpret_cast<const __m128i *>(AText + 16)), blank[1], digit[1],
           point[1]);
  return {blank[0] | blank[1] << 16, digit[0] | digit[1] << 16, point[0] | point[1] << 16};
}
#endif

// The value of the ACount (0..19) digits at AText.
inline uint64_t DigitsValue(const unsigned char *AText, int ACount) {
  if (ACount == 0) return 0;
  if (ACount <= 8) return LeadingDigitsValue(LoadChunk(AText), ACount);
  const uint64_t high = LeadingDigitsValue(LoadChunk(AText), 8);
  if (ACount <= 16)
    return high * kIntegerPowers.Values[ACount - 8] +
           LeadingDigitsValue(LoadChunk(AText + 8), ACount - 8);
  return (high * 100'000'000 + LeadingDigitsValue(LoadChunk(AText + 8), 8)) *
             kIntegerPowers.Values[ACount - 16] +
         LeadingDigitsValue(LoadChunk(AText + 16), ACount - 16);
}

// The token of the window from AStart to AEnd (a blank) when it is "[sign]digits[.digits]" with
// at most 19 digits; false for any other token.
[[gnu::always_inline]] inline bool TryConvertToken(const unsigned char *AWindow,
                                                   const TByteClasses &AClasses, int AStart,
                                                   int AEnd, double &AValue) {
  const bool negative = AWindow[AStart] == '-';
  AStart += negative | (AWindow[AStart] == '+');
  const int length = AEnd - AStart;
  const uint32_t body = ((uint32_t{1} << length) - 1) << AStart;
  const uint32_t points = body & AClasses.Point;
  // Anything but digits and one point, or nothing at all after the sign.
  if ((body & ~AClasses.Digit) != points || (points & (points - 1)) != 0 || length == 0)
    return false;
  const int fractionDigits = points != 0 ? AEnd - 1 - std::countr_zero(points) : 0;
  uint64_t mantissa;
  if (length <= 8) [[likely]] {
    // The digits of the chunk with the point taken out: the bytes after it move down by one.
    const uint64_t chunk = LoadChunk(AWindow + AStart);
    const int digits = length - (points != 0);
    const uint64_t below =
        points != 0 ? (uint64_t{1} << (8 * (digits - fractionDigits))) - 1 : ~uint64_t{0};
    const uint64_t joined = (chunk & below) | ((chunk >> 8) & ~below);
    mantissa = digits == 0 ? 0 : LeadingDigitsValue(joined, digits);
    if (fractionDigits <= kMaxPowerWithoutHazard) [[likely]] {
      // At most 8 digits: exact as a double, and dividing by 1 changes nothing.
      AValue = static_cast<double>(mantissa) / kDoublePowers.Values[fractionDigits].Value *
               (negative ? -1.0 : 1.0);
      return true;
    }
  } else {
    const int integerDigits = length - fractionDigits - (points != 0);
    if (integerDigits + fractionDigits > 19) return false;
    mantissa =
        DigitsValue(AWindow + AStart, integerDigits) * kIntegerPowers.Values[fractionDigits] +
        DigitsValue(AWindow + AEnd - fractionDigits, fractionDigits);
    // 16 digits or more lie at 2^53 or above it but for a few: the extended division itself.
    // Deciding by the count, known before the digits' value, keeps the branch early and steady
    // for round-trip numbers (17 digits, a tenth of them 16).
    if (integerDigits + fractionDigits > 15 && fractionDigits != 0) {
      AValue = DivideAsExtended(mantissa, fractionDigits) * (negative ? -1.0 : 1.0);
      return true;
    }
  }
  return TryScaleAsExtended(mantissa, -fractionDigits, negative, AValue);
}

// A token of the window that TryConvertToken does not take, read the general way; false when
// that reading ends elsewhere or gives up.
inline bool TryReadToken(const unsigned char *AWindow, int AStart, int AEnd, double &AValue) {
  std::size_t length = 0;
  return TryReadPlainDecimal(reinterpret_cast<const char *>(AWindow) + AStart, kWindow, AValue,
                             length) &&
         length == static_cast<std::size_t>(AEnd - AStart);
}

} // namespace plain_pair_line

// Reads the line at AText when it is "X Y\n" as described above; AText must be readable for
// plain_pair_line::kWindow + 8 bytes. On success stores both values and the line's length with its
// line feed; false leaves all three alone.
[[gnu::always_inline]] inline bool TryReadPlainPairLine(const char *AText, double &AX, double &AY,
                                                        std::size_t &ALength) {
#if defined(__SSE2__)
  using namespace plain_pair_line;
  const auto *window = reinterpret_cast<const unsigned char *>(AText);
  const TByteClasses classes = ClassifyWindow(window);
  const int xEnd = std::countr_zero(classes.Blank);
  // X must start the line, and exactly one blank other than byte 26 follow it.
  if (xEnd == 0 || xEnd >= kWindow - 2 || window[xEnd] == 26 || (classes.Blank >> (xEnd + 1) & 1))
    return false;
  const int yEnd = xEnd + 1 + std::countr_zero(classes.Blank >> (xEnd + 1));
  if (yEnd >= kWindow || window[yEnd] != '\n') return false;
  double x, y;
  if (!TryConvertToken(window, classes, 0, xEnd, x) && !TryReadToken(window, 0, xEnd, x))
    return false;
  if (!TryConvertToken(window, classes, xEnd + 1, yEnd, y) &&
      !TryReadToken(window, xEnd + 1, yEnd, y))
    return false;
  AX = x;
  AY = y;
  ALength = static_cast<std::size_t>(yEnd) + 1;
  return true;
#else
  (void)AText, (void)AX, (void)AY, (void)ALength;
  return false;
#endif
}

} // namespace velloran
