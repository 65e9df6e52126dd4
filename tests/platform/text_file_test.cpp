/*
 * Checks the text input layer: the messages for system error codes, the reading of numbers, and
 * the errors raised when a file cannot be opened or read. TryTextToReal is tested for the forms it
 * accepts and, with random tokens, for its rounding. The TTextFile tests provoke real failures and
 * expect an EInOutError with the same messages as in the table of codes.
 */
#include "platform/text_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <locale.h>
#include <string>

#include <QTemporaryDir>

namespace velloran {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(InOutErrorFromErrno, NamesEachKindOfFailure) {
  // Codes without a text of their own show their number, filled up to three digits: on Linux EIO
  // is 5 and gives 005, ENOSPC is 28 and gives 028, and 1234 stays as it is.
  const std::pair<int, const char *> cases[] = {
      {ENOENT, "File not found"},
      {ENOTDIR, "Invalid filename"},
      {ENAMETOOLONG, "Invalid filename"},
      {EINVAL, "Invalid filename"},
      {ELOOP, "Invalid filename"},
      {EMFILE, "Too many open files"},
      {ENFILE, "Too many open files"},
      {EACCES, "Access denied"},
      {EPERM, "Access denied"},
      {EISDIR, "Access denied"},
      {EBADF, "Invalid file handle"},
      {ENXIO, "Invalid drive specified"},
      {ENODEV, "Invalid drive specified"},
      {EIO, "Unknown Run-Time error : 005"},
      {ENOSPC, "Unknown Run-Time error : 028"},
      {1234, "Unknown Run-Time error : 1234"},
  };
  for (const auto &[code, message] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(InOutErrorFromErrno(code).Message(), message);
  }
  // A code without its own text is kept as it came, while a known one is replaced by a run-time
  // number such as ioFileNotFound.
  EXPECT_EQ(InOutErrorFromErrno(EIO).ErrorCode(), EIO);
  EXPECT_EQ(InOutErrorFromErrno(ENOENT).ErrorCode(), ioFileNotFound);
}

struct RealCase {
  const char *token;
  bool ok;
  // Not looked at when ok is false.
  double value;
};

TEST(TryTextToReal, ReadsTheTextInputForm) {
  // Range is no reason to refuse: 1e400 becomes infinity and 1e-400 becomes 0. A lone point reads
  // as 0, but a lone sign is refused, and so is "infinity" although "inf" is accepted. The last
  // token starts with a UTF-8 byte order mark; its literal is split so that the 1 stays out of the
  // hex escape.
  const RealCase cases[] = {
      {"1", true, 1},
      {"-2.5", true, -2.5},
      {"+.5", true, 0.5},
      {"3.", true, 3},
      {"1e-3", true, 1e-3},
      {"2.5E+10", true, 2.5e10},
      {"0.1", true, 0.1},
      {"007", true, 7},
      {".", true, 0},
      {"+.", true, 0},
      {"-.e5", true, 0},
      {"inf", true, kInf},
      {"-INF", true, -kInf},
      {"+Inf", true, kInf},
      {"-NAN", true, kNaN},
      {"1e400", true, kInf},
      {"-1e400", true, -kInf},
      {"1e-400", true, 0},
      {"1e99999999999", true, kInf},
      {"", false, 0},
      {"+", false, 0},
      {"e5", false, 0},
      {"1,5", false, 0},
      {"0x10", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"1.2.3", false, 0},
      {"abc", false, 0},
      {"infinity", false, 0},
      {"\xEF\xBB\xBF"
       "1",
       false, 0},
  };
  for (const RealCase &c : cases) {
    SCOPED_TRACE(c.token);
    // No row expects -123, so a call that reports success without storing a value is noticed.
    double value = -123;
    ASSERT_EQ(TryTextToReal(c.token, value), c.ok);
    if (!c.ok) continue;
    // NaN is not equal even to itself, so it needs its own test.
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(value));
    else
      EXPECT_EQ(value, c.value);
  }
  double negativeZero = 1;
  ASSERT_TRUE(TryTextToReal("-0", negativeZero));
  // -0 == 0 holds, so only the sign bit shows whether the minus was kept.
  EXPECT_TRUE(std::signbit(negativeZero));
}

// Every token must give the double nearest to its extended value, whichever way it is
// converted inside.
TEST(TryTextToReal, RoundsThroughExtendedPrecision) {
  // The reference conversion gets the "C" locale explicitly, so the point is read as the decimal
  // mark whatever locale the process runs in.
  const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // A xorshift generator must not start at 0, since it would stay there. The fixed start gives the
  // same tokens in each run.
  uint64_t state = 88172645463325252u;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  // These sit at awkward places: 9007199254740993 is 2^53 + 1, halfway between two doubles, the
  // third token lies next to 1 + 2^-53, and the last three are near the smallest and the largest
  // double.
  std::vector<std::string> tokens = {"0.1",
                                     "9007199254740993",
                                     "1.00000000000000011102230246251565",
                                     "123456789012345678901234567890",
                                     "4.9e-324",
                                     "2.4703282292062328e-324",
                                     "1.7976931348623158e308"};
  for (int i = 0; i < 20000; ++i) {
    const uint64_t digits = next() % 10000000000000000000u;
    const int scale = static_cast<int>(next() % 70) - 35;
    const int mantissaLength = static_cast<int>(next() % 20);
    // Takes the first 1 to 20 digits, or all of them if there are fewer. A single digit gives half
    // = 0 and so a token such as ".7e5".
    const std::string mantissa = std::to_string(digits).substr(0, mantissaLength + 1);
    const size_t half = mantissa.size() / 2;
    tokens.push_back(mantissa.substr(0, half) + "." + mantissa.substr(half) + "e" +
                     std::to_string(scale));
  }
  for (const std::string &token : tokens) {
    double value = 0;
    ASSERT_TRUE(TryTextToReal(token, value)) << token;
    // Rounds twice on purpose, to long double and then to double. Converting straight to double
    // could give another last bit.
    const double expected = static_cast<double>(strtold_l(token.c_str(), nullptr, c));
    ASSERT_EQ(value, expected) << token;
  }
  freelocale(c);
}

TEST(TTextFile, RefusesANameWithANulByte) {
  try {
    // The length is given because the constructor would otherwise stop at the zero byte and name
    // the file "data".
    TTextFile file(std::string("data\0.dat", 9));
    ADD_FAILURE() << "opened";
  } catch (const EInOutError &e) {
    EXPECT_EQ(e.Message(), "Invalid filename");
  }
}

TEST(TTextFile, AFolderCannotBeRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  try {
    TTextFile file(dir.path().toStdString());
    // Linux lets a folder be opened for reading and fails with EISDIR at the first read, so the
    // test has to ask for data.
    file.AtEndOfData();
    ADD_FAILURE() << "read";
  } catch (const EInOutError &e) {
    EXPECT_EQ(e.Message(), "Access denied");
  }
}

TEST(TTextFile, AFileUnderAFileIsAnInvalidName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string plain = dir.filePath("plain").toStdString();
  FILE *f = std::fopen(plain.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  try {
    // The path leads through a regular file as if it were a folder, which the system reports as
    // ENOTDIR.
    TTextFile file(plain + "/data.dat");
    ADD_FAILURE() << "opened";
  } catch (const EInOutError &e) {
    EXPECT_EQ(e.Message(), "Invalid filename");
  }
}

} // namespace
} // namespace velloran
