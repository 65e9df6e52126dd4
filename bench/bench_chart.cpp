// The chart's per-point work: the graph-to-pixel mapping a series does for every point it
// draws, and the change report the loader causes for every point it adds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>

#include "chart/core/chart.h"

namespace velloran {
namespace {

constexpr int32_t kPoints = 1000000;

void BM_GraphToPixel(benchmark::State &AState) {
  TChart chart;
  int64_t sum = 0;
  for (auto _ : AState) {
    for (int32_t i = 0; i < kPoints; ++i) {
      const TPoint p = chart.GraphToPixel({i * 0.37, i * -0.21});
      sum += p.X + p.Y;
    }
    benchmark::DoNotOptimize(sum);
  }
  AState.SetItemsProcessed(AState.iterations() * kPoints);
}
BENCHMARK(BM_GraphToPixel)->Unit(benchmark::kMillisecond);

struct TCountingDependent {
  int64_t FCalls = 0;
  void Changed(TObject *) { ++FCalls; }
};

// One ElementChanged per point, as a series reports each point the loader adds.
void BM_ElementChanged(benchmark::State &AState) {
  TChart chart;
  chart.show();
  TCountingDependent dependent;
  TListener listener(TNotifyHandler(&dependent, &TCountingDependent::Changed));
  chart.Broadcaster()->Subscribe(&listener);
  for (auto _ : AState) {
    for (int32_t i = 0; i < kPoints; ++i) chart.ElementChanged(&chart);
    benchmark::DoNotOptimize(dependent.FCalls);
  }
  AState.SetItemsProcessed(AState.iterations() * kPoints);
  chart.Broadcaster()->Unsubscribe(&listener);
}
BENCHMARK(BM_ElementChanged)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

// The chart is a widget: it needs the application object.
int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
