/*
 * Runs the lenient reader over small files written to a temporary directory and compares its
 * points, skip counts, reports and names with fixed expectations. For the same bytes the exact
 * reader serves as the reference: its message is recorded for each kind of file, and its numbers
 * are compared bit for bit. Later tests cover input larger than one block, a monitor that abandons
 * the reading, files that cannot be opened and a FIFO. The tests get their files through the
 * fixture's one path, so a file must be read before the next is written.
 */
#include "app/loader/lenient_reader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

#include "app/loader/data_file_loader.h"
#include "app/loader/load_monitor.h"
#include "chart/data/list_source.h"
#include "platform/exception.h"

namespace velloran {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Points as text, so that a failure shows the whole line: "1 2, 3 nan".
std::string Text(const std::vector<TDoublePoint> &APoints) {
  std::string text;
  for (const TDoublePoint &p : APoints) {
    if (!text.empty()) text += ", ";
    // NaN and the infinities are spelled out first, so a NaN shows as "nan" whatever its sign bit
    // is. Other values get the shortest text that reads back to the same double, so 0.5 gives
    // "0.5" and 1000 gives "1000"; at most 24 characters are needed, which the buffer holds.
    const auto number = [](double v) {
      if (std::isnan(v)) return std::string("nan");
      if (std::isinf(v)) return std::string(v > 0 ? "inf" : "-inf");
      char buffer[32]; // '.' whatever the locale
      return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    };
    text += number(p.X) + " " + number(p.Y);
  }
  return text;
}

class LenientReaderTest : public ::testing::Test {
protected:
  // Each call overwrites the same file, so the returned path stands for the latest bytes only.
  // Binary mode keeps CR, LF and Ctrl-Z as given. The stream is a temporary that ends with its
  // statement, so the bytes are flushed and the file closed before a reader opens it.
  std::string Write(const std::string &ABytes) {
    const std::string path = FDir.filePath("data.dat").toStdString();
    std::ofstream(path, std::ios::binary) << ABytes;
    return path;
  }
  // What the exact reader says: the number of pairs and its message, empty when it reads all.
  std::string ExactOutcome(const std::string &APath) {
    // The source is thrown away, because only success or the message matters here. An exception of
    // another type passes through and fails the test.
    TListChartSource source;
    try {
      LoadDataFile(APath, source);
    } catch (const Exception &AError) {
      return AError.Message();
    }
    return "";
  }

  // Every test gets a fixture of its own and with it a fresh directory, which is removed together
  // with the fixture.
  QTemporaryDir FDir;
};

struct FileKind {
  const char *name;
  std::string bytes;
  const char *exact; // the exact reader's message; "" when it reads the whole file
  std::string points;
  int64_t refused;
};

// One small file of each kind that people's data files are, read with and without leniency.
TEST_F(LenientReaderTest, ReadsTheFilesPeopleKeep) {
  // In the expected points a missing value becomes a NaN in Y, so "4," gives "4 nan". A blank line
  // between data adds a break that borrows the X of the row after it: "3 4", blank, "5 6" gives "3
  // 4, 5 nan, 5 6". Blank lines at either end add nothing. A text line directly before the data is
  // a header and is not counted as refused, while one among the data is.
  const FileKind kinds[] = {
      {"plain pairs", "1 2\n3 4\n", "", "1 2, 3 4", 0},
      {"a blank last line", "1 2\n3 4\n\n", "Invalid input", "1 2, 3 4", 0},
      {"trailing blanks and CR LF", "1 2\r\n3 4\r\n  \r\n", "Invalid input", "1 2, 3 4", 0},
      {"comment lines", "# time count\n1 2\n# a note\n3 4\n", "Invalid input", "1 2, 3 4", 0},
      {"a comment after the data", "1 2 # first\n3 4\n", "", "1 2, 3 4", 0},
      {"a header names the series", "time value\n1 2\n3 4\n", "Invalid input", "1 2, 3 4", 0},
      {"a blank line breaks the line", "1 2\n3 4\n\n5 6\n", "", "1 2, 3 4, 5 nan, 5 6", 0},
      {"blank lines before the data", "\n\n1 2\n", "", "1 2", 0},
      {"commas", "1,2\n3,4\n", "Invalid input", "1 2, 3 4", 0},
      {"commas with blanks", "1, 2\n3 , 4\n", "Invalid input", "1 2, 3 4", 0},
      {"semicolons", "1;2\n3;4\n", "Invalid input", "1 2, 3 4", 0},
      {"tabs", "1\t2\n3\t4\n", "", "1 2, 3 4", 0},
      {"missing markers", "1 -\n2 NaN\n3 nan\n4,\n5,,7\n6 6\n", "Invalid input",
       "1 nan, 2 nan, 3 nan, 4 nan, 5 nan, 6 6", 0},
      {"a text column", "1 2 red\n3 4 blue\n", "", "1 2, 3 4", 0},
      {"a text line among the data", "1 2\nn/a n/a\n3 4\n", "Invalid input", "1 2, 3 4", 1},
      {"quoted header fields", "\"t (s)\",\"v\"\n1,2\n", "Invalid input", "1 2", 0},
      {"a byte-order mark",
       "\xEF\xBB\xBF"
       "1 2\n",
       "Invalid input", "1 2", 0},
      {"exponents, signs, infinity", "+.5 1e3\n-2 inf\n", "", "0.5 1000, -2 inf", 0},
      {"beyond the double range", "1 1e400\n2 -1e400\n3 1e-400\n", "", "1 inf, 2 -inf, 3 0", 0},
      {"a line of one number", "1 2\n3\n5 6\n", "", "1 2, 3 nan, 5 6", 0},
      {"Ctrl-Z ends the data",
       "1 2\n\x1a"
       "junk\n",
       "", "1 2", 0},
      {"an empty file", "", "", "", 0},
      {"old Mac line ends", "1 2\r3 4\r", "", "1 2, 3 4", 0},
  };
  for (const FileKind &kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = Write(kind.bytes);
    EXPECT_EQ(ExactOutcome(path), kind.exact) << "the exact reader is not changed";
    // Column numbers start at 1, so {1, 2} takes X from the first field and Y from the second.
    const TLenientReading reading = ReadLenient(path, {{1, 2}});
    // An assertion rather than an expectation, since the next lines index Series[0].
    ASSERT_EQ(reading.Series.size(), 1u);
    EXPECT_EQ(Text(reading.Series[0]), kind.points);
    EXPECT_EQ(reading.RefusedCount, kind.refused);
  }
}

// Numbers whose nearest double differs from the one reached through extended precision, as
// the exact reader rounds, and a lone point, which that reader reads as 0.
TEST_F(LenientReaderTest, ReadsEveryNumberAsTheExactReaderDoes) {
  // The last two rows hold the edge cases: "-." and "." are lone points, one of them signed, and
  // 1e-400 lies below the smallest double.
  const std::string path = Write("5.941349029866139870e6 3.8176564220543299583e19\n"
                                 "5.2098536771712717e-20 -.\n"
                                 ". 1e-400\n");
  TListChartSource exact;
  LoadDataFile(path, exact);
  std::vector<TDoublePoint> expected;
  for (int32_t i = 0; i < exact.Count(); ++i)
    expected.push_back({exact.Item(i).X, exact.Item(i).Y});
  const TLenientReading reading = ReadLenient(path, {{1, 2}});
  ASSERT_EQ(reading.Series[0].size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    // Bits are compared instead of values, because == takes 0 and -0 for equal and would never
    // accept a NaN. A difference of one unit in the last place also shows.
    EXPECT_EQ(std::bit_cast<uint64_t>(reading.Series[0][i].X),
              std::bit_cast<uint64_t>(expected[i].X));
    EXPECT_EQ(std::bit_cast<uint64_t>(reading.Series[0][i].Y),
              std::bit_cast<uint64_t>(expected[i].Y));
  }
}

TEST_F(LenientReaderTest, SaysWhichLinesItSkippedAndWhere) {
  struct Case {
    const char *name;
    std::string bytes;
    const char *report;
  };
  // Lines are numbered from 1 and the quoted token is the first one that is not a number. In the
  // last row the token has 43 bytes, of which 40 are kept: the control byte and 39 digits. The cut
  // counts bytes before escaping, so \x7f takes one place though it prints as four. The literal is
  // split after \x7f because the digits behind it would otherwise join the hex escape.
  const Case cases[] = {
      {"none", "1 2\n", ""},
      {"the header is not counted", "x y\n1 2\n", ""},
      {"one among the data", "1 2\n3 four\n5 6\n",
       "skipped 1 line that is not numbers, the first at line 2: \"four\" is not a number"},
      {"two text lines before the data: the last is the header", "Title\nx y\n1 2\n",
       "skipped 1 line that is not numbers, the first at line 1: \"Title\" is not a number"},
      {"no data at all", "a b\nc d\n",
       "skipped 2 lines that are not numbers, the first at line 1: \"a\" is not a number"},
      {"a long token is cut, control bytes escaped",
       "1 2\n3 \x7f"
       "234567890123456789012345678901234567890123\n",
       "skipped 1 line that is not numbers, the first at line 2: "
       "\"\\x7f234567890123456789012345678901234567890...\" is not a number"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadLenient(Write(c.bytes), {{1, 2}}).RefusedReport(), c.report);
  }
}

TEST_F(LenientReaderTest, SaysWhichColumnsNoLineHas) {
  struct Case {
    const char *name;
    std::string bytes;
    std::vector<TColumnPair> columns;
    const char *report;
  };
  // A column is reported only if no data line reaches it, so one line of five fields is enough for
  // column 5. The numbers come out sorted although the pairs name 4 before 3. Report() puts the
  // skipped lines first and joins the two parts with "; ". Without any data the column part is
  // left out, as every column would be absent.
  const Case cases[] = {
      {"one absent column", "1 2\n3 4\n", {{1, 5}}, "no line of data has column 5"},
      {"three, in ascending order",
       "1 2\n",
       {{1, 2}, {4, 3}, {1, 6}},
       "no line of data has column 3, 4 or 6"},
      {"one long line is enough", "1 2\n1 2 3 4 5\n3 4\n", {{1, 5}}, ""},
      {"beside skipped lines",
       "1 2\n3 four\n",
       {{1, 2}, {1, 3}},
       "skipped 1 line that is not numbers, the first at line 2: \"four\" is not a number; "
       "no line of data has column 3"},
      {"no data at all: the skipped lines say why",
       "a b\n",
       {{1, 5}},
       "skipped 1 line that is not numbers, the first at line 1: \"a\" is not a number"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadLenient(Write(c.bytes), c.columns).Report(), c.report);
  }
}

// Abandons the reading at its AStopAt-th call (1 = the one before any byte is read); the first
// call waits past the monitor's period, so that the end of the first block is told.
class TStoppingMonitor : public TLoadMonitor {
public:
  explicit TStoppingMonitor(int AStopAt) : FStopAt(AStopAt) {}
  bool Continue(int64_t ABytesRead, int64_t AFileBytes) override {
    // The call is recorded before the comparison, so Calls.size() is the 1-based number of the
    // current call. With AStopAt = 1 the first call already answers false.
    Calls.push_back({ABytesRead, AFileBytes});
    if (Calls.size() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(60));
    return static_cast<int>(Calls.size()) < FStopAt;
  }
  std::vector<std::pair<int64_t, int64_t>> Calls;

private:
  int FStopAt;
};

TEST_F(LenientReaderTest, TellsItsMonitorAndStopsAtWholeLinesWhenAbandoned) {
  // Two blocks of the reader, nearly: "1000000 5\n" is 10 bytes.
  std::string bytes;
  // Every number has seven digits, so the file is 200,000 lines of 10 bytes, 2,000,000 in all,
  // just short of two blocks of 1,048,576 bytes.
  for (int i = 0; i < 200'000; ++i) bytes += std::to_string(1'000'000 + i) + " 5\n";
  const std::string path = Write(bytes);
  const auto size = static_cast<int64_t>(bytes.size());

  // Even when nothing has been read, the result has one series for the requested pair, which is
  // empty, and the monitor has been told the full file size.
  TStoppingMonitor atOnce(1);
  const TLenientReading none = ReadLenient(path, {{1, 2}}, &atOnce);
  EXPECT_TRUE(none.Abandoned);
  EXPECT_TRUE(none.Series[0].empty());
  EXPECT_EQ(atOnce.Calls, (std::vector<std::pair<int64_t, int64_t>>{{0, size}}));

  TStoppingMonitor afterOneBlock(2);
  const TLenientReading some = ReadLenient(path, {{1, 2}}, &afterOneBlock);
  EXPECT_TRUE(some.Abandoned);
  ASSERT_EQ(afterOneBlock.Calls.size(), 2u);
  EXPECT_EQ(afterOneBlock.Calls[1], std::make_pair(int64_t{1} << 20, size));
  // The lines wholly within the first block, 10 bytes each; the cut one is not read.
  ASSERT_EQ(some.Series[0].size(), static_cast<size_t>((1 << 20) / 10));
  // The first block holds 104,857 whole lines and 6 bytes of the next. The last X is therefore
  // 1,000,000 + 104,857 - 1 = 1,104,856.
  EXPECT_EQ(some.Series[0].back().X, 1'000'000 + (1 << 20) / 10 - 1);

  // The limit lies far above the number of calls such a file can cause, so this monitor never
  // stops the reading.
  TStoppingMonitor never(1'000'000);
  const TLenientReading all = ReadLenient(path, {{1, 2}}, &never);
  EXPECT_FALSE(all.Abandoned);
  EXPECT_EQ(all.Series[0].size(), 200'000u);
}

TEST_F(LenientReaderTest, ReadsSeveralColumnPairsNamedByTheHeader) {
  const std::string path = Write("# run 4\nt,speed,load\n0,1,2\n1,3\n\n2,5,x\n3,7,8\n");
  // Three pairs are filled from one pass over the lines. A refused line is dropped for all of
  // them: "2,5,x" gives no point to the pair {1, 2} either, although its first two fields are
  // numbers. The blank line's break therefore takes its X from "3,7,8", which is 3 for the first
  // two pairs and 7 for the third.
  const TLenientReading reading = ReadLenient(path, {{1, 2}, {1, 3}, {2, 3}});
  ASSERT_EQ(reading.Series.size(), 3u);
  // "1,3" lacks the third column: a missing value there; "2,5,x" is text in a used column.
  EXPECT_EQ(Text(reading.Series[0]), "0 1, 1 3, 3 nan, 3 7");
  EXPECT_EQ(Text(reading.Series[1]), "0 2, 1 nan, 3 nan, 3 8");
  EXPECT_EQ(Text(reading.Series[2]), "1 2, 3 nan, 7 nan, 7 8");
  // The name of a series is the header field of its Y column, so two pairs that share column 3 are
  // both called "load".
  EXPECT_EQ(reading.Names, (std::vector<std::string>{"speed", "load", "load"}));
  EXPECT_EQ(reading.RefusedCount, 1);
  ASSERT_TRUE(reading.FirstRefused);
  EXPECT_EQ(reading.FirstRefused->Line, 6);
  EXPECT_EQ(reading.FirstRefused->Token, "x");
}

TEST_F(LenientReaderTest, ReadsLargeFilesAcrossItsBlocks) {
  // Lines end in CR LF, so that some CR falls on the last byte of a block.
  std::string bytes;
  std::vector<TDoublePoint> expected;
  for (int i = 0; bytes.size() < 3'000'000; ++i) {
    // Y repeats only after 97 lines, so a line lost, doubled or cut at a block boundary shows as a
    // wrong pair. The 3,000,000 bytes cross two such boundaries.
    bytes += std::to_string(i) + " " + std::to_string(i % 97) + "\r\n";
    expected.push_back({double(i), double(i % 97)});
  }
  const TLenientReading reading = ReadLenient(Write(bytes), {{1, 2}});
  ASSERT_EQ(reading.Series[0].size(), expected.size());
  EXPECT_EQ(Text(reading.Series[0]), Text(expected));
}

TEST_F(LenientReaderTest, FailsAsTheExactReaderDoesOnFilesItCannotOpen) {
  // The inner handler checks the message and rethrows, because EXPECT_THROW by itself sees only
  // the type.
  EXPECT_THROW(
      {
        try {
          ReadLenient(FDir.filePath("none.dat").toStdString(), {{1, 2}});
        } catch (const EInOutError &AError) {
          EXPECT_EQ(AError.Message(), "File not found");
          throw;
        }
      },
      EInOutError);
  // The path is the directory itself, which exists but cannot be read as a file.
  EXPECT_THROW(
      {
        try {
          ReadLenient(FDir.path().toStdString(), {{1, 2}});
        } catch (const EInOutError &AError) {
          EXPECT_EQ(AError.Message(), "Access denied");
          throw;
        }
      },
      EInOutError);
}

TEST_F(LenientReaderTest, AFifoWithoutAWriterReadsAsEmpty) {
  const std::string path = FDir.filePath("fifo").toStdString();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // The read runs in a thread of its own, so a reader that blocks can be noticed after five
  // seconds.
  std::future<size_t> points = std::async(std::launch::async, [&path] {
    return ReadLenient(path, {{1, 2}}).Series[0].size();
  });
  // Both get() and the destructor of a future from std::async wait for the task, so a reader stuck
  // in open() must be released here or the test would hang instead of fail.
  if (points.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
    // A writer that comes and goes releases a reader held in open().
    ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
    ADD_FAILURE() << "the read waits for a writer";
  }
  EXPECT_EQ(points.get(), 0U);
}

} // namespace
} // namespace velloran
