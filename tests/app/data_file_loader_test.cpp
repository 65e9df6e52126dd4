#include "app/loader/data_file_loader.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <QTemporaryDir>

#include "chart/data/list_source.h"
#include "chart/data/listener.h"
#include "platform/exception.h"
#include "platform/text_file.h"

namespace velloran {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TPair {
  double X;
  double Y;
};

struct LoaderCase {
  const char *name;
  std::string bytes;
  std::vector<TPair> pairs;
  const char *error; // nullptr: the load succeeds
};

// The same double, NaN equal to NaN.
bool Same(double A, double B) { return (std::isnan(A) && std::isnan(B)) || A == B; }

class TNotifyCounter {
public:
  void Changed(TObject *) { ++Count; }
  int Count = 0;
};

class DataFileLoader : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FFileName = FDir.filePath("data.dat").toStdString();
    FSource.Broadcaster()->Subscribe(&FListener);
  }

  void Write(const std::string &ABytes) const {
    std::ofstream(FFileName, std::ios::binary | std::ios::trunc) << ABytes;
  }

  // The error message; empty when the load succeeds.
  std::string Load() {
    try {
      LoadDataFile(FFileName, FSource);
      return {};
    } catch (const EInOutError &e) {
      return e.Message();
    }
  }

  void ExpectPairs(const std::vector<TPair> &APairs) const {
    ASSERT_EQ(FSource.Count(), static_cast<int32_t>(APairs.size()));
    for (int32_t i = 0; i < FSource.Count(); ++i) {
      SCOPED_TRACE(i);
      const TChartDataItem &item = FSource.Item(i);
      EXPECT_TRUE(Same(item.X, APairs[i].X)) << item.X << " != " << APairs[i].X;
      EXPECT_TRUE(Same(item.Y, APairs[i].Y)) << item.Y << " != " << APairs[i].Y;
      EXPECT_EQ(item.Text(), "");
      EXPECT_EQ(item.Color(), ChartColorNone);
    }
  }

  QTemporaryDir FDir;
  std::string FFileName;
  TListChartSource FSource;
  TNotifyCounter FCounter;
  TListener FListener{nullptr, TNotifyHandler(&FCounter, &TNotifyCounter::Changed)};
};

double Token(const std::string &AText) {
  double value = 0;
  EXPECT_TRUE(TryTextToReal(AText, value)) << AText;
  return value;
}

TEST_F(DataFileLoader, FollowsTheFileFormat) {
  const std::string longRun(300, '7'); // cut after 255 bytes; the rest is the next number
  const LoaderCase cases[] = {
      {"three lines", "1 2\n3 4\n5 6\n", {{1, 2}, {3, 4}, {5, 6}}, nullptr},
      {"three lines, no final line end", "1 2\n3 4\n5 6", {{1, 2}, {3, 4}, {5, 6}}, nullptr},
      {"extra fields are ignored", "1 2 7 8\n", {{1, 2}}, nullptr},
      {"a pair over two lines", "1\n2\n", {{1, 2}}, nullptr},
      {"tab between", "1\t2\n", {{1, 2}}, nullptr},
      {"spaces around", "   1    2    \n", {{1, 2}}, nullptr},
      {"CR LF line ends", "1 2\r\n3 4\r\n", {{1, 2}, {3, 4}}, nullptr},
      {"CR line ends", "1 2\r3 4\r", {{1, 2}, {3, 4}}, nullptr},
      {"CR CR LF: the second line end is a blank", "1 2\r\r\n3 4", {{1, 2}, {3, 4}}, nullptr},
      {"control bytes are blanks",
       std::string("\x01"
                   "1\0"
                   "2\n",
                   5),
       {{1, 2}},
       nullptr},
      {"blank lines before a pair", "\n\n1 2\n", {{1, 2}}, nullptr},
      {"empty file", "", {}, nullptr},
      {"one line end only", "\n", {}, "Invalid input"},
      {"blank line after the last pair", "1 2\n\n", {{1, 2}}, "Invalid input"},
      {"trailing spaces after the last line end", "1 2\n   ", {{1, 2}}, "Invalid input"},
      {"single number with a line end", "1 2\n3\n", {{1, 2}, {3, 0}}, nullptr},
      {"single number without a line end", "1 2\n3", {{1, 2}}, "Invalid input"},
      {"comma is not a decimal point", "1,5 2\n", {}, "Invalid input"},
      {"decimal point", "1.5 2\n", {{1.5, 2}}, nullptr},
      {"number forms",
       "+.5 3.\n1e-3 2.5E+10\n-0 007\n",
       {{0.5, 3}, {1e-3, 2.5e10}, {-0.0, 7}},
       nullptr},
      {"lone points are zero", ". -.e5\n", {{0, 0}}, nullptr},
      {"infinity and not-a-number", "inf -NAN\n", {{kInf, kNaN}}, nullptr},
      {"beyond the double range", "1e400 -1e400\n", {{kInf, -kInf}}, nullptr},
      {"exponent without digits", "1e 2\n", {}, "Invalid input"},
      {"hexadecimal", "0x10 2\n", {}, "Invalid input"},
      {"a byte-order mark",
       "\xEF\xBB\xBF"
       "1 2\n",
       {},
       "Invalid input"},
      {"Ctrl-Z after the first line",
       "1 2\n\x1a"
       "3 4\n",
       {{1, 2}},
       nullptr},
      {"Ctrl-Z inside a line",
       "1 2\x1a"
       "3 4\n",
       {{1, 2}},
       nullptr},
      {"Ctrl-Z ends a token",
       "1 2\x1a"
       "5\n",
       {{1, 2}},
       nullptr},
      {"Ctrl-Z after a blank gives Y 0", "1 \x1a", {{1, 0}}, nullptr},
      {"Ctrl-Z right after X", "1\x1a", {}, "Invalid input"},
      {"a run longer than 255 bytes",
       longRun + "\n",
       {{Token(longRun.substr(0, 255)), Token(longRun.substr(255))}},
       nullptr},
      {"a letter after 255 digits", std::string(255, '1') + "x 2\n", {}, "Invalid input"},
  };
  for (const LoaderCase &c : cases) {
    SCOPED_TRACE(c.name);
    FSource.Clear();
    FCounter.Count = 0;
    Write(c.bytes);
    EXPECT_EQ(Load(), c.error ? c.error : "");
    ExpectPairs(c.pairs);
    EXPECT_EQ(FCounter.Count, static_cast<int>(c.pairs.size())); // one notification per pair
  }
}

TEST_F(DataFileLoader, NegativeZeroKeepsItsSign) {
  Write("-0 -.\n");
  EXPECT_EQ(Load(), "");
  ASSERT_EQ(FSource.Count(), 1);
  EXPECT_TRUE(std::signbit(FSource.Item(0).X));
  EXPECT_TRUE(std::signbit(FSource.Item(0).Y));
}

TEST_F(DataFileLoader, ReadsAcrossBufferBoundaries) {
  // Lines of varying length so that block ends fall inside numbers and between CR and LF.
  std::string bytes;
  std::vector<TPair> pairs;
  for (int i = 0; i < 30000; ++i) {
    const double x = i * 0.25;
    const double y = -i - 0.5;
    bytes += std::to_string(x) + (i % 3 ? " " : "\t\t") + std::to_string(y) + "\r\n";
    pairs.push_back({x, y});
  }
  ASSERT_GT(bytes.size(), 3u * 65536u);
  Write(bytes);
  EXPECT_EQ(Load(), "");
  ExpectPairs(pairs);
}

TEST_F(DataFileLoader, TokensAndLineEndsAcrossTheBlockEnd) {
  constexpr std::size_t kBlock = 65536; // the reader's block size
  const std::string digits(300, '3');
  const auto at = [&](std::size_t AOffset, const std::string &AText) {
    return std::string(AOffset, ' ') + AText; // AText starts at byte AOffset
  };
  const LoaderCase cases[] = {
      {"number split by the block end", at(kBlock - 3, "12345 6\n"), {{12345, 6}}, nullptr},
      {"number ends at the block end", at(kBlock - 5, "12345 6\n"), {{12345, 6}}, nullptr},
      {"CR LF split by the block end", at(kBlock - 4, "1 2\r\n"), {{1, 2}}, nullptr},
      {"long run split by the block end",
       at(kBlock - 100, digits + "\n"),
       {{Token(digits.substr(0, 255)), Token(digits.substr(255))}},
       nullptr},
      {"long run cut at the block end",
       at(kBlock - 255, digits + "\n"),
       {{Token(digits.substr(0, 255)), Token(digits.substr(255))}},
       nullptr},
      {"Ctrl-Z at the block start",
       at(kBlock - 4, "1 2 \x1a"
                      "3 4\n"),
       {{1, 2}},
       nullptr},
  };
  for (const LoaderCase &c : cases) {
    SCOPED_TRACE(c.name);
    FSource.Clear();
    Write(c.bytes);
    EXPECT_EQ(Load(), c.error ? c.error : "");
    ExpectPairs(c.pairs);
  }
}

TEST_F(DataFileLoader, EveryLoadAppends) {
  Write("1 2\n3 4\n");
  EXPECT_EQ(Load(), "");
  EXPECT_EQ(Load(), "");
  ExpectPairs({{1, 2}, {3, 4}, {1, 2}, {3, 4}});
}

TEST_F(DataFileLoader, AMissingFileIsNotFound) {
  EXPECT_EQ(Load(), "File not found");
  EXPECT_EQ(FSource.Count(), 0);
  EXPECT_EQ(FCounter.Count, 0);
}

TEST_F(DataFileLoader, AnUnreadableFileIsAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  Write("1 2\n");
  ASSERT_EQ(chmod(FFileName.c_str(), 0), 0);
  EXPECT_EQ(Load(), "Access denied");
  EXPECT_EQ(FSource.Count(), 0);
}

int OpenFileCount() {
  int count = 0;
  for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

TEST_F(DataFileLoader, TheFileIsClosedWhenTheLoadFails) {
  Write("1 2\nx\n");
  const int before = OpenFileCount();
  EXPECT_EQ(Load(), "Invalid input");
  EXPECT_EQ(OpenFileCount(), before);
  ExpectPairs({{1, 2}});
}

} // namespace
} // namespace velloran
