// Filling a list source as the loader does (one Add per point, each notifying one listener) and
// searching a sorted one as a series does before it draws.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "chart/data/list_source.h"

namespace velloran {
namespace {

constexpr int32_t kPoints = 1000000;

struct TCountingDependent {
  int64_t FCalls = 0;
  void Changed(TObject *) { ++FCalls; }
};

void FillAndListen(benchmark::State &AState, bool ASorted) {
  for (auto _ : AState) {
    TListChartSource source;
    source.SetSorted(ASorted);
    TCountingDependent dependent;
    TListener listener(TNotifyHandler(&dependent, &TCountingDependent::Changed));
    source.Broadcaster()->Subscribe(&listener);
    for (int32_t i = 0; i < kPoints; ++i) source.Add(i * 0.5, (i % 1000) * 0.25);
    benchmark::DoNotOptimize(dependent.FCalls);
    benchmark::DoNotOptimize(source.DataExtent());
    source.Broadcaster()->Unsubscribe(&listener);
  }
  AState.SetItemsProcessed(AState.iterations() * kPoints);
}

void BM_AddUnsorted(benchmark::State &AState) { FillAndListen(AState, false); }
BENCHMARK(BM_AddUnsorted)->Unit(benchmark::kMillisecond);

// Ascending X: every new item belongs at the end, so the sorted search stops at once.
void BM_AddSortedAscending(benchmark::State &AState) { FillAndListen(AState, true); }
BENCHMARK(BM_AddSortedAscending)->Unit(benchmark::kMillisecond);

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

} // namespace
} // namespace velloran
