// The line series' Draw: the walk over the cached graph points (clipping, conversion to pixels,
// batching) and the polyline calls, for a million and ten million points. Once onto a drawer
// that does nothing, which shows the series' own cost, and once onto the canvas drawer over a
// 1000 x 600 image, which adds what the platform's painter makes of the polylines.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <QtGlobal>

#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/draw/basic_drawer.h"
#include "chart/draw/canvas_drawer.h"
#include "chart/series/line_series.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace velloran {
namespace {

constexpr int32_t ImageWidth = 1000;
constexpr int32_t ImageHeight = 600;

// Takes every call and draws nothing; the polylines' sizes are summed so that the walk's result
// is used.
class TNullDrawer : public TBasicDrawer {
public:
  int64_t PointsDrawn = 0;

  void Polyline(std::span<const TPoint>, int32_t, int32_t ANumPts) override {
    PointsDrawn += ANumPts;
  }
  void Polygon(std::span<const TPoint>, int32_t, int32_t) override {}
  void WriteTextLine(int32_t, int32_t, const std::string &) override {}
  TPoint TextLineExtent(const std::string &AText) override {
    return {static_cast<int32_t>(AText.size()) * 7, 13};
  }
  double FontAngleRadians() override { return 0; }
  void AddFontRotation(int32_t) override {}
  void BeginClip(const TRect &) override {}
  void BeginClip() override {}
  void EndClip() override {}
  void Ellipse(int32_t, int32_t, int32_t, int32_t) override {}
  void FillRect(int32_t, int32_t, int32_t, int32_t) override {}
  TChartColor GetBrushColor() override { return 0; }
  void Line(int32_t, int32_t, int32_t, int32_t) override {}
  void Line(TPoint, TPoint) override {}
  void LineTo(int32_t, int32_t) override {}
  void MoveTo(int32_t, int32_t) override {}
  void UseThinPen(TChartColor) override {}
  void PieSector(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void Rectangle(const TRect &) override {}
  void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
  void ResetFontRotation() override {}
  void SetAntialiasingMode(TChartAntialiasingMode) override {}
  void SetBrushColor(TChartColor) override {}
  void SetBrush(const TBrush &) override {}
  void SetBrushStyleColor(TBrushStyle, TChartColor) override {}
  void SetFont(const TFont &) override {}
  void SetPen(const TPen *) override {}
  void SetPenStyleColor(TPenStyle, TChartColor) override {}
  void SetTransparency(TChartTransparency) override {}
};

// A chart of the image's size with one line series of APoints points: a wave over ascending X
// with noise of a few pixels, so that most consecutive points land on different pixels, as
// measured data do.
struct TLineChart {
  explicit TLineChart(int32_t APoints) {
    Chart.SetBounds(0, 0, ImageWidth, ImageHeight);
    Series = new TLineSeries();
    Chart.AddSeries(Series);
    TListChartSource &source = *Series->ListSource();
    source.BeginUpdate();
    uint32_t noise = 12345;
    for (int32_t i = 0; i < APoints; ++i) {
      noise = noise * 1664525u + 1013904223u;
      const double wave = std::sin(i * (40.0 / APoints) * 3.14159);
      source.Add(i, wave + (noise >> 8) * (0.02 / (1 << 24)));
    }
    source.EndUpdate();
    // One pass fixes the extent and the mapping; the benchmark then draws the series alone.
    auto drawer = std::make_shared<TNullDrawer>();
    Chart.Draw(*drawer, Chart.ClientRect());
  }

  TChart Chart;
  TLineSeries *Series;
};

void SetPointCounters(benchmark::State &AState, int64_t APoints) {
  AState.counters["ns_per_point"] = benchmark::Counter(
      static_cast<double>(APoints) * 1e-9,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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

void BM_DrawOntoImage(benchmark::State &AState) {
  const auto points = static_cast<int32_t>(AState.range(0));
  TLineChart chart(points);
  TBitmap bitmap;
  bitmap.SetSize(ImageWidth, ImageHeight);
  auto drawer = std::make_shared<TCanvasDrawer>(*bitmap.Canvas());
  for (auto _ : AState) chart.Series->Draw(*drawer);
  SetPointCounters(AState, points);
}
BENCHMARK(BM_DrawOntoImage)
    ->ArgName("points")
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

// The chart is a widget: it needs the application object, without a display.
int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  velloran::TApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
