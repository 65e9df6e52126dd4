#include "app/loader/data_file_loader.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>
#include <sched.h>
#include <system_error>

#include "app/loader/load_failure.h"
#include "app/loader/load_monitor.h"
#include "app/loader/pair_reader.h"
#include "app/loader/parted_pair_reader.h"
#include "chart/data/item_block_pool.h"
#include "chart/data/list_source.h"
#include "platform/exception.h"
#include "platform/text_file.h"

namespace velloran {

namespace {

// Below this, threads cost more than they bring.
constexpr int64_t kBytesWorthMoreCores = 1 << 20;
// Parts small enough that every worker gets several, large enough that a part's reading is
// long against the handing over.
constexpr int64_t kSmallestPart = 16 << 10;
constexpr int64_t kLargestPart = 256 << 10;
constexpr int kPartsPerWorker = 8;
// How often the monitor hears of the load.
constexpr std::chrono::milliseconds kMonitorPeriod{50};
constexpr int kPairsBetweenClockReadings = 16 * 1024;

// Made once, not once per pair.
const std::string kNoLabel;

int UsableCores() {
  cpu_set_t cores;
  return sched_getaffinity(0, sizeof cores, &cores) == 0 ? std::max(CPU_COUNT(&cores), 1) : 1;
}

// Tells the monitor of the load at most every kMonitorPeriod.
class TMonitorCalls {
public:
  TMonitorCalls(TLoadMonitor *AMonitor, int64_t AFileBytes)
      : FMonitor(AMonitor), FFileBytes(AFileBytes) {}

  // Raises EAbandoned when the monitor abandons the load. AAlways: also before the period is over.
  void Tell(int64_t ABytesRead, bool AAlways) {
    if (FMonitor == nullptr) return;
    const auto now = std::chrono::steady_clock::now();
    if (!AAlways && now - FLast < kMonitorPeriod) return;
    FLast = now;
    if (!FMonitor->Continue(ABytesRead, FFileBytes)) throw EAbandoned();
  }

private:
  TLoadMonitor *FMonitor;
  int64_t FFileBytes;
  std::chrono::steady_clock::time_point FLast = std::chrono::steady_clock::now();
};

// Where the load stands: the pairs it added, and where the failure happened.
struct TLoadState {
  int64_t Added = 0;
  int64_t FailureOffset = -1;
};

void AddAsRead(TTextFile &AFile, TListChartSource &ASource, TMonitorCalls &AMonitor,
               TLoadState &AState) {
  try {
    int sinceClock = 0;
    while (!AFile.AtEndOfData()) {
      double x, y;
      AFile.ReadPair(x, y);
      ASource.Add(x, y, kNoLabel, ChartColorNone);
      ++AState.Added;
      if (++sinceClock == kPairsBetweenClockReadings) {
        sinceClock = 0;
        AMonitor.Tell(AFile.Offset(), false);
      }
    }
  } catch (const EInOutError &) {
    AState.FailureOffset = AFile.Offset();
    throw;
  }
}

void AddBatches(IPairBatches &AReader, TListChartSource &ASource, TMonitorCalls &AMonitor,
                TLoadState &AState) {
  for (;;) {
    const TPairBatch *batch = AReader.Next(kMonitorPeriod);
    if (batch == nullptr) {
      AMonitor.Tell(AReader.BytesRead(), true);
      continue;
    }
    for (std::size_t i = 0; i < batch->Count; ++i) {
      ASource.Add(batch->Pairs[i].X, batch->Pairs[i].Y, kNoLabel, ChartColorNone);
      ++AState.Added;
    }
    if (batch->Failure) {
      AState.FailureOffset = batch->FailureOffset;
      std::rethrow_exception(batch->Failure);
    }
    if (batch->Last) return;
    AMonitor.Tell(AReader.BytesRead(), false);
  }
}

int64_t PartBytesFor(int64_t AFileBytes, int AWorkers) {
  return std::clamp(AFileBytes / (int64_t{AWorkers} * kPartsPerWorker), kSmallestPart,
                    kLargestPart);
}

// The reader on other threads that suits AFile, or none when the caller's thread reads best.
std::unique_ptr<IPairBatches> ThreadedReader(TTextFile &AFile, const TLoadSettings &ASettings) {
  try {
    // A FIFO may wait for its writer, which must not hold up the caller.
    if (AFile.OpenedSize() < 0) return std::make_unique<TPairReader>(AFile);
    const int workers = ASettings.Workers > 0 ? ASettings.Workers : UsableCores();
    const bool forced = ASettings.Workers > 0 || ASettings.PartBytes > 0;
    if (!forced && (workers < 2 || AFile.OpenedSize() < kBytesWorthMoreCores)) return nullptr;
    const int64_t partBytes =
        ASettings.PartBytes > 0 ? ASettings.PartBytes : PartBytesFor(AFile.OpenedSize(), workers);
    return std::make_unique<TPartedPairReader>(AFile, workers, partBytes);
  } catch (const std::system_error &) {
    return nullptr; // no thread to be had: the caller reads
  } catch (const std::bad_alloc &) {
    return nullptr; // nor the memory for one
  }
}

// AError with where in AFile it happened.
EDataFileError Positioned(const EInOutError &AError, TTextFile &AFile, const TLoadState &AState) {
  std::string text = AFile.BytesAt(AState.FailureOffset, 256);
  text.resize(std::min(text.find_first_of(std::string_view("\n\r\x1a", 3)), text.size()));
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
  // At the end of the data, the line that holds its last byte.
  const bool atEnd = text.empty();
  const int64_t lineEnds = AFile.LineEndsBefore(
      atEnd ? std::max<int64_t>(AState.FailureOffset - 1, 0) : AState.FailureOffset);
  return EDataFileError(AError, lineEnds + 1, AError.ErrorCode() == ioInvalidInput ? text : "",
                        AState.Added);
}

} // namespace

void LoadDataFile(const std::string &AFileName, TListChartSource &ASource,
                  const TLoadSettings &ASettings) {
  // However it ends, the source has stopped growing: the memory made resident ahead of it goes.
  struct TRestPool {
    ~TRestPool() { TItemBlockPool::Rest(); }
  } restPool;
  try {
    TTextFile file(AFileName);
    TMonitorCalls monitor(ASettings.Monitor, file.OpenedSize());
    TLoadState state;
    monitor.Tell(0, true);
    try {
      std::unique_ptr<IPairBatches> reader = ThreadedReader(file, ASettings);
      try {
        if (reader != nullptr)
          AddBatches(*reader, ASource, monitor, state);
        else
          AddAsRead(file, ASource, monitor, state);
      } catch (...) {
        reader.reset(); // the threads end before the file is looked at again
        throw;
      }
    } catch (const EInOutError &AError) {
      if (state.FailureOffset < 0) throw;
      throw Positioned(AError, file, state);
    }
  } catch (const std::bad_alloc &) {
    // Like any other failure: the pairs added so far stay, and the user reads why it stopped.
    throw Exception("Out of memory");
  }
}

} // namespace velloran
