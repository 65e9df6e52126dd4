#include "app/loader/data_file_loader.h"

#include <new>
#include <optional>
#include <sched.h>
#include <system_error>

#include "app/loader/pair_reader.h"
#include "chart/data/list_source.h"
#include "platform/exception.h"
#include "platform/text_file.h"

namespace velloran {

namespace {

// Below this a second thread costs more than it brings.
constexpr int64_t kBytesWorthASecondCore = 1 << 20;

// Made once, not once per pair.
const std::string kNoLabel;

// Only for regular files: a FIFO may keep the reading thread waiting after the load has failed.
bool WorthASecondCore(const TTextFile &AFile) {
  cpu_set_t cores;
  return AFile.OpenedSize() >= kBytesWorthASecondCore &&
         sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 1;
}

void AddAsRead(TTextFile &AFile, TListChartSource &ASource) {
  while (!AFile.AtEndOfData()) {
    double x, y;
    AFile.ReadPair(x, y);
    ASource.Add(x, y, kNoLabel, ChartColorNone);
  }
}

// The same pairs and the same first failure, with the reading on another core.
void AddWhileReading(TTextFile &AFile, TListChartSource &ASource) {
  std::optional<TPairReader> reader;
  try {
    reader.emplace(AFile);
  } catch (const std::system_error &) {
    AddAsRead(AFile, ASource); // no thread to be had (short of memory): nothing is read yet
    return;
  }
  for (;;) {
    const TPairReader::TBatch &batch = reader->Next();
    for (const TDoublePoint &pair : batch.Pairs)
      ASource.Add(pair.X, pair.Y, kNoLabel, ChartColorNone);
    if (batch.Failure) std::rethrow_exception(batch.Failure);
    if (batch.Last) return;
  }
}

} // namespace

void LoadDataFile(const std::string &AFileName, TListChartSource &ASource) {
  try {
    TTextFile file(AFileName);
    if (WorthASecondCore(file))
      AddWhileReading(file, ASource);
    else
      AddAsRead(file, ASource);
  } catch (const std::bad_alloc &) {
    // Like any other failure: the pairs added so far stay, and the user reads why it stopped.
    throw Exception("Out of memory");
  }
}

} // namespace velloran
