/*
 * Checks Format, which fills the % specifiers of a string from a list of arguments, mostly through
 * tables of format, arguments and expected text that ExpectFormats runs. The tests go from real
 * numbers through integers and texts to argument order and errors. For the shortest real form, the
 * output is also read back with TryStrToFloat and compared bit by bit. A bad format or argument
 * has to raise EConvertError with one of two messages.
 */
#include "platform/format.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "platform/exception.h"
#include "platform/float_parse.h"

namespace velloran {
namespace {

const TFormatSettings kDot{'.', ','};
const TFormatSettings kComma{',', '.'};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct FormatCase {
  const char *format;
  // The type of an argument matters, which is why rows spell out int64_t{42}: "%d" rejects 1.5 and
  // "%g" rejects an int64_t.
  std::vector<TFormatArg> args;
  const char *expected;
  // Rows that leave this out use a dot for decimals and a comma for thousands.
  const TFormatSettings *settings = &kDot;
};

void ExpectFormats(const std::vector<FormatCase> &ACases) {
  for (const FormatCase &c : ACases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(Format(c.format, c.args, *c.settings), c.expected);
  }
}

TEST(Format, GeneralWithPrecision) {
  // Precision 9 allows nine significant digits. 123456789 stays plain, while 1234567890 needs ten
  // places and becomes 1.23456789E9. Rounding comes before that choice, so 999999999.6 gives 1E9.
  // On the small side 0.00001 is still plain and 1.5E-6 is not.
  ExpectFormats({
      {"%0:.9g", {0.1}, "0.1"},
      {"%0:.9g", {1e-7}, "1E-7"},
      {"%0:.9g", {123456789012.0}, "1.23456789E11"},
      {"%0:.9g", {100.0}, "100"},
      {"%0:.9g", {-0.0}, "0"},
      {"%0:.9g", {33.3}, "33.3"},
      {"%0:.9g", {1.0 / 3}, "0.333333333"},
      {"%0:.9g", {-2.5}, "-2.5"},
      {"%0:.9g", {1e-5}, "0.00001"},
      {"%0:.9g", {1.5e-6}, "1.5E-6"},
      {"%0:.9g", {123456789.0}, "123456789"},
      {"%0:.9g", {1234567890.0}, "1.23456789E9"},
      {"%0:.9g", {999999999.6}, "1E9"},
      {"%0:.9g", {0.000123456789123}, "0.000123456789"},
      {"%0:.9g", {1e105}, "1E105"},
      {"%0:.9g", {-1.25e-300}, "-1.25E-300"},
      {"%.3g", {1234.5}, "1.23E3"},
      {"%.1g", {0.05}, "0.05"},
      {"%.0g", {27.0}, "3E1"}, // precision 0 counts as 1
      {"%4:.9g", {0.0, 0.0, std::string(), 0.0, 2.5}, "2.5"},
  });
}

TEST(Format, GeneralWithoutPrecisionIsShortestRoundTrip) {
  // Without a precision the text has just enough digits to read back as the same double, so 0.1 +
  // 0.2 shows 17 of them. 1e16 is still written out, and 1e17 takes an exponent.
  ExpectFormats({
      {"%g", {1e15}, "1000000000000000"},
      {"%g", {1e16}, "10000000000000000"},
      {"%g", {1e17}, "1E17"},
      {"%g", {123456789012345.0}, "123456789012345"},
      {"%g", {0.1}, "0.1"},
      {"%g", {0.1 + 0.2}, "0.30000000000000004"},
      {"%g", {1e-5}, "0.00001"},
      {"%g", {1e-6}, "1E-6"},
      {"%g", {5e-324}, "5E-324"},
      {"%g", {1.7976931348623157e308}, "1.7976931348623157E308"},
      {"%g", {-0.0}, "0"},
      {"%g", {1.0}, "1"},
  });
}

TEST(Format, GeneralReadsBackToTheSameDouble) {
  std::vector<double> values = {0.1,
                                1.0 / 3,
                                2.0 / 3,
                                1e-300,
                                123.456,
                                4.35,
                                0.7,
                                1e22,
                                1e23,
                                5e-324,
                                2.2250738585072014e-308,
                                9007199254740993.0};
  uint64_t bits = 0x3FF0000000000001u;
  for (int i = 0; i < 2000; ++i) {
    // A linear congruential step: unsigned overflow wraps by definition, and the fixed start gives
    // the same values in every run.
    bits = bits * 6364136223846793005u + 1442695040888963407u;
    double value;
    // Copying the bits, rather than converting the number, spreads the values over very different
    // exponents and both signs.
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaNs are dropped; a NaN need not come back with the same bits.
    if (std::isfinite(value)) values.push_back(value);
  }
  for (double value : values) {
    const std::string text = Format("%g", {value}, kDot);
    double back = 0;
    ASSERT_TRUE(TryStrToFloat(text, back, kDot)) << text;
    // Comparing bits is stricter than ==, which treats 0.0 and -0.0 as equal.
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
  }
}

TEST(Format, ScientificFixedAndNumber) {
  // For %e the precision counts significant digits, so "%.3e" gives -1.23E-003; for %f and %n it
  // counts decimals, two by default. -1.005 is stored as a double slightly closer to zero and so
  // gives -1.00, while 0.05 is stored slightly above and gives 0.1.
  ExpectFormats({
      {"%e", {1000.0}, "1.00000000000000E+003"},
      {"%e", {0.0}, "0.00000000000000E+000"},
      {"%e", {-0.0}, "0.00000000000000E+000"},
      {"%.3e", {-0.00123456}, "-1.23E-003"},
      {"%.2e", {1e105}, "1.0E+105"},
      {"%.2e", {1.5e-300}, "1.5E-300"},
      {"%f", {1.0}, "1.00"},
      {"%.0f", {2.6}, "3"},
      {"%.1f", {0.05}, "0.1"},
      {"%.2f", {-0.001}, "0.00"}, // rounds to zero: no sign
      {"%.2f", {-1.005}, "-1.00"},
      {"%.2f", {1e20}, "100000000000000000000.00"},
      {"%.30f", {0.5}, "0.500000000000000000"}, // at most 18 decimals
      {"%1:.2f%%", {0.0, 12.3456}, "12.35%"},
      {"%n", {1234567.891}, "1,234,567.89"},
      {"%n", {999.999}, "1,000.00"},
      {"%n", {-123.0}, "-123.00"},
      {"%.0n", {-1234.6}, "-1,235"},
      {"%.1n", {123456.0}, "123,456.0"},
      {"%m", {1234.5}, "1,234.50"},
  });
}

TEST(Format, RealsUseTheSeparatorsOfTheSettings) {
  ExpectFormats({
      {"%.9g", {1.5}, "1,5", &kComma},
      {"%g", {1.5e-7}, "1,5E-7", &kComma},
      {"%.2f", {1.5}, "1,50", &kComma},
      {"%.3e", {1.5}, "1,50E+000", &kComma},
      {"%n", {1234567.891}, "1.234.567,89", &kComma},
      {"%m", {-1234.5}, "-1.234,50", &kComma},
  });
}

TEST(Format, NonFiniteRealsInEveryRealType) {
  for (const char *format : {"%g", "%.9g", "%e", "%f", "%n", "%m"}) {
    SCOPED_TRACE(format);
    EXPECT_EQ(Format(format, {kNaN}, kDot), "Nan");
    EXPECT_EQ(Format(format, {kInf}, kDot), "Inf");
    EXPECT_EQ(Format(format, {-kInf}, kDot), "-Inf");
  }
  // The width still applies: "-Inf" has four characters and gets two blanks.
  EXPECT_EQ(Format("%6g|", {-kInf}, kDot), "  -Inf|");
}

TEST(Format, IntegersAndTexts) {
  // This value has no positive counterpart in int64_t, so printing it by plain negation would
  // overflow.
  const int64_t minimum = std::numeric_limits<int64_t>::min();
  // For integers the precision is a minimum number of digits, with zeros placed after the sign: -5
  // gives -005. For texts it is a maximum, counted in characters: \xC3\xA9 is one character in two
  // UTF-8 bytes, so "%.1s" keeps both bytes and "%3s" adds two blanks.
  ExpectFormats({
      {"%d", {int64_t{42}}, "42"},
      {"%3.3d", {int64_t{5}}, "005"},
      {"%.3d", {int64_t{-5}}, "-005"},
      {"%5d", {int64_t{-42}}, "  -42"},
      {"%-5d|", {int64_t{42}}, "42   |"},
      {"%2d", {int64_t{12345}}, "12345"},
      {"%d", {minimum}, "-9223372036854775808"},
      {"%u", {int64_t{-1}}, "18446744073709551615"},
      {"%x", {int64_t{255}}, "FF"},
      {"%.4x", {int64_t{255}}, "00FF"},
      {"%x", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {"%D %X", {int64_t{7}, int64_t{10}}, "7 A"},
      {"%s", {std::string("abc")}, "abc"},
      {"%5s", {std::string("abc")}, "  abc"},
      {"%-5s|", {std::string("abc")}, "abc  |"},
      {"%.2s", {std::string("abc")}, "ab"},
      {"%.1s", {std::string("\xC3\xA9!")}, "\xC3\xA9"},
      {"%3s|", {std::string("\xC3\xA9")}, "  \xC3\xA9|"},
      {"100%%", {}, "100%"},
      {"", {}, ""},
  });
}

TEST(Format, ArgumentOrder) {
  const std::vector<TFormatArg> marks = {0.5, 50.0, std::string("lbl"), 1.0, 2.0};
  // An index also moves the position for what follows, so "%1:s %s" takes arguments 1 and 2. A *
  // takes its number from the list first, and a negative width aligns left. "%1:*d" with 9, 3, 7
  // passes over the 9, uses 3 as width and prints 7.
  ExpectFormats({
      {"%1:s %0:s", {std::string("a"), std::string("b")}, "b a"},
      {"%1:s %s", {std::string("a"), std::string("b"), std::string("c")}, "b c"},
      {"%s %0:s %s", {std::string("a"), std::string("b")}, "a a b"},
      {"%2:s %0:.9g", marks, "lbl 0.5"},
      {"%1:.2f%% of %3:g", marks, "50.00% of 1"},
      {"%*d|", {int64_t{5}, int64_t{42}}, "   42|"},
      {"%*d|", {int64_t{-5}, int64_t{42}}, "42   |"},
      {"%.*f", {int64_t{1}, 2.26}, "2.3"},
      {"%1:*d|", {int64_t{9}, int64_t{3}, int64_t{7}}, "  7|"},
  });
}

struct ErrorCase {
  const char *format;
  std::vector<TFormatArg> args;
  bool missing; // the argument is missing, rather than the format bad
};

TEST(Format, RejectsBadFormatsAndArguments) {
  // Rows marked false fail on syntax, like the minus after the width in "%5-d", or on an argument
  // of the wrong type. Rows marked true ask for an argument past the end of the list, as "%1:d"
  // does with only one.
  const ErrorCase cases[] = {
      {"%", {}, false},
      {"abc %5", {int64_t{1}}, false},
      {"%k", {int64_t{1}}, false},
      {"%d", {1.5}, false},
      {"%x", {std::string("1")}, false},
      {"%g", {int64_t{1}}, false},
      {"%s", {1.5}, false},
      {"%:d", {int64_t{1}}, false},
      {"%5-d", {int64_t{1}}, false},
      {"%99999999d", {int64_t{1}}, false},
      {"%*d", {1.5, int64_t{2}}, false},
      {"%d", {}, true},
      {"%1:d", {int64_t{1}}, true},
      {"%s %s", {std::string("a")}, true},
  };
  for (const ErrorCase &c : cases) {
    SCOPED_TRACE(c.format);
    try {
      Format(c.format, c.args, kDot);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
      const std::string expected =
          c.missing
              ? "No argument for format '" + std::string(c.format) + "'"
              : "Format '" + std::string(c.format) + "' invalid or incompatible with argument";
      EXPECT_EQ(e.Message(), expected);
    }
  }
}

TEST(Format, DefaultSettingsHaveSeparators) {
  const TFormatSettings &settings = DefaultFormatSettings();
  EXPECT_NE(settings.DecimalSeparator, '\0');
  EXPECT_NE(settings.ThousandSeparator, '\0');
  // Both calls return a reference to the same object, not a copy made for each call.
  EXPECT_EQ(&settings, &DefaultFormatSettings());
}

} // namespace
} // namespace velloran
