// "Load Data" at scale on the random-walk files that the peer benchmark reads (walk6_N.dat and
// walk17_N.dat, 6 and 17 significant digits, written by ../shared/peer-bench/gen_data.py, see
// bench/walk_files.h): into the list source of the shown window's series, and into a list
// source that nobody listens to. 10^8 pairs only with VELLORAN_BENCH_HUGE=1. Beside them, the
// floors: reading the same file from the page cache and making its items' memory resident, and
// the parted reading alone. The loader reads on every core the process may use: run under
// `taskset -c N` for one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <sched.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/loader/data_file_loader.h"
#include "app/loader/parted_pair_reader.h"
#include "app/window/main_window.h"
#include "bench/resident_memory.h"
#include "bench/time_per_item.h"
#include "bench/walk_files.h"
#include "chart/data/list_source.h"
#include "chart/series/line_series.h"
#include "platform/text_file.h"

namespace velloran {
namespace {

// The size of the file if it holds exactly APairs lines, otherwise -1 (missing, or still being
// written by the generator).
int64_t CompleteFileBytes(const std::string &AName, int64_t APairs) {
  std::ifstream in(AName, std::ios::binary);
  if (!in) return -1;
  int64_t lines = 0;
  int64_t bytes = 0;
  static char block[1 << 20];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    const auto count = in.gcount();
    bytes += count;
    for (std::streamsize i = 0; i < count; ++i) lines += block[i] == '\n';
  }
  return lines == APairs ? bytes : -1;
}

// Loads the file AState names (walk digits, pairs) ALoads times into the source that AMakeTarget
// yields for each iteration; the target lives until the next iteration starts.
template <typename TTarget>
void LoadPeerFile(benchmark::State &AState,
                  const std::function<TListChartSource &(std::unique_ptr<TTarget> &)> &AMakeTarget,
                  int ALoads = 1) {
  const int64_t digits = AState.range(0);
  const int64_t filePairs = AState.range(1);
  const int64_t pairs = filePairs * ALoads;
  if (filePairs > 10'000'000 && !std::getenv("VELLORAN_BENCH_HUGE")) {
    AState.SkipWithError("10^8 pairs only with VELLORAN_BENCH_HUGE=1");
    return;
  }
  const std::string name = WalkFile(filePairs, static_cast<int>(digits));
  const int64_t fileBytes = CompleteFileBytes(name, filePairs);
  if (fileBytes < 0) {
    AState.SkipWithError(("no complete " + name).c_str());
    return;
  }
  const int64_t bytes = fileBytes * ALoads;
  double peakPerPoint = 0;
  double steadyPerPoint = 0;
  for (auto _ : AState) {
    std::unique_ptr<TTarget> target;
    const int64_t before = ResidentBytes();
    ResetPeakResident();
    TListChartSource &source = AMakeTarget(target);
    const auto start = std::chrono::steady_clock::now();
    for (int load = 0; load < ALoads; ++load) LoadDataFile(name, source);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    AState.SetIterationTime(took.count());
    peakPerPoint = static_cast<double>(PeakResidentBytes() - before) / static_cast<double>(pairs);
    steadyPerPoint = static_cast<double>(ResidentBytes() - before) / static_cast<double>(pairs);
    if (source.Count() != pairs) AState.SkipWithError("not every pair was loaded");
  }
  AState.counters["ns_per_pair"] = NanosecondsPer(pairs);
  AState.counters["peak_bytes_per_point"] = peakPerPoint;
  AState.counters["steady_bytes_per_point"] = steadyPerPoint;
  AState.SetBytesProcessed(AState.iterations() * bytes);
}

// The list source of the series on a new, shown main window.
TListChartSource &ShownWindowSource(std::unique_ptr<TfrmMain> &AWindow) {
  AWindow = std::make_unique<TfrmMain>();
  AWindow->show();
  return *AWindow->sLine->ListSource();
}

// Every pair is one Add on the list source of the series on the shown main window: the source
// notifies the series, the series the chart, and the chart asks for a repaint.
void BM_LoadIntoShownSeries(benchmark::State &AState) {
  LoadPeerFile<TfrmMain>(AState, ShownWindowSource);
}

void BM_LoadIntoBareSource(benchmark::State &AState) {
  LoadPeerFile<TListChartSource>(
      AState, [](std::unique_ptr<TListChartSource> &ASource) -> TListChartSource & {
        ASource = std::make_unique<TListChartSource>();
        return *ASource;
      });
}

void PeerFileArgs(benchmark::internal::Benchmark *ABenchmark) {
  ABenchmark->ArgNames({"digits", "pairs"});
  for (const int64_t pairs : {1'000'000, 10'000'000, 100'000'000})
    for (const int64_t digits : {6, 17}) ABenchmark->Args({digits, pairs});
  ABenchmark->Unit(benchmark::kMillisecond)->Iterations(3);
}

void PeerFiles(benchmark::internal::Benchmark *ABenchmark) {
  PeerFileArgs(ABenchmark);
  ABenchmark->UseManualTime();
}
BENCHMARK(BM_LoadIntoShownSeries)->Apply(PeerFiles);
BENCHMARK(BM_LoadIntoBareSource)->Apply(PeerFiles);

// "Load Data" twice on the same file: twice the points, and the same bytes per point.
void BM_LoadTwiceIntoShownSeries(benchmark::State &AState) {
  LoadPeerFile<TfrmMain>(AState, ShownWindowSource, 2);
}
BENCHMARK(BM_LoadTwiceIntoShownSeries)
    ->ArgNames({"digits", "pairs"})
    ->Args({6, 10'000'000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

// The name and size of the walk file that AState's arguments (digits, pairs) name, or an empty
// name after skipping the benchmark.
std::string WalkFileOrSkip(benchmark::State &AState, int64_t &ABytes) {
  const int64_t pairs = AState.range(1);
  if (pairs > 10'000'000 && !std::getenv("VELLORAN_BENCH_HUGE")) {
    AState.SkipWithError("10^8 pairs only with VELLORAN_BENCH_HUGE=1");
    return {};
  }
  const std::string name = WalkFile(pairs, static_cast<int>(AState.range(0)));
  ABytes = CompleteFileBytes(name, pairs);
  if (ABytes < 0) {
    AState.SkipWithError(("no complete " + name).c_str());
    return {};
  }
  return name;
}

// The floor under any load: the file's bytes copied from the page cache, in the reader's blocks.
void BM_ReadFromPageCache(benchmark::State &AState) {
  int64_t bytes = 0;
  const std::string name = WalkFileOrSkip(AState, bytes);
  if (name.empty()) return;
  const auto block = std::make_unique<char[]>(TTextFile::kBlockSize);
  for (auto _ : AState) {
    const int handle = ::open(name.c_str(), O_RDONLY);
    int64_t read = 0;
    for (ssize_t count; (count = ::read(handle, block.get(), TTextFile::kBlockSize)) > 0;)
      read += count;
    ::close(handle);
    if (read != bytes) AState.SkipWithError("short read");
  }
  AState.counters["ns_per_pair"] = NanosecondsPer(AState.range(1));
  AState.SetBytesProcessed(AState.iterations() * bytes);
}
BENCHMARK(BM_ReadFromPageCache)->Apply(PeerFileArgs)->UseRealTime();

// The other floor: making 16 bytes a pair resident, as the item pool does, 2 MiB at a time. On a
// virtual machine this is the host's work as much as the kernel's, and it differs between hosts.
void BM_MakeItemMemoryResident(benchmark::State &AState) {
  const int64_t pairs = AState.range(0);
  if (pairs > 10'000'000 && !std::getenv("VELLORAN_BENCH_HUGE")) {
    AState.SkipWithError("10^8 pairs only with VELLORAN_BENCH_HUGE=1");
    return;
  }
  constexpr std::size_t kChunk = std::size_t{2} << 20;
  const auto bytes = static_cast<std::size_t>(pairs) * 16;
  for (auto _ : AState) {
    void *memory =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
      AState.SkipWithError("no memory");
      return;
    }
    auto *chunk = static_cast<char *>(memory);
    (void)::madvise(chunk, bytes, MADV_NOHUGEPAGE);
    for (std::size_t at = 0; at < bytes; at += kChunk)
      (void)::madvise(chunk + at, std::min(kChunk, bytes - at), MADV_POPULATE_WRITE);
    ::munmap(memory, bytes);
  }
  AState.counters["ns_per_pair"] = NanosecondsPer(pairs);
}
BENCHMARK(BM_MakeItemMemoryResident)
    ->ArgName("pairs")
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The parted reading on every core without a list source: how fast the workers hand over pairs.
void BM_PartedReadingOnly(benchmark::State &AState) {
  int64_t bytes = 0;
  const std::string name = WalkFileOrSkip(AState, bytes);
  if (name.empty()) return;
  cpu_set_t cores;
  const int workers = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
  for (auto _ : AState) {
    TTextFile file(name);
    TPartedPairReader reader(file, workers,
                             std::clamp<int64_t>(bytes / (workers * 8), 16 << 10, 256 << 10));
    double sum = 0;
    int64_t count = 0;
    for (;;) {
      const TPairBatch *batch = reader.Next(std::chrono::milliseconds(1000));
      if (batch == nullptr) continue;
      for (std::size_t i = 0; i < batch->Count; ++i) sum += batch->Pairs[i].Y;
      count += static_cast<int64_t>(batch->Count);
      if (batch->Last) break;
    }
    benchmark::DoNotOptimize(sum);
    if (count != AState.range(1)) AState.SkipWithError("not every pair was read");
  }
  AState.counters["workers"] = workers;
  AState.counters["ns_per_pair"] = NanosecondsPer(AState.range(1));
  AState.SetBytesProcessed(AState.iterations() * bytes);
}
BENCHMARK(BM_PartedReadingOnly)->Apply(PeerFileArgs)->UseRealTime();

// The file reader alone, without a list source: what reading and parsing cost.
void BM_ParseOnly(benchmark::State &AState) {
  const std::string name = WalkFile(1'000'000, static_cast<int>(AState.range(0)));
  const int64_t bytes = CompleteFileBytes(name, 1'000'000);
  if (bytes < 0) {
    AState.SkipWithError(("no complete " + name).c_str());
    return;
  }
  for (auto _ : AState) {
    TTextFile text(name);
    double sum = 0;
    while (!text.AtEndOfData()) {
      double x, y;
      text.ReadPair(x, y);
      sum += x + y;
    }
    benchmark::DoNotOptimize(sum);
  }
  AState.counters["ns_per_pair"] = NanosecondsPer(1'000'000);
  AState.SetBytesProcessed(AState.iterations() * bytes);
}
BENCHMARK(BM_ParseOnly)->ArgName("digits")->Arg(6)->Arg(17)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
