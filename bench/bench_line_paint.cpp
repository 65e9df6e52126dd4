// The window's chart (617 x 349, the left axis labelled through "Log10") painting the random
// walks that ../shared/peer-bench/gen_data.py writes, so that the peer and this program draw the
// same data: a first paint (a new series over the loaded items), a repeated paint, a pan repaint
// (the view shifted by 10 %) and one frame of the zoom animation. Each once on the series' own
// road and once drawing every segment (road:1), the picture both give.
//
// The files are those of bench/walk_files.h (`make walk-data` writes them); a missing file skips
// its benchmarks. 10^8 points need about 5 GB and run only when VELLORAN_BENCH_1E8 is set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QtGlobal>

#include "app/loader/data_file_loader.h"
#include "app/window/main_window.h"
#include "bench/time_per_item.h"
#include "bench/walk_files.h"
#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/draw/canvas_drawer.h"
#include "chart/series/line_series.h"
#include "platform/bitmap.h"

namespace velloran {
namespace {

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
  const std::string file = WalkFile(APoints);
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

// A list source that keeps a two-level summary of its Y extremes, built once after loading, as
// the list source will keep one: the road of dense columns from the summary, measured before
// that source exists.
class TSummarisedSource : public TListChartSource {
public:
  void Summarise() {
    FOrdered = true;
    for (int32_t i = 1; i < Count(); ++i) FOrdered = FOrdered && Item(i - 1).X <= Item(i).X;
    FBlocks.clear();
    FGroups.clear();
    for (int32_t b = 0; b * BlockSize < Count(); ++b) {
      TYExtremes e;
      ScanItems(b * BlockSize, std::min(Count(), (b + 1) * BlockSize) - 1, e);
      FBlocks.push_back(e);
    }
    for (size_t g = 0; g * GroupBlocks < FBlocks.size(); ++g) {
      TYExtremes e;
      for (size_t b = g * GroupBlocks; b < std::min(FBlocks.size(), (g + 1) * GroupBlocks); ++b)
        Merge(e, FBlocks[b]);
      FGroups.push_back(e);
    }
  }

  bool XIsOrdered() const override { return FOrdered; }

  bool FindYExtremes(int32_t AFirst, int32_t ALast, TYExtremes &AResult) const override {
    AResult = {};
    int32_t i = AFirst;
    const int32_t groupSize = BlockSize * int32_t(GroupBlocks);
    while (i <= ALast) {
      if (i % groupSize == 0 && i + groupSize - 1 <= ALast) {
        Merge(AResult, FGroups[size_t(i / groupSize)]);
        i += groupSize;
      } else if (i % BlockSize == 0 && i + BlockSize - 1 <= ALast) {
        Merge(AResult, FBlocks[size_t(i / BlockSize)]);
        i += BlockSize;
      } else {
        TYExtremes e;
        const int32_t end = std::min(ALast, (i / BlockSize + 1) * BlockSize - 1);
        ScanItems(i, end, e);
        Merge(AResult, e);
        i = end + 1;
      }
    }
    return true;
  }

private:
  static constexpr int32_t BlockSize = 64;
  static constexpr size_t GroupBlocks = 256;

  void ScanItems(int32_t AFirst, int32_t ALast, TYExtremes &AResult) const {
    for (int32_t i = AFirst; i <= ALast; ++i) {
      const double y = Item(i).Y;
      if (std::isnan(y)) {
        AResult.HasNaN = true;
        continue;
      }
      if (AResult.MinIndex < 0 || y < Item(AResult.MinIndex).Y) AResult.MinIndex = i;
      if (AResult.MaxIndex < 0 || y > Item(AResult.MaxIndex).Y) AResult.MaxIndex = i;
    }
  }
  // AInto then AFrom, AFrom lying after AInto: the first positions stay first.
  void Merge(TYExtremes &AInto, const TYExtremes &AFrom) const {
    AInto.HasNaN = AInto.HasNaN || AFrom.HasNaN;
    if (AFrom.MinIndex >= 0 &&
        (AInto.MinIndex < 0 || Item(AFrom.MinIndex).Y < Item(AInto.MinIndex).Y))
      AInto.MinIndex = AFrom.MinIndex;
    if (AFrom.MaxIndex >= 0 &&
        (AInto.MaxIndex < 0 || Item(AFrom.MaxIndex).Y > Item(AInto.MaxIndex).Y))
      AInto.MaxIndex = AFrom.MaxIndex;
  }

  bool FOrdered = false;
  std::vector<TYExtremes> FBlocks, FGroups;
};

// A view of the loaded line that holds 9 % of its items: the series' own road (its source's
// summary), every segment (road:1), and a copy of the items in a source with a two-level summary
// of its own (road:2).
void BM_PaintZoomedWindow(benchmark::State &AState) {
  const int64_t points = AState.range(0);
  TLoadedWindow *loaded = Loaded(AState, points);
  if (loaded == nullptr) return;
  TChart &chart = *loaded->Window.chMain;
  TLineSeries &own = *loaded->Window.sLine;
  static std::map<int64_t, std::unique_ptr<TSummarisedSource>> summaries;
  auto &summary = summaries[points];
  if (!summary) {
    summary = std::make_unique<TSummarisedSource>();
    const TCustomChartSource &items = *own.ListSource();
    for (int32_t i = 0; i < items.Count(); ++i) summary->Add(items.Item(i).X, items.Item(i).Y);
    summary->Summarise();
  }
  own.SetSource(AState.range(1) == 2 ? summary.get() : nullptr);
  own.SetDrawsEverySegment(AState.range(1) == 1);
  const TDoubleRect full = loaded->Full;
  const double w = full.B.X - full.A.X;
  const TDoubleRect view{{full.A.X + 0.45 * w, full.A.Y}, {full.A.X + 0.54 * w, full.B.Y}};
  loaded->Show(view);
  for (auto _ : AState) loaded->Paint();
  AState.counters["road_taken"] = own.LastLineRoad();
  chart.SetViewExtent(full);
  own.SetSource(nullptr);
  own.SetDrawsEverySegment(false);
}
BENCHMARK(BM_PaintZoomedWindow)
    ->ArgNames({"points", "road"})
    ->Args({10'000'000, 0})
    ->Args({10'000'000, 1})
    ->Args({10'000'000, 2})
    ->Unit(benchmark::kMillisecond);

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

// The loaded walk with one item moved a little past the next one, so that its X are out of order:
// no summary, the per-point column road reads every item in view.
void BM_PaintOutOfXOrder(benchmark::State &AState, TPaintKind AKind) {
  const int64_t points = AState.range(0);
  TLoadedWindow *loaded = Loaded(AState, points);
  if (loaded == nullptr) return;
  TListChartSource &source = *loaded->Window.sLine->ListSource();
  constexpr int32_t moved = 1000;
  const double x = source.Item(moved).X;
  source.SetXValue(moved, source.Item(moved + 1).X + 0.5);
  loaded->Window.chMain->SetViewExtent(loaded->Full);
  loaded->Paint();
  int frame = 0;
  for (auto _ : AState)
    loaded->Show(AKind == pkPan ? Shifted(loaded->Full, ++frame % 2 ? 0.1 : 0.0) : loaded->Full);
  AState.counters["road_taken"] = loaded->Window.sLine->LastLineRoad();
  source.SetXValue(moved, x);
  loaded->Window.chMain->SetViewExtent(loaded->Full);
  AState.counters["ns_per_point"] = NanosecondsPer(points);
}

void OutOfOrderArgs(benchmark::internal::Benchmark *ABench) {
  ABench->ArgNames({"points"});
  for (const int64_t points : {1'000'000, 10'000'000, 100'000'000}) ABench->Args({points});
  ABench->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_PaintOutOfXOrder, repeated_paint, pkRepeated)->Apply(OutOfOrderArgs);
BENCHMARK_CAPTURE(BM_PaintOutOfXOrder, pan_repaint, pkPan)->Apply(OutOfOrderArgs);

} // namespace
} // namespace velloran
