// The forgiving reader on any bytes: it never fails on what a file holds, every column pair
// gets a point for every line of data, and what it says it skipped adds up.
#include <cstdint>
#include <string>

#include "app/loader/lenient_reader.h"
#include "fuzz_input_file.h"
#include "fuzz_support.h"
#include "platform/exception.h"

using namespace velloran;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::TFuzzInputFile::Make("lenient", "data.csv");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
  fuzz::TFuzzInputFile::Write(AData, ASize);
  const std::vector<TColumnPair> columns{{1, 2}, {2, 1}, {1, 3}};
  TLenientReading reading;
  try {
    reading = ReadLenient(fuzz::TFuzzInputFile::Path(), columns);
  } catch (const Exception &AError) {
    FUZZ_CHECK(false, "a readable file failed: " + AError.Message());
  }
  FUZZ_CHECK(reading.Series.size() == columns.size() && reading.Names.size() == columns.size(),
             "one series and one name per column pair");
  // A gap adds a point to a series that has some, and all series have the same lines.
  for (const auto &series : reading.Series)
    FUZZ_CHECK(series.size() == reading.Series[0].size(), "series of different lengths");
  FUZZ_CHECK(reading.Series[0].size() <= 2 * (ASize + 1), "more points than lines");
  FUZZ_CHECK(reading.RefusedCount >= 0, "a negative count");
  FUZZ_CHECK((reading.RefusedCount > 0) == reading.FirstRefused.has_value(),
             "a count without a first line, or a first line without a count");
  if (reading.FirstRefused) {
    FUZZ_CHECK(reading.FirstRefused->Line >= 1, "a line before the first");
    FUZZ_CHECK(!reading.FirstRefused->Token.empty(), "an empty token refused");
    // One line: a token of 40 bytes, each escaped in at most 4 characters, and the words.
    const std::string report = reading.Report();
    FUZZ_CHECK(report.size() < 300, "a report longer than a line");
    for (const char c : report)
      FUZZ_CHECK(static_cast<unsigned char>(c) >= 32 && c != 127, "a control byte in the report");
  }
  return 0;
}
