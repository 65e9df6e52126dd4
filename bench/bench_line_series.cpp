// The line series' Draw: the graph-point cache, the walk over it (clipping, conversion to
// pixels, batching) and the polyline calls, for a hundred thousand to ten million points. Once
// onto a drawer that does nothing, which shows the series' own cost, and once onto the canvas
// drawer over a 1000 x 600 image, which adds what the platform's painter makes of the
// polylines. From a million points on, the series' cost is mostly the memory its items, the
// cache and the pixels pass through.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include <QtGlobal>

#include "bench/null_drawer.h"
#include "bench/time_per_item.h"
#include "bench/wave_data.h"
#include "chart/core/chart.h"
#include "chart/draw/canvas_drawer.h"
#include "chart/series/line_series.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace velloran {
namespace {

constexpr int32_t ImageWidth = 1000;
constexpr int32_t ImageHeight = 600;

// A chart of the image's size with one line series of APoints points of a noisy wave.
struct TLineChart {
  explicit TLineChart(int32_t APoints) {
    Chart.SetBounds(0, 0, ImageWidth, ImageHeight);
    Series = new TLineSeries();
    Chart.AddSeries(Series);
    AddNoisyWave(*Series->ListSource(), APoints);
    // One pass fixes the extent and the mapping; the benchmark then draws the series alone.
    auto drawer = std::make_shared<TNullDrawer>();
    Chart.Draw(*drawer, Chart.ClientRect());
  }

  TChart Chart;
  TLineSeries *Series;
};

void SetPointCounters(benchmark::State &AState, int64_t APoints) {
  AState.counters["ns_per_point"] = NanosecondsPer(APoints);
  AState.counters["points"] = static_cast<double>(APoints);
}

void BM_DrawOntoNullDrawer(benchmark::State &AState) {
  const auto points = static_cast<int32_t>(AState.range(0));
  TLineChart chart(points);
  chart.Series->LinePen().SetWidth(static_cast<int32_t>(AState.range(1)));
  auto drawer = std::make_shared<TNullDrawer>();
  for (auto _ : AState) {
    chart.Series->Draw(*drawer);
    benchmark::DoNotOptimize(drawer->PointsDrawn);
  }
  SetPointCounters(AState, points);
}
BENCHMARK(BM_DrawOntoNullDrawer)
    ->ArgNames({"points", "width"})
    ->Args({100'000, 1})
    ->Args({1'000'000, 1})
    ->Args({10'000'000, 1})
    ->Args({10'000'000, 2})
    ->Unit(benchmark::kMillisecond);

// Zoomed into a tenth of the X range: only the visible items (and their neighbours) are walked.
void BM_DrawZoomedOntoNullDrawer(benchmark::State &AState) {
  const auto points = static_cast<int32_t>(AState.range(0));
  TLineChart chart(points);
  TDoubleRect view = chart.Chart.ViewExtent();
  view.B.X = view.A.X + (view.B.X - view.A.X) / 10;
  chart.Chart.SetViewExtent(view);
  auto drawer = std::make_shared<TNullDrawer>();
  chart.Chart.Draw(*drawer, chart.Chart.ClientRect());
  for (auto _ : AState) {
    chart.Series->Draw(*drawer);
    benchmark::DoNotOptimize(drawer->PointsDrawn);
  }
  SetPointCounters(AState, points);
}
BENCHMARK(BM_DrawZoomedOntoNullDrawer)
    ->ArgName("points")
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

// The chart's series drawn onto an image of the chart's size, again and again.
void DrawOntoImage(benchmark::State &AState, TLineChart &AChart, int32_t APoints) {
  TBitmap bitmap;
  bitmap.SetSize(ImageWidth, ImageHeight);
  auto drawer = std::make_shared<TCanvasDrawer>(*bitmap.Canvas());
  for (auto _ : AState) AChart.Series->Draw(*drawer);
  SetPointCounters(AState, APoints);
}

void BM_DrawOntoImage(benchmark::State &AState) {
  const auto points = static_cast<int32_t>(AState.range(0));
  TLineChart chart(points);
  DrawOntoImage(AState, chart, points);
}
BENCHMARK(BM_DrawOntoImage)
    ->ArgName("points")
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

// A two-pixel pen onto the image: with round or bevel joins through the points that decide each
// pixel column, with miter joins segment by segment.
void BM_DrawTwoPixelPenOntoImage(benchmark::State &AState) {
  const auto points = static_cast<int32_t>(AState.range(0));
  TLineChart chart(points);
  chart.Series->LinePen().SetWidth(2);
  chart.Series->LinePen().SetJoinStyle(static_cast<TPenJoinStyle>(AState.range(1)));
  DrawOntoImage(AState, chart, points);
}
BENCHMARK(BM_DrawTwoPixelPenOntoImage)
    ->ArgNames({"points", "join"})
    ->Args({1'000'000, pjsRound})
    ->Args({1'000'000, pjsBevel})
    ->Args({1'000'000, pjsMiter})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
