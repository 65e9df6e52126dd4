// The chart's per-point work, for a million and ten million points: the graph-to-pixel mapping
// a series does for every point it draws, the change report the loader causes for every point
// it adds, and a whole drawing pass over a line series onto an image.
#include <benchmark/benchmark.h>

#include <QtGlobal>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/time_per_item.h"
#include "bench/wave_data.h"
#include "chart/core/chart.h"
#include "chart/data/item_block_pool.h"
#include "chart/data/list_source.h"
#include "chart/draw/canvas_drawer.h"
#include "chart/series/line_series.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace velloran {
namespace {

void SetPointCounters(benchmark::State &AState, int64_t APoints) {
  AState.counters["ns_per_point"] = NanosecondsPer(APoints);
}

void BM_GraphToPixel(benchmark::State &AState) {
  const auto points = static_cast<int32_t>(AState.range(0));
  TChart chart;
  int64_t sum = 0;
  for (auto _ : AState) {
    for (int32_t i = 0; i < points; ++i) {
      const TPoint p = chart.GraphToPixel({i * 0.37, i * -0.21});
      sum += p.X + p.Y;
    }
    benchmark::DoNotOptimize(sum);
  }
  SetPointCounters(AState, points);
}
BENCHMARK(BM_GraphToPixel)->ArgName("points")->Arg(1'000'000)->Arg(10'000'000);

struct TCountingDependent {
  int64_t FCalls = 0;
  void Changed(TObject *) { ++FCalls; }
};

// One ElementChanged per point, as a series reports each point the loader adds, onto a shown
// chart with one listener.
void BM_ElementChanged(benchmark::State &AState) {
  const auto points = static_cast<int32_t>(AState.range(0));
  TChart chart;
  chart.show();
  TCountingDependent dependent;
  TListener listener(TNotifyHandler(&dependent, &TCountingDependent::Changed));
  chart.Broadcaster()->Subscribe(&listener);
  for (auto _ : AState) {
    for (int32_t i = 0; i < points; ++i) chart.ElementChanged(&chart);
    benchmark::DoNotOptimize(dependent.FCalls);
  }
  SetPointCounters(AState, points);
  chart.Broadcaster()->Unsubscribe(&listener);
}
BENCHMARK(BM_ElementChanged)->ArgName("points")->Arg(1'000'000)->Arg(10'000'000);

// What the loader's calling thread does for every pair of a file read on other threads: one Add
// onto the source of a line series on a shown chart, pairs taken from a batch in memory. A new
// series each round, so that its items are fresh pages as in a load.
void BM_AddToShownSeries(benchmark::State &AState) {
  const auto points = static_cast<int32_t>(AState.range(0));
  struct TPair {
    double X, Y;
  };
  std::vector<TPair> pairs(static_cast<size_t>(points));
  uint64_t state = 7;
  double y = 0;
  for (int32_t i = 0; i < points; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    y += static_cast<double>(state >> 11) * 0x1p-53 - 0.5;
    pairs[static_cast<size_t>(i)] = {i * 0.001, y};
  }
  const std::string noLabel;
  TChart chart;
  chart.show();
  const size_t onDemandBefore = TItemBlockPool::ChunksMappedOnDemand();
  for (auto _ : AState) {
    AState.PauseTiming();
    auto series = std::make_unique<TLineSeries>();
    chart.AddSeries(series.get());
    TListChartSource &source = *series->ListSource();
    AState.ResumeTiming();
    for (const TPair &pair : pairs) source.Add(pair.X, pair.Y, noLabel, ChartColorNone);
    AState.PauseTiming();
    series.reset();
    AState.ResumeTiming();
  }
  SetPointCounters(AState, points);
  // The chunks the calling thread had to make resident itself, none ready ahead of it.
  AState.counters["chunks_on_demand"] = benchmark::Counter(
      static_cast<double>(TItemBlockPool::ChunksMappedOnDemand() - onDemandBefore),
      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AddToShownSeries)->ArgName("points")->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The whole pass (extent, layout, axes, series, drawer reset) over a 1000 x 600 image, with one
// line series of a wave with a little noise, so that most points land on pixels of their own.
void BM_DrawPass(benchmark::State &AState) {
  const auto points = static_cast<int32_t>(AState.range(0));
  TChart chart;
  chart.SetBounds(0, 0, 1000, 600);
  auto *series = new TLineSeries();
  chart.AddSeries(series);
  AddNoisyWave(*series->ListSource(), points);
  TBitmap bitmap;
  bitmap.SetSize(1000, 600);
  TCanvasDrawer drawer(*bitmap.Canvas());
  for (auto _ : AState) chart.Draw(drawer, chart.ClientRect());
  SetPointCounters(AState, points);
}
BENCHMARK(BM_DrawPass)
    ->ArgName("points")
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
