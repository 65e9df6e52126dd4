// The list source's text form: any lines read into a source, written out and read into a
// second source give the same items, bit for bit; the caches follow every edit.
#include <cstdint>
#include <string>
#include <vector>

#include "chart/data/list_source.h"
#include "fuzz_support.h"
#include "platform/strings.h"

using namespace velloran;
using namespace velloran::fuzz;

namespace {

bool SameItem(const TChartDataItem &A, const TChartDataItem &B) {
  if (!SameDouble(A.X, B.X) || !SameDouble(A.Y, B.Y) || A.Color() != B.Color()) return false;
  // The list sizes must match before the loop below, which indexes both lists by the length of the
  // first.
  if (A.Text() != B.Text() || A.YList().size() != B.YList().size()) return false;
  for (size_t i = 0; i < A.YList().size(); ++i)
    if (!SameDouble(A.YList()[i], B.YList()[i])) return false;
  return true;
}

// Splits at each '\n' and keeps every other byte, zeros and '\r' included. There is one line more
// than there are newlines: empty input gives one empty line, and "a\n" gives "a" and an empty
// line.
std::vector<std::string> Lines(const uint8_t *AData, size_t ASize) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < ASize; ++i) {
    if (AData[i] == '\n')
      lines.emplace_back();
    else
      lines.back() += static_cast<char>(AData[i]);
  }
  return lines;
}

std::vector<std::string> Written(const TListChartSource &ASource) {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < ASource.DataPoints()->Count(); ++i)
    lines.push_back(ASource.DataPoints()->Get(i));
  return lines;
}

void Read(TListChartSource &ASource, const std::vector<std::string> &ALines) {
  for (const std::string &line : ALines) ASource.DataPoints()->Add(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
  const std::vector<std::string> lines = Lines(AData, ASize);
  TListChartSource first;
  Read(first, lines);
  FUZZ_CHECK(first.Count() == static_cast<int32_t>(lines.size()), "a line was lost");
  CheckCaches(first);
  // Replacing and deleting lines keeps the caches right too.
  if (lines.size() >= 3) {
    // CheckCaches has just asked for the extents and the sum, so this edit meets a source whose
    // caches were in use. The three lines required above leave at least two items after the
    // deletion.
    first.DataPoints()->Put(0, lines.back());
    CheckCaches(first);
    first.DataPoints()->Delete(1);
    CheckCaches(first);
  }

  // Taken after the edits, so the round trip covers the edited list and not the raw input lines.
  const std::vector<std::string> written = Written(first);
  TListChartSource second;
  Read(second, written);
  FUZZ_CHECK(second.Count() == first.Count(), "a written line was lost");
  FUZZ_CHECK(second.YCount() == first.YCount(), std::to_string(first.YCount()) +
                                                    " Y values, read back " +
                                                    std::to_string(second.YCount()));
  // The equal counts checked above keep the index valid in both sources and in the written lines.
  for (int32_t i = 0; i < first.Count(); ++i)
    FUZZ_CHECK(SameItem(first.Item(i), second.Item(i)),
               "item " + std::to_string(i) + " written as \"" + written[size_t(i)] +
                   "\" reads back as \"" + second.DataPoints()->Get(i) + "\"");
  FUZZ_CHECK(Written(second) == written, "the text form changed on a second round");
  CheckCaches(second);
  return 0;
}
