/*
 * Checks that TryStrToFloat accepts a text only as a whole, using the decimal separator of the
 * given settings, and that StrToFloat raises EConvertError with the text quoted when it is no
 * number.
 */
#include "platform/float_parse.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/exception.h"

namespace velloran {
namespace {

const TFormatSettings kDot{'.', ','};
const TFormatSettings kComma{',', '.'};
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ParseCase {
  const char *text;
  const TFormatSettings *settings;
  bool ok;
  double value;
};

TEST(TryStrToFloat, ReadsTheSettingsForm) {
  // Leading blanks and tabs pass but a trailing blank fails. Thousand separators are not read, so
  // "1,000.5" fails even with kDot.
  const ParseCase cases[] = {
      {"1.5", &kDot, true, 1.5},        {"1,5", &kDot, false, 0},
      {"1,5", &kComma, true, 1.5},      {"1.5", &kComma, false, 0},
      {"  -2.5e3", &kDot, true, -2500}, {"\t7", &kDot, true, 7},
      {"+.5", &kDot, true, 0.5},        {"3.", &kDot, true, 3},
      {"1E-3", &kDot, true, 1e-3},      {"2.5e+10", &kDot, true, 2.5e10},
      {"0.1", &kDot, true, 0.1},        {"inf", &kDot, true, kInf},
      {"-INF", &kDot, true, -kInf},     {"NaN", &kDot, true, kNaN},
      {"1e-400", &kDot, true, 0}, // below the range: zero
      {"1e400", &kDot, false, 0}, // beyond the range
      {".", &kDot, false, 0},           {"", &kDot, false, 0},
      {" ", &kDot, false, 0},           {"-", &kDot, false, 0},
      {"1e", &kDot, false, 0},          {"1e+", &kDot, false, 0},
      {"1e5 ", &kDot, false, 0},        {"1 000", &kDot, false, 0},
      {"1,000.5", &kDot, false, 0},     {"1.5.2", &kDot, false, 0},
      {"0x10", &kDot, false, 0},        {"nan1", &kDot, false, 0},
      {"infinity", &kDot, false, 0},    {"abc", &kDot, false, 0},
  };
  for (const ParseCase &c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects -123, so an accepted text whose value was never written would fail below.
    double value = -123;
    ASSERT_EQ(TryStrToFloat(c.text, value, *c.settings), c.ok);
    if (!c.ok) continue;
    // NaN is unequal even to itself, so EXPECT_EQ could not confirm it.
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(value));
    else
      EXPECT_EQ(value, c.value);
  }
}

TEST(StrToFloat, RaisesForAnInvalidText) {
  EXPECT_EQ(StrToFloat("-0.25", kDot), -0.25);
  try {
    StrToFloat("abc", kDot);
    // Reached only when StrToFloat returns without raising.
    ADD_FAILURE() << "no error";
  } catch (const EConvertError &e) {
    EXPECT_EQ(e.Message(), "\"abc\" is an invalid float");
  }
}

} // namespace
} // namespace velloran
