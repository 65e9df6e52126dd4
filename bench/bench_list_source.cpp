// Filling a list source as the loader does (one Add per point, each notifying one listener), what
// that costs in resident memory per point, and the reads a series makes of a filled source:
// item walks, random reads, searches, Y extremes and a sort.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "bench/time_per_item.h"
#include "chart/data/list_source.h"

namespace velloran {
namespace {

constexpr int32_t kPoints = 1000000;

struct TCountingDependent {
  int64_t FCalls = 0;
  void Changed(TObject *) { ++FCalls; }
};

// The process's resident bytes now and its high-water mark since the last ResetPeak.
struct TResidentMemory {
  int64_t Now = 0;
  int64_t Peak = 0;
};

TResidentMemory ReadResidentMemory() {
  TResidentMemory result;
  long pages = 0, resident = 0;
  if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  result.Now = static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  result.Peak = static_cast<int64_t>(usage.ru_maxrss) * 1024;
  return result;
}

// Lowers the high-water mark to the present size (Linux 4.0 on), so that each run measures its
// own peak rather than the largest one before it.
void ResetPeak() {
  if (FILE *refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

// Ascending X and a random walk in Y, as the files the loader reads. The steps come from a
// generator of a few instructions, so that the time is the source's. With ALabelEvery > 0, every
// ALabelEvery-th point has a text and a colour.
void FillWalk(TListChartSource &ASource, int32_t APoints, int32_t ALabelEvery = 0) {
  uint64_t state = 7;
  double y = 0;
  const std::string label = "label";
  for (int32_t i = 0; i < APoints; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    y += static_cast<double>(state >> 11) * 0x1p-53 - 0.5;
    if (ALabelEvery > 0 && i % ALabelEvery == 0)
      ASource.Add(i * 0.001, y, label, i);
    else
      ASource.Add(i * 0.001, y);
  }
}

// ARounds fills of the same points one after another, as repeated "Load Data" clicks append
// the file again; the counters are per point of all rounds.
void Fill(benchmark::State &AState, bool ASorted, int ARounds = 1, int32_t ALabelEvery = 0) {
  const auto points = static_cast<int32_t>(AState.range(0)) * ARounds;
  TResidentMemory before, after;
  for (auto _ : AState) {
    AState.PauseTiming();
    ResetPeak();
    before = ReadResidentMemory();
    auto source = std::make_unique<TListChartSource>();
    source->SetSorted(ASorted);
    TCountingDependent dependent;
    TListener listener(TNotifyHandler(&dependent, &TCountingDependent::Changed));
    source->Broadcaster()->Subscribe(&listener);
    AState.ResumeTiming();
    for (int round = 0; round < ARounds; ++round) FillWalk(*source, points / ARounds, ALabelEvery);
    benchmark::DoNotOptimize(dependent.FCalls);
    AState.PauseTiming();
    after = ReadResidentMemory();
    source->Broadcaster()->Unsubscribe(&listener);
    source.reset();
#ifdef __GLIBC__
    malloc_trim(0); // the next round writes fresh pages, as a new process would
#endif
    AState.ResumeTiming();
  }
  AState.counters["ns_per_add"] = NanosecondsPer(points);
  AState.counters["peak_B_per_point"] = static_cast<double>(after.Peak - before.Now) / points;
  AState.counters["steady_B_per_point"] = static_cast<double>(after.Now - before.Now) / points;
}

void BM_AddUnsorted(benchmark::State &AState) { Fill(AState, false); }
BENCHMARK(BM_AddUnsorted)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_AddUnsortedTwice(benchmark::State &AState) { Fill(AState, false, 2); }
BENCHMARK(BM_AddUnsortedTwice)->Arg(10000000)->Unit(benchmark::kMillisecond);

// 10^8 points take 2.4 GB: run only when VELLORAN_BENCH_HUGE is set.
const bool kHugeRegistered = [] {
  if (std::getenv("VELLORAN_BENCH_HUGE") != nullptr)
    benchmark::RegisterBenchmark("BM_AddUnsorted", BM_AddUnsorted)
        ->Arg(100000000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

// Argument: every how many points one has a text and a colour (1: every point).
void BM_AddLabelled(benchmark::State &AState) {
  Fill(AState, false, 1, static_cast<int32_t>(AState.range(1)));
}
BENCHMARK(BM_AddLabelled)
    ->ArgNames({"points", "label_every"})
    ->Args({1000000, 1})
    ->Args({1000000, 1000})
    ->Unit(benchmark::kMillisecond);

// Ascending X: every new item belongs at the end, so the sorted search stops at once.
void BM_AddSortedAscending(benchmark::State &AState) { Fill(AState, true); }
BENCHMARK(BM_AddSortedAscending)->Arg(1000000)->Unit(benchmark::kMillisecond);

const TListChartSource &FilledWalk() {
  static const auto source = [] {
    auto s = std::make_unique<TListChartSource>();
    FillWalk(*s, kPoints);
    return s;
  }();
  return *source;
}

// X and Y of every item, as a series copies them before it draws.
void BM_WalkItems(benchmark::State &AState) {
  const TListChartSource &source = FilledWalk();
  for (auto _ : AState) {
    double sum = 0;
    ForEachItem(source, 0, source.Count(),
                [&sum](int32_t, const TChartDataItem &AItem) { sum += AItem.X + AItem.Y; });
    benchmark::DoNotOptimize(sum);
  }
  AState.counters["ns_per_item"] = NanosecondsPer(kPoints);
}
BENCHMARK(BM_WalkItems)->Unit(benchmark::kMillisecond);

// Item by position in random order: the cost of one lookup where the cache does not help.
void BM_ReadRandomItems(benchmark::State &AState) {
  const TListChartSource &source = FilledWalk();
  std::mt19937 random(3);
  std::uniform_int_distribution<int32_t> position(0, kPoints - 1);
  std::vector<int32_t> order(kPoints);
  for (int32_t &i : order) i = position(random);
  for (auto _ : AState) {
    double sum = 0;
    for (int32_t i : order) sum += source.Item(i).Y;
    benchmark::DoNotOptimize(sum);
  }
  AState.counters["ns_per_item"] = NanosecondsPer(kPoints);
}
BENCHMARK(BM_ReadRandomItems)->Unit(benchmark::kMillisecond);

// Y extremes over ranges of one width side by side, as a paint asks column after column, and
// from random places, where the items read are not in the cache.
void FindYExtremes(benchmark::State &AState, bool AColumns) {
  const TListChartSource &source = FilledWalk();
  const auto width = static_cast<int32_t>(AState.range(0));
  int32_t first = 0;
  for (auto _ : AState) {
    TCustomChartSource::TYExtremes extremes;
    benchmark::DoNotOptimize(source.FindYExtremes(first, first + width - 1, extremes));
    benchmark::DoNotOptimize(extremes);
    first = (first + (AColumns ? width : 7919)) % (kPoints - width);
  }
}

void BM_FindYExtremesColumns(benchmark::State &AState) { FindYExtremes(AState, true); }
BENCHMARK(BM_FindYExtremesColumns)->Arg(100)->Arg(1600)->Arg(kPoints / 2);

void BM_FindYExtremesScattered(benchmark::State &AState) { FindYExtremes(AState, false); }
BENCHMARK(BM_FindYExtremesScattered)->Arg(100)->Arg(1600);

// What the first paint after an update bracket (or DropCaches) pays once: the tree of Y
// extremes and the order flag rebuilt from every item.
void BM_SummariesRebuilt(benchmark::State &AState) {
  TListChartSource source;
  FillWalk(source, kPoints);
  for (auto _ : AState) {
    source.DropCaches();
    TCustomChartSource::TYExtremes extremes;
    benchmark::DoNotOptimize(source.FindYExtremes(0, 0, extremes));
    benchmark::DoNotOptimize(source.XIsOrdered());
  }
  AState.counters["ns_per_item"] = NanosecondsPer(kPoints);
}
BENCHMARK(BM_SummariesRebuilt)->Unit(benchmark::kMillisecond);

// Argument: every how many items one has a text (0: none has).
void BM_Sort(benchmark::State &AState) {
  const int64_t labelEvery = AState.range(0);
  for (auto _ : AState) {
    AState.PauseTiming();
    TListChartSource source;
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> x(0, 1);
    for (int32_t i = 0; i < kPoints; ++i)
      source.Add(x(random), i, labelEvery > 0 && i % labelEvery == 0 ? "label" : "");
    AState.ResumeTiming();
    source.Sort();
    benchmark::DoNotOptimize(source.Item(0).X);
  }
  AState.counters["ns_per_item"] = NanosecondsPer(kPoints);
}
BENCHMARK(BM_Sort)->ArgName("label_every")->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_VisibleIndexRangeSorted(benchmark::State &AState) {
  TListChartSource source;
  source.SetSorted(true);
  for (int32_t i = 0; i < kPoints; ++i) source.Add(i, i);
  double lo = 0;
  for (auto _ : AState) {
    int32_t lb = 0, ub = 0;
    source.VisibleIndexRange(lo, lo + 1000.5, lb, ub);
    benchmark::DoNotOptimize(lb);
    benchmark::DoNotOptimize(ub);
    lo = lo > kPoints ? 0 : lo + 7919.25;
  }
}
BENCHMARK(BM_VisibleIndexRangeSorted);

// An unsorted source is scanned from both ends; the window near the middle is the worst case.
void BM_VisibleIndexRangeUnsorted(benchmark::State &AState) {
  TListChartSource source;
  for (int32_t i = 0; i < kPoints; ++i) source.Add(i, i);
  for (auto _ : AState) {
    int32_t lb = 0, ub = 0;
    source.VisibleIndexRange(kPoints / 2.0, kPoints / 2.0 + 1000, lb, ub);
    benchmark::DoNotOptimize(lb);
  }
}
BENCHMARK(BM_VisibleIndexRangeUnsorted)->Unit(benchmark::kMillisecond);

// The lazy rebuild after an update bracket dropped the caches.
void BM_DataExtentRescan(benchmark::State &AState) {
  TListChartSource source;
  for (int32_t i = 0; i < kPoints; ++i) source.Add(i, (i % 1000) * 0.25);
  for (auto _ : AState) {
    source.DropCaches();
    benchmark::DoNotOptimize(source.DataExtent());
  }
  AState.SetItemsProcessed(AState.iterations() * kPoints);
}
BENCHMARK(BM_DataExtentRescan)->Unit(benchmark::kMillisecond);

// The same with one infinite Y: the first bounds query after the drop scans once more for the
// extent of the finite values.
void BM_FiniteExtentRescan(benchmark::State &AState) {
  TListChartSource source;
  for (int32_t i = 0; i < kPoints; ++i)
    source.Add(i, i == kPoints / 2 ? kInfinity : (i % 1000) * 0.25);
  for (auto _ : AState) {
    source.DropCaches();
    benchmark::DoNotOptimize(source.FiniteDataExtent());
  }
  AState.SetItemsProcessed(AState.iterations() * kPoints);
}
BENCHMARK(BM_FiniteExtentRescan)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
