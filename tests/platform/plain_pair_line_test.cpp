/*
 * Checks TryReadPlainPairLine, which reads a line of two numbers in one step, against reading its
 * two tokens one by one. ReadLine pads a line and returns the reading or nothing.
 * ExpectAsTokenByToken compares bits and length or, for a declined line, checks that there was a
 * permitted ground. Lists of lines that must be taken or left come first, then random pairs.
 */
#include "platform/plain_pair_line.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "tests/support/test_random.h"

namespace velloran {
namespace {

uint64_t Bits(double AValue) { return std::bit_cast<uint64_t>(AValue); }

struct TLineReading {
  double X, Y;
  // Includes the blank and the line end: "1 2\n" gives 4.
  std::size_t Length;
};

// The line at the start of AText, when the one-step reading takes it.
std::optional<TLineReading> ReadLine(std::string AText) {
  // The filler keeps bytes read past the line inside the buffer. Byte 26 does not pass for a line
  // end, so "1 2" without its "\n" is still declined.
  AText.append(plain_pair_line::kWindow + 8, '\x1a');
  TLineReading reading{};
  if (!TryReadPlainPairLine(AText.data(), reading.X, reading.Y, reading.Length)) return {};
  return reading;
}

// Where the one-step reading takes "AX AY\n", it gives the bits of reading the tokens one by one.
void ExpectAsTokenByToken(const std::string &AX, const std::string &AY, char ASeparator = ' ') {
  const std::string line = AX + ASeparator + AY + "\n";
  SCOPED_TRACE(line);
  const std::optional<TLineReading> reading = ReadLine(line);
  double x = 0, y = 0;
  // If AX is no number, AY is not read and y stays 0, which does no harm because the values are
  // compared only when both were read.
  const bool numbers = TryTextToReal(AX, x) && TryTextToReal(AY, y);
  if (!reading) {
    // Declined lines go the general way; only numbers that the straight path leaves, or long
    // lines, may be declined.
    double ignored;
    std::size_t length;
    // The straight path may look 8 bytes past a token's end.
    const std::string ax = AX + std::string(9, ' '), ay = AY + std::string(9, ' ');
    EXPECT_TRUE(!numbers || line.size() > plain_pair_line::kWindow ||
                !TryReadPlainDecimal(ax.data(), 255, ignored, length) ||
                !TryReadPlainDecimal(ay.data(), 255, ignored, length));
    return;
  }
  // A line that was taken must also hold two numbers for the general reading; otherwise the quick
  // way would accept too much.
  ASSERT_TRUE(numbers);
  EXPECT_EQ(Bits(reading->X), Bits(x));
  EXPECT_EQ(Bits(reading->Y), Bits(y));
  EXPECT_EQ(reading->Length, line.size());
}

TEST(TryReadPlainPairLine, TakesTheCommonLines) {
  const std::vector<std::vector<std::string>> lines = {
      {"0", "1.76401"},
      {"9999999", "-1234.56"},
      {"-0", "+.5"},
      {".", "-."},
      {"007", "0.000123"},
      {"1e5", "2E-3"},
      {"12345678901234567", "-1.234567"},
      {"1", "1.234567890123456789"}, // 17 and 19 digits
      {"12345678", "1234567.8"},     // a chunk's worth
      {"1234567890123456789", "1"},
      {"4.5", "9007199254740993"}};
  for (const auto &line : lines) {
    // ExpectAsTokenByToken also passes when a line is declined on a permitted ground, so being
    // taken is demanded separately.
    ASSERT_TRUE(ReadLine(line[0] + " " + line[1] + "\n")) << line[0] << " " << line[1];
    ExpectAsTokenByToken(line[0], line[1]);
  }
  // Any blank but byte 26 may stand between the two numbers.
  for (const char separator : {'\t', '\r', '\n', '\0', '\x01', '\x1f'}) {
    SCOPED_TRACE(static_cast<int>(separator));
    ASSERT_TRUE(ReadLine(std::string("1") + separator + "2\n"));
    ExpectAsTokenByToken("1", "2", separator);
  }
}

TEST(TryReadPlainPairLine, LeavesEveryOtherLine) {
  // The literal after "\x1a" is split because the 2 would otherwise become part of the hex escape.
  // In the last entry both numbers are plain, and the length alone rules it out.
  for (const std::string line : {" 1 2\n",
                                 "1  2\n",
                                 "1 2 \n",
                                 "1 2 3\n",
                                 "1 2\r\n",
                                 "1 2\r",
                                 "1 2\x1a",
                                 "1\x1a"
                                 "2\n",
                                 "1 2",
                                 "1\n",
                                 "\n",
                                 "x 2\n",
                                 "1 2x\n",
                                 "1.2.3 4\n",
                                 "- 1\n",
                                 "1 +\n",
                                 "inf 1\n",
                                 "1 nan\n",
                                 "1e 2\n",
                                 "12345678901234567890 1\n",
                                 "1 1e28\n",
                                 "12345678901234567 12345678901234\n"}) { // 33 bytes
    SCOPED_TRACE(line);
    EXPECT_FALSE(ReadLine(line));
  }
}

TEST(TryReadPlainPairLine, GivesTheBitsOfTokenByToken) {
  TTestRandom random(20261220);
  const auto token = [&random] {
    // Three tokens in four have at most 9 digits. With sign, point and an exponent such as "e-30"
    // that makes 15 bytes, so two of them with blank and line end come to 32, one less than the
    // long line refused above.
    const int count = 1 + random.Below(random.Below(4) == 0 ? 20 : 9);
    std::string digits = random.Digits(count);
    const int point = random.Below(count + 2) - 1; // -1: no point
    std::string text = random.Below(3) == 0 ? "-" : random.Below(10) == 0 ? "+" : "";
    text += point < 0 ? digits : digits.substr(0, point) + "." + digits.substr(point);
    // Exponents run from -30 to 29, so some scales fall outside -27 to 27 and the branch for
    // declined lines is used as well.
    if (random.Below(10) == 0) text += "e" + std::to_string(random.Below(60) - 30);
    return text;
  };
  // C++ leaves open which of the two calls runs first, so the tokens may trade places between
  // compilers; the check holds either way.
  for (int i = 0; i < 300000; ++i) ExpectAsTokenByToken(token(), token());
}

} // namespace
} // namespace velloran
