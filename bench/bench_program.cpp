// The program's two heavy paths as a user meets them, on the real main window: "Load Data" with
// a file of ten million pairs, and one paint of the 617 x 349 chart with one or ten million
// points loaded. Also the resident memory that each loaded point costs.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QImage>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "app/loader/data_file_loader.h"
#include "app/window/main_window.h"
#include "bench/resident_memory.h"
#include "bench/time_per_item.h"
#include "chart/axis/chart_axis.h"
#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/series/line_series.h"
#include "platform/application.h"
#include "tests/support/degenerate_log10_views.h"

namespace velloran {
namespace {

// A random walk written with 6 significant digits, one pair per line, in a folder of its own.
class TRandomWalkFile {
public:
  explicit TRandomWalkFile(int64_t APairs) : FPairs(APairs) {
    char folder[] = "/tmp/bench_program_XXXXXX";
    FFolder = mkdtemp(folder);
    FName = (FFolder / "data.dat").string();
    std::mt19937_64 random(11);
    std::normal_distribution<double> step(0, 1);
    std::ofstream out(FName, std::ios::binary);
    char line[64];
    double y = 0;
    for (int64_t i = 0; i < APairs; ++i) {
      y += step(random);
      out.write(line, std::snprintf(line, sizeof line, "%.6g %.6g\n", i * 0.001, y));
    }
    out.close();
    FBytes = static_cast<int64_t>(std::filesystem::file_size(FName));
  }
  ~TRandomWalkFile() { std::filesystem::remove_all(FFolder); }

  const std::string &Name() const { return FName; }
  int64_t Pairs() const { return FPairs; }
  int64_t Bytes() const { return FBytes; }

private:
  int64_t FPairs;
  int64_t FBytes = 0;
  std::filesystem::path FFolder;
  std::string FName;
};

const TRandomWalkFile &TenMillionPairs() {
  static const TRandomWalkFile file(10'000'000);
  return file;
}

// Every pair is one Add on the list source of a series that sits on a shown chart: the source
// notifies the series, the series the chart, and the chart asks for a repaint.
void BM_LoadDataFile(benchmark::State &AState) {
  const TRandomWalkFile &file = TenMillionPairs();
  for (auto _ : AState) {
    TfrmMain window;
    window.show();
    const auto start = std::chrono::steady_clock::now();
    LoadDataFile(file.Name(), *window.sLine->ListSource());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    AState.SetIterationTime(took.count());
    benchmark::DoNotOptimize(window.sLine->ListSource()->Count());
  }
  AState.counters["ns_per_pair"] = NanosecondsPer(file.Pairs());
  AState.SetBytesProcessed(AState.iterations() * file.Bytes());
}
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// Ten million Add calls on the series' source, each reaching the shown chart as a change.
void BM_AddOnChart(benchmark::State &AState) {
  constexpr int64_t kPoints = 10'000'000;
  for (auto _ : AState) {
    TfrmMain window;
    window.show();
    TListChartSource &source = *window.sLine->ListSource();
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < kPoints; ++i) source.Add(i * 0.001, static_cast<double>(i % 977));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    AState.SetIterationTime(took.count());
  }
  AState.counters["ns_per_add"] = NanosecondsPer(kPoints);
}
BENCHMARK(BM_AddOnChart)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// One paint of the window's chart as the platform asks for it (a real paint event onto an
// image), with the points of the first APoints lines of the random walk.
void BM_PaintChart(benchmark::State &AState) {
  const auto points = AState.range(0);
  TfrmMain window;
  window.show();
  const int64_t before = ResidentBytes();
  TListChartSource &source = *window.sLine->ListSource();
  std::mt19937_64 random(11);
  std::normal_distribution<double> step(0, 1);
  double y = 0;
  for (int64_t i = 0; i < points; ++i) source.Add(i * 0.001, y += step(random));
  const int64_t after = ResidentBytes();
  QImage image(window.chMain->size(), QImage::Format_RGB32);
  for (auto _ : AState) {
    window.chMain->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  AState.counters["resident_bytes_per_point"] =
      static_cast<double>(after - before) / static_cast<double>(points);
}
BENCHMARK(BM_PaintChart)
    ->ArgName("points")
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One paint of the window's chart at 712 x 825 with Log10 on, on views that put the left
// axis's lower end at 0 or in an underflow: the interval rules then give 10000 marks crowded
// into a few pixels, each with its grid line, tick and label.
void BM_PaintDegenerateLog10View(benchmark::State &AState) {
  TfrmMain window;
  ShowDegenerateLog10View(window, kDegenerateLog10Views[AState.range(0)].View);
  AState.SetLabel(kDegenerateLog10Views[AState.range(0)].Name);
  QImage image(window.chMain->size(), QImage::Format_RGB32);
  for (auto _ : AState) {
    window.chMain->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  AState.counters["marks"] = static_cast<double>(window.chMain->LeftAxis()->MarkValues().size());
}
BENCHMARK(BM_PaintDegenerateLog10View)
    ->ArgName("view")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace velloran
