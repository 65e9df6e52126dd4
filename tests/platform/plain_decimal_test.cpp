/*
 * Compares TryReadPlainDecimal, the quick way to read simple decimal tokens, with the general
 * TryTextToReal, bit for bit. Tokens pass through ReadPlain, which pads them, and
 * ExpectSameAsTextToReal, which does the comparison. The quick way may decline a token, and that
 * is an error just where a test insists that it be taken. Random tokens, chosen edges and a long
 * run of short fractions cover its range.
 */
#include "platform/plain_decimal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "tests/support/test_random.h"

namespace velloran {
namespace {

// Comparing bits tells 0 from -0, which are equal when compared as doubles.
uint64_t Bits(double AValue) { return std::bit_cast<uint64_t>(AValue); }

// Reads AToken followed by a blank; false when the straight path declines it.
bool ReadPlain(const std::string &AToken, double &AValue) {
  // One blank ends the token, and the other eight are there because the reader may look 8 bytes
  // past the token's end.
  const std::string text = AToken + std::string(9, ' ');
  std::size_t length = 0;
  if (!TryReadPlainDecimal(text.data(), 255, AValue, length)) return false;
  EXPECT_EQ(length, AToken.size()) << AToken;
  return true;
}

// Where the straight path takes a token, it gives TryTextToReal's bits.
void ExpectSameAsTextToReal(const std::string &AToken, bool AMustTakeIt) {
  // A failed ASSERT leaves this helper but not the calling test, whose loop goes on with the next
  // token.
  double expected = 0;
  ASSERT_TRUE(TryTextToReal(AToken, expected)) << AToken;
  double value = 0;
  const bool taken = ReadPlain(AToken, value);
  // Without AMustTakeIt, both outcomes are accepted, but a value that is delivered still has to
  // match.
  if (AMustTakeIt) {
    ASSERT_TRUE(taken) << AToken;
  }
  if (taken) {
    ASSERT_EQ(Bits(value), Bits(expected)) << AToken;
  }
}

TEST(TryReadPlainDecimal, GivesTheBitsOfTheExtendedConversion) {
  TTestRandom random;
  const char *signs[] = {"", "-", "+"};
  for (int i = 0; i < 400000; ++i) {
    // 6 and 17 digits as programs write them, and every count up to 20 with edge digits.
    const int count = i % 4 == 0 ? 6 : i % 4 == 1 ? 17 : 1 + random.Below(20);
    std::string digits = random.Digits(count);
    // Leading nines bring the number close to the largest one of its length, where the mantissa
    // needs the most bits.
    if (random.Below(8) == 0) std::fill_n(digits.begin(), 1 + random.Below(count), '9');
    if (random.Below(8) == 0) std::fill(digits.begin() + random.Below(count), digits.end(), '0');
    // The point may stand at 0, as in ".123", up to count, as in "123.".
    const int point = random.Below(count + 2) - 1; // -1: no point
    std::string token = signs[random.Below(3)];
    token += point < 0 ? digits : digits.substr(0, point) + "." + digits.substr(point);
    int exponent = 0;
    if (random.Below(3) == 0) {
      exponent = random.Below(70) - 35;
      token += (random.Below(2) ? "e" : "E") + std::to_string(exponent);
    }
    const int fraction = point < 0 ? 0 : count - point;
    const std::size_t lead = digits.find_first_not_of('0');
    // Leading zeros do not count but trailing ones do: "00120" has 5 digits, the first other than
    // zero at index 2, so 3 are significant.
    const int significant = lead == std::string::npos ? 0 : count - static_cast<int>(lead);
    // The power of ten left once the point is dropped: "12.345e2" has 3 digits after the point, so
    // it is 12345 with scale 2 - 3 = -1.
    const int scale = exponent - fraction;
    // Nineteen digits fit in 64 unsigned bits whatever they are, while twenty may not. A mantissa
    // of zero is taken at any scale.
    const bool plain = significant == 0 || (significant <= 19 && scale >= -27 && scale <= 27);
    SCOPED_TRACE(token);
    ExpectSameAsTextToReal(token, plain);
  }
}

TEST(TryReadPlainDecimal, EdgesOfItsRange) {
  // Several tokens sit right on a limit: "1234567890123456789e27" has 19 digits and scale 27,
  // "2.2250738585072014e-11" has scale -11 - 16 = -27, and "1E+0009" has four exponent digits,
  // where the five of "1e00001" are declined below.
  const std::vector<std::string> taken = {
      "0", "-0", ".", "-.", "+.e5", "0.0", "00000000000000000000000000000001",
      "9999999999999999999", "999999999999999999.9",

      "9223372036854775808", "1e27", "1e-27", "123456789e18", "1234567890123456789e27",
      "0.000000000000000000000000001", "9007199254740993", "4503599627370497.5",
      "1.7976931348623157", "2.2250738585072014e-11", "1E+0009", "0.1e-0",
      // Where the extended division rounds to a point halfway between two doubles.
      "0.796653", "0.002877", "773542257.2258901", "50.43650081888212", "0.03678811938417079"};
  for (const std::string &token : taken) {
    SCOPED_TRACE(token);
    ExpectSameAsTextToReal(token, true);
  }
  // Malformed tokens stand beside good numbers that are just out of range. 18446744073709551615 is
  // 2^64 - 1 and would fit in 64 bits, but its 20 digits are over the limit.
  const std::vector<std::string> declined = {"",
                                             "-",
                                             "e5",
                                             "1e",
                                             "1e+",
                                             "1,5",
                                             "0x10",
                                             "1.2.3",
                                             "inf",
                                             "-NaN",
                                             "1e28",
                                             "1e-28",
                                             "2.2250738585072014e-27",
                                             "1e400",
                                             "1e00001",
                                             "12345678901234567890",
                                             "18446744073709551615",
                                             "1x",
                                             "1e5x",
                                             "--1"};
  for (const std::string &token : declined) {
    SCOPED_TRACE(token);
    double value = 0;
    EXPECT_FALSE(ReadPlain(token, value));
  }
  // The token ends at any byte up to 32 and no later than the length it is given.
  const auto read = [](std::string AText, std::size_t AMaxLength) {
    // The zero bytes do two jobs: the first ends the token, being below 32, and the rest are the
    // room that the reader may look into.
    AText.append(9, '\0');
    double value = 0;
    std::size_t length = 0;
    // A refusal shows as 0, which cannot be mistaken for a token's length because the empty token
    // is declined.
    return TryReadPlainDecimal(AText.data(), AMaxLength, value, length) ? length : 0;
  };
  EXPECT_EQ(read("12\x1a", 255), 2u);
  EXPECT_EQ(read("7", 255), 1u);
  // The token does not end within 2 bytes, so it is refused rather than cut to 12.
  EXPECT_EQ(read("123 ", 2), 0u);
  // 254 zeros and one digit make 255 bytes, just the length allowed; one digit more is refused.
  EXPECT_EQ(read(std::string(254, '0') + "1", 255), 255u);
  EXPECT_EQ(read(std::string(254, '0') + "12", 255), 0u);
}

// Short fractions take one double division without the check for a halfway point: every digit
// string below 2^20 and random ones up to 2^53, against the extended division.
TEST(TryReadPlainDecimal, ShortFractionsTakeOneDivision) {
  TTestRandom random;
  const auto expectExtendedBits = [](uint64_t AMantissa, int APower) {
    double value = 0;
    ASSERT_TRUE(plain_decimal::TryScaleAsExtended(AMantissa, -APower, false, value));
    // The expected value is rounded twice, first to long double by the division and then to double
    // by the cast. Dividing in double alone could differ in the last bit.
    const long double extended =
        static_cast<long double>(AMantissa) / plain_decimal::kPowersOfTen.Values[APower];
    ASSERT_EQ(Bits(value), Bits(static_cast<double>(extended))) << AMantissa << "e-" << APower;
  };
  // The loop runs one power past kMaxPowerWithoutHazard, so both sides of that limit are tested.
  for (int power = 1; power <= plain_decimal::kMaxPowerWithoutHazard + 1; ++power) {
    for (uint64_t mantissa = 1; mantissa < (uint64_t{1} << 20); ++mantissa)
      expectExtendedBits(mantissa, power);
    // Shifting by 11 to 50 places leaves numbers of at most 53 down to 14 bits, so that mantissas
    // of many sizes occur.
    for (int i = 0; i < 200000; ++i) expectExtendedBits(random.Next() >> (11 + i % 40), power);
  }
}

} // namespace
} // namespace velloran
