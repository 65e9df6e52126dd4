/*
 * Runs LoadDataFile on files, FIFOs and devices in a temporary directory and compares what the
 * chart source then holds with the expected pairs, notifications and failure message. Hand-written
 * tables fix the format; a slow reference reader then predicts the outcome for random and damaged
 * data, and readings split over parts and workers are held against the reading in order. The
 * fixtures share one source and one counter within a test, and a load appends, so loops over cases
 * clear the source before each load. Later tests cover waiting, abandoning and running out of
 * memory, where the pairs added before the stop must remain.
 */
#include "app/loader/data_file_loader.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QTemporaryDir>

#include "app/loader/load_failure.h"
#include "app/loader/load_monitor.h"
#include "chart/data/list_source.h"
#include "chart/data/listener.h"
#include "platform/exception.h"
#include "platform/text_file.h"
#include "tests/support/child_process.h"
#include "tests/support/test_random.h"

namespace velloran {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TPair {
  double X;
  double Y;
};

// One file and its outcome. The pairs are expected beside an error too: what was read before the
// failure stays in the source.
struct LoaderCase {
  const char *name;
  std::string bytes;
  std::vector<TPair> pairs;
  const char *error; // nullptr: the load succeeds
};

// The same double, NaN equal to NaN.
bool Same(double A, double B) { return (std::isnan(A) && std::isnan(B)) || A == B; }

// Six decimals with a point whatever the locale (std::to_string writes the locale's separator).
std::string Fixed(double AValue) {
  // Fixed notation grows with the value. 64 bytes hold the magnitudes used here, up to about
  // 111000 (300000 * 0.37); 1e300 would take over 300 characters.
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, AValue, std::chars_format::fixed, 6);
  return std::string(buffer, end.ptr);
}

class TNotifyCounter {
public:
  void Changed(TObject *) { ++Count; }
  int Count = 0;
};

// Each test gets its own fixture object and so its own directory: FFileName names nothing until
// the test writes a file, makes a FIFO or sets a link there.
class DataFileLoader : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FFileName = FDir.filePath("data.dat").toStdString();
    FSource.Broadcaster()->Subscribe(&FListener);
  }

  // Binary mode keeps CR, LF and byte 26 as given. The stream is a temporary that closes at the
  // end of the statement, so all bytes are in the file before a load opens it.
  void Write(const std::string &ABytes) const {
    std::ofstream(FFileName, std::ios::binary | std::ios::trunc) << ABytes;
  }

  // The error message; empty when the load succeeds.
  std::string Load() {
    // Only Exception becomes text. Anything else, such as a bare std::bad_alloc, leaves Load and
    // fails the test.
    try {
      LoadDataFile(FFileName, FSource);
      return {};
    } catch (const Exception &e) {
      return e.Message();
    }
  }

  void ExpectPairs(const std::vector<TPair> &APairs) const {
    // Guards the indexing of APairs below: on a wrong count the function returns here.
    ASSERT_EQ(FSource.Count(), static_cast<int32_t>(APairs.size()));
    for (int32_t i = 0; i < FSource.Count(); ++i) {
      SCOPED_TRACE(i);
      const TChartDataItem &item = FSource.Item(i);
      // Same uses ==, for which 0 and -0 are equal; the sign of zero is checked by
      // NegativeZeroKeepsItsSign and by the comparisons through Bits.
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
  // Declared after FSource and FCounter and therefore destroyed before them, while the source it
  // is subscribed to and the counter it calls still exist.
  TListener FListener{nullptr, TNotifyHandler(&FCounter, &TNotifyCounter::Changed)};
};

// Gives the expected value of a digit run too long to write as a literal. A refused text fails the
// test, but the function still returns.
double Token(const std::string &AText) {
  double value = 0;
  EXPECT_TRUE(TryTextToReal(AText, value)) << AText;
  return value;
}

TEST_F(DataFileLoader, FollowsTheFileFormat) {
  // With 300 sevens X takes the first 255 and Y the remaining 45, without a blank between them.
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
    // Removes the pairs of the case before, since a load appends. The counter is reset after
    // Clear, so that a notification from clearing could not be counted as one from loading.
    FSource.Clear();
    FCounter.Count = 0;
    Write(c.bytes);
    EXPECT_EQ(Load(), c.error ? c.error : "");
    ExpectPairs(c.pairs);
    EXPECT_EQ(FCounter.Count, static_cast<int>(c.pairs.size())); // one notification per pair
  }
}

TEST_F(DataFileLoader, NegativeZeroKeepsItsSign) {
  // Signbit is needed because -0 == 0 holds for doubles. The second token has no digit at all and
  // must still give a negative zero.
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
    // Quarters and halves are exact in binary and in six decimals, so the text reads back as the
    // very same double and == is a fair comparison.
    const double x = i * 0.25;
    const double y = -i - 0.5;
    bytes += Fixed(x) + (i % 3 ? " " : "\t\t") + Fixed(y) + "\r\n";
    pairs.push_back({x, y});
  }
  // More than 196608 bytes, so at least three block ends lie inside the data.
  ASSERT_GT(bytes.size(), 3u * 65536u);
  Write(bytes);
  EXPECT_EQ(Load(), "");
  ExpectPairs(pairs);
}

TEST_F(DataFileLoader, TokensAndLineEndsAcrossTheBlockEnd) {
  constexpr std::size_t kBlock = 65536; // the reader's block size
  const std::string digits(300, '3');
  // The leading spaces are blanks and only move the text. With an offset of kBlock - 3, "123"
  // closes the first block and "45" opens the second; with kBlock - 4, "1 2\r" closes it and the
  // "\n" comes with the next block.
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
  // Mode 0 takes the right to read from the owner as well. The file can still be removed
  // afterwards, as that depends on the directory's permissions.
  ASSERT_EQ(chmod(FFileName.c_str(), 0), 0);
  EXPECT_EQ(Load(), "Access denied");
  EXPECT_EQ(FSource.Count(), 0);
}

// Reads Linux's /proc. The descriptor that the iterator itself holds on the directory is counted
// too, the same in each call, so only the difference between two counts means something.
int OpenFileCount() {
  int count = 0;
  for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

TEST_F(DataFileLoader, TheFileIsClosedWhenTheLoadFails) {
  Write("1 2\nx\n");
  // Counted once Write has closed its stream. The bad token stands on the second line, so the load
  // fails with the file open and one pair already added.
  const int before = OpenFileCount();
  EXPECT_EQ(Load(), "Invalid input");
  EXPECT_EQ(OpenFileCount(), before);
  ExpectPairs({{1, 2}});
}

// The pairs and the failure message of AData read as the file format says, token by token through
// TryTextToReal: a reading that is slow but plainly right.
struct TGrammarReading {
  std::vector<TPair> Pairs;
  std::string Error;
};

TGrammarReading ReadByTheGrammar(const std::string &AData) {
  // Without a byte 26 find returns npos, and substr then keeps the whole text.
  const std::string data = AData.substr(0, AData.find('\x1a')); // byte 26 ends the data
  // The cast matters where char is signed: bytes from 0x80 up would be negative and pass as
  // blanks, and a byte-order mark would be skipped instead of refused.
  const auto blank = [](char AByte) { return static_cast<unsigned char>(AByte) <= 32; };
  std::size_t pos = 0;
  const auto readNumber = [&](double &AValue) {
    const std::size_t before = pos;
    while (pos < data.size() && blank(data[pos])) ++pos;
    // Blanks that run to the end of the data stand for 0, but at least one is needed. In "3\n" Y
    // finds the "\n" and becomes 0; in "3" nothing is left for Y, and the empty token goes to
    // TryTextToReal, which refuses it.
    if (pos == data.size() && pos > before) {
      AValue = 0;
      return true;
    }
    // A token takes at most 255 bytes. The rest of a longer run stays at pos, where the next call
    // reads it as a number of its own.
    const std::size_t start = pos;
    while (pos < data.size() && !blank(data[pos]) && pos - start < 255) ++pos;
    return TryTextToReal(std::string_view(data).substr(start, pos - start), AValue);
  };
  TGrammarReading reading;
  // One line end after the last pair brings pos to the end and the loop stops. With "1 2\n\n" a
  // second round starts: X becomes 0 from the last "\n", nothing is left for Y, and the reading
  // fails after the pair {1, 2}.
  while (pos < data.size()) {
    TPair pair{};
    // Y is not tried when X fails. The unfinished pair is dropped, while the pairs before it stay
    // in the reading.
    if (!readNumber(pair.X) || !readNumber(pair.Y)) {
      reading.Error = "Invalid input";
      return reading;
    }
    // Skips further fields up to and including the line end, with CR LF as one. In "1 2\r\r\n3 4"
    // the first CR ends the line, and the CR LF after it is skipped as blanks before the 3.
    while (pos < data.size()) {
      const char byte = data[pos++];
      if (byte == '\n') break;
      if (byte == '\r') {
        if (pos < data.size() && data[pos] == '\n') ++pos;
        break;
      }
    }
    reading.Pairs.push_back(pair);
  }
  return reading;
}

// Random data files made of the pieces the format knows, good and bad.
class TDataGenerator {
public:
  explicit TDataGenerator(uint64_t ASeed) : FRandom(ASeed) {}

  // APieces counts numbers, not pairs. A separator may be empty, joining two tokens, or byte 26,
  // which ends the data early, so the file can hold far fewer pairs than APieces / 2.
  std::string File(int APieces) {
    std::string bytes;
    for (int i = 0; i < APieces; ++i) bytes += Number() + Separator();
    return bytes;
  }

  // Numbers as programs write them, one or two on a line: a file that loads to its end.
  std::string CleanFile(int ALines) {
    // The last entry adds a third field before the line end, which a reading has to ignore.
    static const char *const kLineEnds[] = {"\n", "\r\n", "\r", " \n", "\t9\n"};
    std::string bytes;
    char text[64];
    for (int i = 0; i < ALines; ++i) {
      // 17 significant digits are enough to give any double back exactly; six are rounded, and the
      // loader and the reference have to round the shorter text to the same double.
      std::snprintf(text, sizeof text, Below(2) ? "%.6g %.6g" : "%.17g\t%.17g", Real(), Real());
      bytes += text;
      bytes += kLineEnds[Below(std::size(kLineEnds))];
    }
    return bytes;
  }

  std::string Number() {
    static const char *const kOddTokens[] = {"inf",
                                             "-INF",
                                             "+NaN",
                                             "nAn",
                                             ".",
                                             "-.",
                                             "+.e5",
                                             "3.",
                                             "-0",
                                             "007",
                                             "1e",
                                             "1e+",
                                             "1,5",
                                             "0x10",
                                             "abc",
                                             "1.2.3",
                                             "--1",
                                             "1e400",
                                             "-1e-400",
                                             "1e28",
                                             "1e-28",
                                             "12345678901234567890123",
                                             "0.000000000000000000000000000000123",
                                             "infinity",
                                             "\xEF\xBB\xBF"
                                             "1",
                                             "1e99999999"};
    char text[64];
    // Of the 20 outcomes ten give six digits, six give 17, and one each gives an exponent form, an
    // integer, a long run and an odd token. Odd tokens are kept rare because many of them end the
    // reading, and what follows in the file would then go unread.
    switch (Below(20)) {
    case 0:
    case 5:
    case 6:
    case 9:
    case 10:
    case 11:
    case 12:
    case 8:
    case 17:
    case 18:
      std::snprintf(text, sizeof text, "%.6g", Real());
      return text;
    case 1:
    case 7:
    case 13:
    case 14:
    case 15:
    case 16:
      std::snprintf(text, sizeof text, "%.17g", Real());
      return text;
    case 2:
      std::snprintf(text, sizeof text, "%.*e", Below(20), Real());
      return text;
    case 3:
      // A shift of 0 to 63 bits spreads the integers over all lengths. Only a shift of 0 can leave
      // the top bit set and so give a negative number.
      return std::to_string(static_cast<int64_t>(Next() >> Below(64)));
    case 4: // runs around the 255-byte cut, plain decimals among them
      // The run has 245 to 259 equal digits, and up to three more may follow, 262 bytes at most,
      // so its length falls on either side of 255.
      return std::string(245 + Below(15), static_cast<char>('0' + Below(10))) +
             (Below(2) ? std::to_string(Below(1000)) : "");
    default:
      return kOddTokens[Below(std::size(kOddTokens))];
    }
  }

  std::string Separator() {
    static const char *const kSeparators[] = {" ", "\t", "\n", "\r", "\r\n", "\r\r\n", "  "};
    // The four special separators come up about once in a hundred each; a frequent byte 26 would
    // cut the files short.
    switch (Below(100)) {
    case 0:
      // Built by count, since a string made from the literal "\0" would be empty.
      return std::string(1, '\0');
    case 1:
      return "\x01";
    case 2:
      return "\x1a";
    case 3:
      return ""; // two tokens run into one
    default:
      return kSeparators[Below(std::size(kSeparators))];
    }
  }

  int Below(std::size_t ALimit) { return FRandom.Below(ALimit); }

private:
  uint64_t Next() { return FRandom.Next(); }
  double Real() {
    // The shift leaves 53 bits, as many as a double's significand holds, so the conversion is
    // exact and unit lies in [0, 1). Less 0.5 and times a power of ten from -20 to 19, it gives
    // numbers of both signs and very different sizes.
    const double unit = static_cast<double>(Next() >> 11) / 9007199254740992.0;
    return (unit - 0.5) * std::pow(10.0, Below(40) - 20);
  }

  TTestRandom FRandom;
};

// Stricter than ==: it tells -0 from 0 and a double from its nearest neighbour, and a NaN equals a
// NaN of the same bits.
uint64_t Bits(double AValue) { return std::bit_cast<uint64_t>(AValue); }

class LoaderAgainstTheGrammar : public DataFileLoader {
protected:
  // Loads ABytes and expects the grammar's pairs (bit for bit), message and notifications.
  void ExpectAsTheGrammarReads(const std::string &ABytes) {
    const TGrammarReading expected = ReadByTheGrammar(ABytes);
    FSource.Clear();
    FCounter.Count = 0;
    Write(ABytes);
    // A failed ASSERT leaves only this function; the caller's loop goes on with its next file,
    // named by its SCOPED_TRACE.
    ASSERT_EQ(Load(), expected.Error);
    ASSERT_EQ(FSource.Count(), static_cast<int32_t>(expected.Pairs.size()));
    ASSERT_EQ(FCounter.Count, FSource.Count());
    for (int32_t i = 0; i < FSource.Count(); ++i) {
      ASSERT_EQ(Bits(FSource.Item(i).X), Bits(expected.Pairs[i].X)) << "pair " << i;
      ASSERT_EQ(Bits(FSource.Item(i).Y), Bits(expected.Pairs[i].Y)) << "pair " << i;
    }
  }
  void RandomFiles();
};

// Keeps the calling thread on one core while it lives: the loader then reads and adds on that
// thread alone, as it does on a machine of one core.
class TOnOneCore {
public:
  TOnOneCore() {
    // Process id 0 stands for the calling thread. The mask is read first, because it supplies the
    // cores to choose from and is what the destructor puts back.
    sched_getaffinity(0, sizeof FSaved, &FSaved);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the lowest core that the thread may already use; one outside the saved mask might not
    // be available to it.
    for (int core = 0; core < CPU_SETSIZE; ++core)
      if (CPU_ISSET(core, &FSaved)) {
        CPU_SET(core, &one);
        break;
      }
    sched_setaffinity(0, sizeof one, &one);
  }
  ~TOnOneCore() { sched_setaffinity(0, sizeof FSaved, &FSaved); }

private:
  cpu_set_t FSaved;
};

TEST_F(LoaderAgainstTheGrammar, RandomFiles) {
  for (const bool oneCore : {false, true}) {
    SCOPED_TRACE(oneCore ? "on one core" : "on all cores");
    // Filled only in the pinned round; its destructor at the end of the round gives the thread its
    // cores back.
    std::optional<TOnOneCore> pinned;
    if (oneCore) pinned.emplace();
    RandomFiles();
  }
}

void LoaderAgainstTheGrammar::RandomFiles() {
  // Seeded anew on each call, so that the pinned round reads the same files as the one on all
  // cores.
  TDataGenerator generator(20261220);
  for (int file = 0; file < 300; ++file) {
    // The padding put in front below is line ends in even files and spaces in odd ones. Both are
    // blanks before a number, so they move the data without adding a pair. In files 0 and 150,
    // where both additions apply, the clean lines go in front of the padding.
    std::string bytes = generator.File(1 + generator.Below(200));
    // Some files start just before the end of the first block, so that their tokens, line ends
    // and failures fall across it.
    if (file % 3 == 0)
      bytes.insert(0, TTextFile::kBlockSize - generator.Below(400), file % 2 ? ' ' : '\n');
    // And some run to many thousands of pairs, over many blocks.
    if (file % 50 == 0) bytes = generator.CleanFile(50000) + bytes;
    SCOPED_TRACE(file);
    ExpectAsTheGrammarReads(bytes);
  }
}

// Files large enough to be read on a second core, failing at the seams of what it hands over.
TEST_F(LoaderAgainstTheGrammar, FailuresInALargeFile) {
  TDataGenerator generator(99);
  const std::string lines = generator.CleanFile(50000);
  std::vector<std::size_t> lineStarts{0};
  // Entry n is the offset at which line n starts, counted from 0. A CR counts only when no LF
  // follows, so CR LF gives one entry. For a CR in the last byte, lines[i + 1] is the string's
  // terminating zero, which may be read.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == '\n' || (lines[i] == '\r' && lines[i + 1] != '\n')) lineStarts.push_back(i + 1);
  for (const std::size_t line : {0, 1, 4095, 16383, 16384, 16385, 32768, 49999}) {
    SCOPED_TRACE(line);
    const std::size_t at = lineStarts.at(line);
    // Two of the four are no errors here. Byte 26 simply ends the data, and "5\n6 7\n\n" gives the
    // pair {5, 6} over two lines, an ignored 7 and a skipped blank line, after which lines and
    // pairs no longer run in step.
    for (const char *failure : {"x\n", "1e\n", "\x1a", "5\n6 7\n\n"})
      ExpectAsTheGrammarReads(lines.substr(0, at) + failure + lines.substr(at));
  }
}

TEST_F(LoaderAgainstTheGrammar, EveryFailureAtEveryPosition) {
  TDataGenerator generator(7);
  for (int file = 0; file < 3; ++file) {
    const std::string bytes = generator.File(20);
    SCOPED_TRACE(bytes);
    // Runs up to and including bytes.size(), where the first load takes the whole file and the
    // others have their insertion at its end.
    for (std::size_t at = 0; at <= bytes.size(); ++at) {
      SCOPED_TRACE(at);
      ExpectAsTheGrammarReads(bytes.substr(0, at));                             // cut here
      ExpectAsTheGrammarReads(bytes.substr(0, at) + "x" + bytes.substr(at));    // a bad byte
      ExpectAsTheGrammarReads(bytes.substr(0, at) + "\x1a" + bytes.substr(at)); // the end
      ExpectAsTheGrammarReads(bytes.substr(0, at) + "\n\n" + bytes.substr(at)); // a break
    }
  }
}

// All that a load shows: the values bit for bit, the notifications, and the failure with its place.
struct TLoadOutcome {
  // X and Y in turn, two entries a pair; as bits, so that the comparison below also holds for NaN
  // and sees the sign of zero.
  std::vector<uint64_t> Bits;
  int Notifications = 0;
  std::string Message;
  int64_t Line = 0;
  std::string Text;
  // Stays -1 when the load succeeds or fails without a place in the data, which keeps such an
  // outcome apart from a failure before the first pair, where it is 0.
  int64_t PairsBefore = -1;

  friend bool operator==(const TLoadOutcome &, const TLoadOutcome &) = default;
};

class PartedLoader : public DataFileLoader {
protected:
  TLoadOutcome LoadWith(const TLoadSettings &ASettings) {
    FSource.Clear();
    FCounter.Count = 0;
    TLoadOutcome outcome;
    try {
      LoadDataFile(FFileName, FSource, ASettings);
    } catch (const EDataFileError &e) {
      // The place of the failure is known to this exception type only. Its handler has to stand
      // before the general one, because handlers are tried in order.
      outcome.Message = e.Message();
      outcome.Line = e.Line();
      outcome.Text = e.Text();
      outcome.PairsBefore = e.PairsBefore();
    } catch (const Exception &e) {
      outcome.Message = e.Message();
    }
    // Done after a failure as well: which pairs were kept is part of the outcome.
    for (int32_t i = 0; i < FSource.Count(); ++i) {
      outcome.Bits.push_back(Bits(FSource.Item(i).X));
      outcome.Bits.push_back(Bits(FSource.Item(i).Y));
    }
    outcome.Notifications = FCounter.Count;
    return outcome;
  }

  // ABytes read over parts of every size in APartSizes, on one to four workers, as the reading in
  // order on the caller's thread reads them.
  void ExpectThePartsReadAsOne(const std::string &ABytes,
                               std::initializer_list<int64_t> APartSizes) {
    Write(ABytes);
    const TLoadOutcome inOrder = LoadWith({.Workers = 0, .PartBytes = 0});
    // Two entries in Bits make one pair, so this demands one notification per pair of the reading
    // in order; the comparison below then demands it of each parted reading.
    ASSERT_EQ(inOrder.Notifications * 2, static_cast<int>(inOrder.Bits.size()));
    for (const int64_t partBytes : APartSizes) {
      // Ties the number of workers to the part size: 4 bytes give one worker, 1 gives two, 2 gives
      // three and 3 gives four.
      const int workers = 1 + static_cast<int>(partBytes % 4);
      SCOPED_TRACE(testing::Message() << partBytes << " bytes a part, " << workers << " workers");
      ASSERT_EQ(LoadWith({.Workers = workers, .PartBytes = partBytes}), inOrder);
    }
  }
};

TEST_F(PartedLoader, PartsOfAnySizeReadAsOneReading) {
  TDataGenerator generator(20270101);
  for (int file = 0; file < 200; ++file) {
    // The text that every fourth file gets after its clean lines reads as {5, 6} and {8, 9}. A
    // part that starts at "6 7" or at "9" cannot tell from its own bytes that a Y is due there, so
    // the result depends on the part before it.
    std::string bytes = generator.File(1 + generator.Below(60));
    // Some with pairs over two lines and blank lines between them.
    if (file % 4 == 1) bytes = generator.CleanFile(3) + "5\n\n\n6 7\n8\r\n9\n" + bytes;
    SCOPED_TRACE(testing::Message() << "file " << file << ": " << testing::PrintToString(bytes));
    // With parts of a few bytes the seams fall inside numbers, between CR and LF and inside runs
    // of blanks; parts of 300 bytes hold several lines.
    ExpectThePartsReadAsOne(bytes, {1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 64, 300});
  }
}

TEST_F(PartedLoader, FailsInTheFirstPartOrInTheLast) {
  TDataGenerator generator(5);
  const std::string lines = generator.CleanFile(40000);
  // What a text does depends on its place. "\n\n" is skipped before the first pair but fails after
  // the last; "7\n" takes its Y from the next line, or 0 at the very end.
  for (const char *failure : {"x\n", "1e\n", "\n\n", "\x1a", "7\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(failure)));
    // The start of a line some 200 bytes before the end: rfind gives the last LF at or before that
    // offset, and + 1 steps past it.
    const std::size_t nearEnd = lines.rfind('\n', lines.size() - 200) + 1;
    for (const std::string &bytes :
         {lines.substr(0, 50) + failure + lines.substr(50), std::string(failure) + lines,
          lines.substr(0, nearEnd) + failure + lines.substr(nearEnd), lines + failure}) {
      ExpectThePartsReadAsOne(bytes, {4096, 65537, 1 << 20});
    }
  }
}

// Abandons the load at its second call. The first, when the load starts, takes long enough that
// the second comes after pairs have been added.
class TAbandoningMonitor : public TLoadMonitor {
public:
  bool Continue(int64_t ABytesRead, int64_t AFileBytes) override {
    Read.push_back(ABytesRead);
    FileBytes = AFileBytes;
    if (Read.size() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // True for the first call and false from the second on.
    return Read.size() < 2;
  }
  std::vector<int64_t> Read;
  int64_t FileBytes = 0;
};

TEST_F(PartedLoader, AnAbandonedLoadKeepsThePairsReadBefore) {
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += std::to_string(i) + " " + Fixed(i * 0.37) + "\n";
  // The complete reading, of which the abandoned load must have kept a beginning.
  const TGrammarReading whole = ReadByTheGrammar(bytes);
  ASSERT_EQ(whole.Error, "");
  Write(bytes);
  for (const int workers : {1, 4}) {
    SCOPED_TRACE(workers);
    for (const bool oneCore : {false, true}) {
      std::optional<TOnOneCore> pinned;
      if (oneCore)
        pinned.emplace(); // read on the caller's thread when the workers are not asked for
      TAbandoningMonitor monitor;
      FSource.Clear();
      FCounter.Count = 0;
      EXPECT_THROW(
          LoadDataFile(FFileName, FSource,
                       {.Workers = oneCore ? 0 : workers, .PartBytes = 0, .Monitor = &monitor}),
          EAbandoned);
      // After the refusal the loader must not ask again, so exactly two calls are recorded.
      ASSERT_EQ(monitor.Read.size(), 2u);
      EXPECT_EQ(monitor.Read[0], 0);
      EXPECT_EQ(monitor.FileBytes, static_cast<int64_t>(bytes.size()));
      EXPECT_LT(monitor.Read.back(), static_cast<int64_t>(bytes.size()));
      ASSERT_GT(FSource.Count(), 0);
      ASSERT_LT(FSource.Count(), static_cast<int32_t>(whole.Pairs.size()));
      EXPECT_EQ(FCounter.Count, FSource.Count());
      // A sample of at most 301 pairs. A pair left out or added twice would shift those after it,
      // and a later sample would show that.
      for (int32_t i = 0; i < FSource.Count(); i += 997) {
        ASSERT_EQ(Bits(FSource.Item(i).X), Bits(whole.Pairs[i].X)) << i;
        ASSERT_EQ(Bits(FSource.Item(i).Y), Bits(whole.Pairs[i].Y)) << i;
      }
    }
  }
}

struct FailureTextCase {
  const char *name;
  std::string bytes;
  std::string text; // what follows the file's name
};

TEST_F(PartedLoader, SaysWhereTheLoadFailed) {
  const FailureTextCase cases[] = {
      {"a header", "# time [s]\n1 2\n",
       ", line 1: Invalid input: \"# time [s]\" is not a number (0 pairs read before it)"},
      {"a comma on the second line", "1 2\n1,5 2\n",
       ", line 2: Invalid input: \"1,5 2\" is not a number (1 pair read before it)"},
      {"the rest of the line, not its start", "1 2\n3 4\n5 six seven\n",
       ", line 3: Invalid input: \"six seven\" is not a number (2 pairs read before it)"},
      {"CR, LF and CR LF each end one line", "1 2\r3 4\r\n5 6\n\r7 x\n",
       ", line 5: Invalid input: \"x\" is not a number (3 pairs read before it)"},
      {"a pair over lines", "1\n\n2\n3\nfoo 4\n",
       ", line 5: Invalid input: \"foo 4\" is not a number (1 pair read before it)"},
      {"control bytes escaped", "1 2\nA\x01\x1b\t\\B 3\n",
       ", line 2: Invalid input: \"A\\x01\\x1b\\t\\\\B 3\" is not a number (1 pair read before "
       "it)"},
      {"a long token cut", "1 2\n" + std::string(300, 'a') + "\n",
       ", line 2: Invalid input: \"" + std::string(40, 'a') +
           "...\" is not a number (1 pair read before it)"},
      {"not inside a character", "1 2\n" + std::string(39, 'a') + "\xC3\xA9" + "b\n",
       ", line 2: Invalid input: \"" + std::string(39, 'a') +
           "...\" is not a number (1 pair read before it)"},
      {"a blank last line", "1 2\n3 4\n\n",
       ", line 3: Invalid input: the data ends where a number is due (2 pairs read before it)"},
      {"a last line of one number", "1 2\n3",
       ", line 2: Invalid input: the data ends where a number is due (1 pair read before it)"},
      {"byte 26 where Y is due", "1 2\n3\x1a 4\n",
       ", line 2: Invalid input: the data ends where a number is due (1 pair read before it)"},
      {"one line end only", "\n",
       ", line 1: Invalid input: the data ends where a number is due (0 pairs read before it)"},
  };
  for (const FailureTextCase &c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.bytes);
    // Both settings must give the same text. With parts of two bytes, neither the line number nor
    // the whole quoted text can come from the failing part alone.
    for (const TLoadSettings &settings :
         {TLoadSettings{}, TLoadSettings{.Workers = 3, .PartBytes = 2}}) {
      FSource.Clear();
      try {
        LoadDataFile(FFileName, FSource, settings);
        ADD_FAILURE() << "loaded";
      } catch (const Exception &e) {
        // The message itself stays short; the place is added only by DescribeLoadFailure.
        EXPECT_EQ(e.Message(), "Invalid input");
        EXPECT_EQ(DescribeLoadFailure("data.dat", e), "data.dat" + c.text);
      }
    }
  }
  // A file that cannot be opened has no line or pair count to report, so only its name and the
  // message are left.
  std::filesystem::remove(FFileName);
  try {
    LoadDataFile(FFileName, FSource);
  } catch (const Exception &e) {
    EXPECT_EQ(DescribeLoadFailure("data.dat", e), "data.dat: File not found");
  }
}

TEST_F(DataFileLoader, AFifoWithoutAWriterReadsAsEmpty) {
  ASSERT_EQ(mkfifo(FFileName.c_str(), 0600), 0);
  EXPECT_EQ(Load(), ""); // would hang in open() if that waited for a writer
  EXPECT_EQ(FSource.Count(), 0);
}

// A writer on a FIFO that exists already: it opens the FIFO (a reader of its own lets it do so
// before the load starts), writes ABytes and then, when ASilent, holds the FIFO open without a
// word until it goes.
class TFifoWriter {
public:
  // The reading end opens at once with O_NONBLOCK, even without a writer. It must be open before
  // the thread starts, as opening a FIFO for writing waits for a reader.
  TFifoWriter(const std::string &AName, std::string ABytes, bool ASilent = false)
      : FReader(::open(AName.c_str(), O_RDONLY | O_NONBLOCK)), FBytes(std::move(ABytes)) {
    std::promise<void> opened;
    // AName and ASilent are copied because the thread outlives the constructor's parameters. The
    // promise may be captured by reference, since the constructor waits for it before leaving.
    FThread = std::thread([&, AName, ASilent] {
      const int fifo = ::open(AName.c_str(), O_WRONLY);
      // Set also when open failed, or the constructor would wait forever. Once it is set, a load
      // finds a writer present and does not take the FIFO for an empty one.
      opened.set_value();
      bool written = fifo >= 0;
      // A write may accept only part of the bytes, so done advances by what was taken. A result of
      // 0 or -1 ends the loop.
      for (std::size_t done = 0; written && done < FBytes.size();) {
        const ssize_t count = ::write(fifo, FBytes.data() + done, FBytes.size() - done);
        written = count > 0;
        if (written) done += static_cast<std::size_t>(count);
      }
      if (written && ASilent) FGone.get_future().wait();
      ::close(fifo);
    });
    opened.get_future().wait();
  }
  // FReader is closed last: while it is open, a load that closes its own end early does not make
  // the write raise SIGPIPE. A test must let the load take all but what the pipe holds, or the
  // write blocks and join waits for it.
  ~TFifoWriter() {
    // Has to come before join, because a silent writer waits for it.
    FGone.set_value();
    FThread.join();
    ::close(FReader);
  }
  // The thread works on this object's FBytes and FGone, so the object has to stay where it is.
  // Declaring the copy operations also leaves it without implicit moves.
  TFifoWriter(const TFifoWriter &) = delete;
  TFifoWriter &operator=(const TFifoWriter &) = delete;

private:
  int FReader;
  std::string FBytes;
  std::promise<void> FGone;
  std::thread FThread;
};

TEST_F(DataFileLoader, AFifoWithAWriterLoads) {
  ASSERT_EQ(mkfifo(FFileName.c_str(), 0600), 0);
  std::string bytes;
  std::vector<TPair> pairs;
  for (int i = 0; i < 100000; ++i) { // more than the pipe holds: reads wait for the writer
    bytes += std::to_string(i) + " " + std::to_string(-i) + "\n";
    pairs.push_back({static_cast<double>(i), static_cast<double>(-i)});
  }
  {
    // The writer closes its end after the last byte. FReader is a reading end only, so the load
    // then sees the end of the data and returns.
    const TFifoWriter writer(FFileName, bytes);
    EXPECT_EQ(Load(), "");
  }
  ExpectPairs(pairs);
}

// Abandons the load once it has run for AFor.
class TPatientMonitor : public TLoadMonitor {
public:
  // The time runs from construction, not from the first call.
  explicit TPatientMonitor(std::chrono::milliseconds AFor)
      : FUntil(std::chrono::steady_clock::now() + AFor) {}
  bool Continue(int64_t ABytesRead, int64_t) override {
    ++Calls;
    LastRead = ABytesRead;
    return std::chrono::steady_clock::now() < FUntil;
  }
  int Calls = 0;
  int64_t LastRead = -1;

private:
  std::chrono::steady_clock::time_point FUntil;
};

TEST_F(DataFileLoader, ALoadThatWaitsForASilentWriterCanBeAbandoned) {
  ASSERT_EQ(mkfifo(FFileName.c_str(), 0600), 0);
  TPatientMonitor monitor(std::chrono::milliseconds(300));
  {
    const TFifoWriter writer(FFileName, "1 2\n3 4\n", true);
    // The silent writer sends no end of data, so only the monitor can stop this load.
    EXPECT_THROW(LoadDataFile(FFileName, FSource, {.Monitor = &monitor}), EAbandoned);
  }
  // A load stuck in a blocking read would not get to ask again and again.
  EXPECT_GE(monitor.Calls, 3); // while it waited
  // "1 2\n3 4\n" has 8 bytes, all that the writer sends.
  EXPECT_EQ(monitor.LastRead, 8);
  ExpectPairs({{1, 2}, {3, 4}});
}

// The lines of a FIFO cannot be counted again from its start once they are read.
TEST_F(DataFileLoader, AFifoThatFailsSaysWhere) {
  ASSERT_EQ(mkfifo(FFileName.c_str(), 0600), 0);
  std::string bytes;
  for (int i = 0; i < 30000; ++i) bytes += i % 3 ? "1 2\n" : "1 2\r\n"; // more than a pipe holds
  bytes += "3 4\rx y\n";
  const TFifoWriter writer(FFileName, bytes);
  try {
    LoadDataFile(FFileName, FSource);
    ADD_FAILURE() << "loaded";
  } catch (const Exception &e) {
    EXPECT_EQ(
        DescribeLoadFailure("fifo", e),
        "fifo, line 30002: Invalid input: \"x y\" is not a number (30001 pairs read before it)");
  }
}

TEST_F(DataFileLoader, ADeviceIsRefused) {
  for (const char *device : {"/dev/zero", "/dev/null", "/dev/urandom"}) {
    SCOPED_TRACE(device);
    // Removes the link and not the device behind it; in the first round there is nothing to
    // remove, which is no error. create_symlink needs the name to be free.
    std::filesystem::remove(FFileName);
    std::filesystem::create_symlink(device, FFileName);
    EXPECT_EQ(Load(), "Access denied");
    EXPECT_EQ(FSource.Count(), 0);
  }
}

// A listener that fails like an allocation inside Add once AFailAt pairs have been added.
class TAllocationFailure {
public:
  explicit TAllocationFailure(int AFailAt) : FFailAt(AFailAt) {}
  void Changed(TObject *) {
    // Equality lets exactly one call throw; the calls after it pass.
    if (++FCount == FFailAt) throw std::bad_alloc();
  }

private:
  int FFailAt;
  int FCount = 0;
};

TEST_F(DataFileLoader, RunningOutOfMemoryStopsTheLoadWithAMessage) {
  Write("1 2\n3 4\n5 6\n7 8\n");
  TAllocationFailure failure(3);
  TListener listener(nullptr, TNotifyHandler(&failure, &TAllocationFailure::Changed));
  FSource.Broadcaster()->Subscribe(&listener);
  const int openFiles = OpenFileCount();
  EXPECT_EQ(Load(), "Out of memory");
  EXPECT_EQ(OpenFileCount(), openFiles);
  // The third pair was stored before its notification failed; the fourth was not read.
  ExpectPairs({{1, 2}, {3, 4}, {5, 6}});
  FSource.Broadcaster()->Unsubscribe(&listener);
  EXPECT_EQ(Load(), ""); // the source and the loader go on working
  // Three pairs from the load that failed and all four from the next.
  EXPECT_EQ(FSource.Count(), 7);
}

#if !defined(__SANITIZE_ADDRESS__)
// A real allocation failure under a small address-space limit, in a child process.
TEST_F(DataFileLoader, RunningOutOfAddressSpaceKeepsThePairsAddedBefore) {
  // Far more pairs than fit in the room left, however compactly a source keeps them.
  constexpr int32_t kPairs = 8'000'000;
  std::string bytes;
  // Each line has 4 bytes, so this holds the whole text without growing.
  bytes.reserve(4 * kPairs);
  for (int32_t i = 0; i < kPairs; ++i) bytes += "1 2\n";
  Write(bytes);
  ExpectSucceedsInChild([this] {
    // The room is 33554432 bytes, while 8,000,000 pairs kept as two doubles each take 128,000,000.
    // Each step returns its own number, which tells the failing one apart.
    if (!LimitAddressSpace(32 << 20)) return 10;
    const std::string message = Load();
    if (message != "Out of memory") return 11;
    const int32_t kept = FSource.Count();
    if (kept == 0 || kept >= kPairs) return 12;
    // The last pair kept must be whole, not half stored when memory ran out.
    if (FSource.Item(kept - 1).X != 1 || FSource.Item(kept - 1).Y != 2) return 13;
    // Makes room, so that the second load can add pairs again before it runs out as well.
    FSource.Clear();
    if (Load() != "Out of memory" || FSource.Count() == 0) return 14; // still usable
    return 0;
  });
}
#endif

} // namespace
} // namespace velloran
