// The window's chart (617 x 349, the left axis labelled through "Log10") painting the random
// walks that ../shared/peer-bench/gen_data.py writes, so that the peer and this program draw the
// same data: a first paint (a new series over the loaded items), a repeated paint, a pan repaint
// (the view shifted by 10 %) and one frame of the zoom animation. Each once on the series' own
// road and once drawing every segment (road:1), the picture both give.
//
// The files are read from $VELLORAN_PEERDATA (default /tmp/peerdata); a missing file skips its
// benchmarks. 10^8 points need about 5 GB and run only when VELLORAN_BENCH_1E8 is set.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <QtGlobal>

#include "app/loader/data_file_loader.h"
#include "app/window/main_window.h"
#include "bench/time_per_item.h"
#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/draw/canvas_drawer.h"
#include "chart/series/line_series.h"
#include "platform/bitmap.h"

namespace velloran {
namespace {

std::string DataFile(int64_t APoints) {
  const QByteArray folder = qgetenv("VELLORAN_PEERDATA");
  return (folder.isEmpty() ? std::string("/tmp/peerdata") : folder.toStdString()) + "/walk6_" +
         std::to_string(APoints) + ".dat";
}

// The main window with one file loaded, kept for every benchmark of that size.
struct TLoadedWindow {
  TfrmMain Window;
  TBitmap Bitmap;
  std::shared_ptr<TCanvasDrawer> Drawer;
  TDoubleRect Full;

  explicit TLoadedWindow(const std::string &AFile) {
    LoadDataFile(AFile, *Window.sLine->ListSource());
    TChart &chart = *Window.chMain;
    Bitmap.SetSize(chart.ClientRect().Width(), chart.ClientRect().Height());
    Drawer = std::make_shared<TCanvasDrawer>(*Bitmap.Canvas());
    Paint();
    Full = chart.ViewExtent();
  }

  void Paint() { Window.chMain->Draw(*Drawer, Window.chMain->ClientRect()); }
  void Show(const TDoubleRect &AView) {
    Window.chMain->SetViewExtent(AView);
    Paint();
  }
};

TLoadedWindow *Loaded(benchmark::State &AState, int64_t APoints) {
  static std::map<int64_t, std::unique_ptr<TLoadedWindow>> windows;
  auto &window = windows[APoints];
  if (window) return window.get();
  const std::string file = DataFile(APoints);
  if (APoints >= 100'000'000 && qEnvironmentVariableIsEmpty("VELLORAN_BENCH_1E8")) {
    AState.SkipWithError("set VELLORAN_BENCH_1E8 to paint 10^8 points");
    return nullptr;
  }
  if (!std::filesystem::exists(file)) {
    AState.SkipWithError(("no " + file).c_str());
    return nullptr;
  }
  window = std::make_unique<TLoadedWindow>(file);
  return window.get();
}

TDoubleRect Shifted(const TDoubleRect &AView, double AFraction) {
  const double d = (AView.B.X - AView.A.X) * AFraction;
  return {{AView.A.X + d, AView.A.Y}, {AView.B.X + d, AView.B.Y}};
}

// Fraction AT of the way from the full view to the middle half of it in X and Y.
TDoubleRect ZoomFrame(const TDoubleRect &AFull, double AT) {
  const double w = (AFull.B.X - AFull.A.X) / 4 * AT, h = (AFull.B.Y - AFull.A.Y) / 4 * AT;
  return {{AFull.A.X + w, AFull.A.Y + h}, {AFull.B.X - w, AFull.B.Y - h}};
}

enum TPaintKind { pkFirst, pkRepeated, pkPan, pkZoomFrame };

void BM_PaintWindow(benchmark::State &AState, TPaintKind AKind) {
  const int64_t points = AState.range(0);
  TLoadedWindow *loaded = Loaded(AState, points);
  if (loaded == nullptr) return;
  TChart &chart = *loaded->Window.chMain;
  TLineSeries &own = *loaded->Window.sLine;
  const bool everySegment = AState.range(1) != 0;
  own.SetDrawsEverySegment(everySegment);
  chart.SetViewExtent(loaded->Full);
  loaded->Paint();
  int frame = 0;
  for (auto _ : AState) {
    switch (AKind) {
    case pkFirst: {
      // A new series over the same items: nothing kept from an earlier paint.
      AState.PauseTiming();
      own.SetActive(false);
      auto *fresh = new TLineSeries();
      fresh->SetSource(own.ListSource());
      fresh->SetDrawsEverySegment(everySegment);
      chart.AddSeries(fresh);
      AState.ResumeTiming();
      loaded->Paint();
      AState.PauseTiming();
      delete fresh;
      own.SetActive(true);
      AState.ResumeTiming();
      break;
    }
    case pkRepeated:
      loaded->Paint();
      break;
    case pkPan:
      loaded->Show(Shifted(loaded->Full, ++frame % 2 ? 0.1 : 0.0));
      break;
    case pkZoomFrame:
      loaded->Show(ZoomFrame(loaded->Full, ++frame % 2 ? 0.5 : 0.6));
      break;
    }
  }
  chart.SetViewExtent(loaded->Full);
  own.SetDrawsEverySegment(false);
  AState.counters["ns_per_point"] = NanosecondsPer(points);
}

void PaintArgs(benchmark::internal::Benchmark *ABench) {
  ABench->ArgNames({"points", "road"});
  for (const int64_t points : {1'000'000, 10'000'000, 100'000'000})
    for (const int64_t road : {0, 1}) ABench->Args({points, road});
  ABench->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_PaintWindow, first_paint, pkFirst)->Apply(PaintArgs);
BENCHMARK_CAPTURE(BM_PaintWindow, repeated_paint, pkRepeated)->Apply(PaintArgs);
BENCHMARK_CAPTURE(BM_PaintWindow, pan_repaint, pkPan)->Apply(PaintArgs);
BENCHMARK_CAPTURE(BM_PaintWindow, zoom_frame, pkZoomFrame)->Apply(PaintArgs);

} // namespace
} // namespace velloran
