#include "platform/plain_decimal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/plain_pair_line.h"
#include "platform/text_file.h"
#include "tests/support/exact_scale.h"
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
  const std::vector<std::string> taken = {
      "0", "-0", ".", "-.", "+.e5", "0.0", "00000000000000000000000000000001",
      "9999999999999999999", "999999999999999999.9",

      "9223372036854775808", "1e27", "1e-27", "123456789e18", "1234567890123456789e27",
      "0.000000000000000000000000001", "9007199254740993", "4503599627370497.5",
      "1.7976931348623157", "2.2250738585072014e-11", "1E+0009", "0.1e-0",
      // Where the extended division rounds to a point halfway between two doubles.
      "0.796653", "0.002877", "773542257.2258901", "50.43650081888212", "0.03678811938417079",
      // Wide digits: 2^53 + 1, 2^63, the largest, quotients at and next to powers of two.
      "9007199254740993e-5", "9223372036854775808e-19", "9999999999999999999e-27",
      "5000000000000000000e-19", "4999999999999999999e-19", "5000000000000000001e-19",
      "7450580596923828125e-27", "1048.576", "1048.5760000000001"};
  for (const std::string &token : taken) {
    SCOPED_TRACE(token);
    ExpectSameAsTextToReal(token, true);
  }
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
    AText.append(9, '\0');
    double value = 0;
    std::size_t length = 0;
    return TryReadPlainDecimal(AText.data(), AMaxLength, value, length) ? length : 0;
  };
  EXPECT_EQ(read("12\x1a", 255), 2u);
  EXPECT_EQ(read("7", 255), 1u);
  EXPECT_EQ(read("123 ", 2), 0u);
  EXPECT_EQ(read(std::string(254, '0') + "1", 255), 255u);
  EXPECT_EQ(read(std::string(254, '0') + "12", 255), 0u);
}

// The straight path's scaling and the long double road, against the exact model over digits of
// 1 to 19 and powers -27..27; a difference in the road means an x87 that does not round to 64
// bits.
void ExpectTheExtendedRoad(uint64_t AMantissa, int APower) {
  SCOPED_TRACE(testing::Message() << AMantissa << "e" << APower);
  const double expected = TExactScale(AMantissa, APower).Twice();
  const long double extended = static_cast<long double>(AMantissa);
  const double road =
      static_cast<double>(APower >= 0 ? extended * plain_decimal::kPowersOfTen.Values[APower]
                                      : extended / plain_decimal::kPowersOfTen.Values[-APower]);
  ASSERT_EQ(Bits(road), Bits(expected));
  for (const bool negative : {false, true}) {
    double value = 0;
    ASSERT_TRUE(plain_decimal::TryScaleAsExtended(AMantissa, APower, negative, value));
    ASSERT_EQ(Bits(value), Bits(negative ? -expected : expected));
  }
}

TEST(TryScaleAsExtended, GivesTheBitsOfTheExactModel) {
  TTestRandom random(20270101);
  const uint64_t *const powers = plain_decimal::kIntegerPowers.Values;
  for (int i = 0; i < 300000; ++i) {
    const int digits = 1 + i % 19;
    const uint64_t mantissa =
        powers[digits - 1] + random.Next() % (powers[digits] - powers[digits - 1]);
    ExpectTheExtendedRoad(mantissa, random.Below(55) - 27);
  }
  const uint64_t edges[] = {1, 9, (uint64_t{1} << 53) - 1, uint64_t{1} << 53,
                            (uint64_t{1} << 53) + 1, uint64_t{1} << 63, 9'999'999'999'999'999'999u,
                            // 5^27, and 5^26 * 8: quotients at powers of two
                            7'450'580'596'923'828'125u, 1'490'116'119'384'765'625u * 8,
                            // 10^18 and 10^15: quotients exactly powers of ten
                            1'000'000'000'000'000'000u, 1'000'000'000'000'000};
  for (const uint64_t mantissa : edges)
    for (int power = -27; power <= 27; ++power) ExpectTheExtendedRoad(mantissa, power);
}

// Where the 64-bit rounding of the digits' value lands halfway between two doubles, so that the
// extended road's second rounding goes to even where one rounding would not: found by a search
// that the exact model steers, read as a token and within a line, both signs.
TEST(TryReadPlainDecimal, RoundsTwiceAsTheExtendedRoad) {
  TTestRandom random(11);
  const uint64_t *const powers = plain_decimal::kIntegerPowers.Values;
  int found = 0;
  for (int i = 0; found < 200 && i < 8'000'000; ++i) {
    const int digits = 15 + random.Below(5);
    const uint64_t mantissa =
        powers[digits - 1] + random.Next() % (powers[digits] - powers[digits - 1]);
    const int power = random.Below(55) - 27;
    const TExactScale exact(mantissa, power);
    if (power == 0 || !exact.TwiceAtHalf() || Bits(exact.Once()) == Bits(exact.Twice())) continue;
    ++found;
    const std::string text = std::to_string(mantissa);
    for (const bool negative : {false, true}) {
      const double expected = negative ? -exact.Twice() : exact.Twice();
      const std::string sign = negative ? "-" : "";
      const std::string token = sign + text + "e" + std::to_string(power);
      SCOPED_TRACE(token);
      double value = 0;
      ASSERT_TRUE(TryTextToReal(token, value));
      ASSERT_EQ(Bits(value), Bits(expected));
      ASSERT_TRUE(ReadPlain(token, value));
      ASSERT_EQ(Bits(value), Bits(expected));
      if (power > -digits && power < 0) {
        // As a data file writes it, "7 ddd.ddd".
        const std::string line = "7 " + sign + text.substr(0, digits + power) + "." +
                                 text.substr(digits + power) + "\n" + std::string(40, '\x1a');
        double x = 0, y = 0;
        std::size_t length = 0;
        ASSERT_TRUE(TryReadPlainPairLine(line.data(), x, y, length));
        ASSERT_EQ(Bits(y), Bits(expected));
      }
    }
  }
  EXPECT_EQ(found, 200);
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
