// The axes' share of a paint for the program's layout, a left and a bottom axis: the measuring
// that the chart's layout loop repeats up to 10 times, and one drawing of both axes. The drawer
// does nothing but measure texts, so that the numbers are the axes' own work. Every run also
// reports the heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/null_drawer.h"
#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/axis/coord_transformer.h"
#include "chart/draw/basic_drawer.h"

namespace {

std::atomic<int64_t> gAllocations{0};

} // namespace

void *operator new(std::size_t ASize) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void *p = std::malloc(ASize ? ASize : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void *APointer) noexcept { std::free(APointer); }
void operator delete(void *APointer, std::size_t) noexcept { std::free(APointer); }

namespace velloran {
namespace {

// The extent mapped linearly onto the plot rectangle, Y upwards, as the chart maps it.
class TLinearMapper : public ICoordTransformer {
public:
  TLinearMapper(const TRect &APlot, const TDoubleRect &AExtent)
      : FScaleX((APlot.Right - APlot.Left) / (AExtent.B.X - AExtent.A.X)),
        FOffsetX(APlot.Left - AExtent.A.X * FScaleX),
        FScaleY((APlot.Top - APlot.Bottom) / (AExtent.B.Y - AExtent.A.Y)),
        FOffsetY(APlot.Bottom - AExtent.A.Y * FScaleY) {}

  int32_t GraphXToPixel(double AX) const override { return ToPixel(AX * FScaleX + FOffsetX); }
  int32_t GraphYToPixel(double AY) const override { return ToPixel(AY * FScaleY + FOffsetY); }

private:
  static int32_t ToPixel(double AValue) {
    return static_cast<int32_t>(
        std::nearbyint(std::fmax(-2147483647.0, std::fmin(2147483647.0, AValue))));
  }

  double FScaleX, FOffsetX, FScaleY, FOffsetY;
};

// An 800 x 600 window: a left axis over -1.5 .. 1.5 and a bottom axis over 0 .. 1000, with
// one minor axis each when AMinors is set. The draw helpers are made once, as for one paint.
struct TLayout {
  TChartAxisList List{nullptr};
  TRect PlotRect{60, 10, 790, 570};
  TDoubleRect Extent{{0, -1.5}, {1000, 1.5}};
  std::shared_ptr<TNullDrawer> Drawer = std::make_shared<TNullDrawer>();
  TLinearMapper Mapper{PlotRect, Extent};
  TRect Margins;

  explicit TLayout(bool AMinors) {
    List.Add().SetAlignment(calLeft);
    List.Add().SetAlignment(calBottom);
    for (TChartAxis *axis : List) {
      if (AMinors) axis->Minors().Add();
    }
    List.BuildGroups();
    for (TChartAxis *axis : List) axis->NewDrawHelper(*Drawer, Mapper, PlotRect, 0);
    List.Measure(Extent, 0, Margins);
    List.Place(PlotRect);
  }
};

void ReportAllocations(benchmark::State &AState, int64_t AAllocations) {
  AState.counters["allocs"] =
      benchmark::Counter(static_cast<double>(AAllocations), benchmark::Counter::kAvgIterations);
}

void BM_MeasureLeftAndBottom(benchmark::State &AState) {
  TLayout layout(AState.range(0) != 0);
  const int64_t before = gAllocations.load();
  for (auto _ : AState) {
    layout.List.Measure(layout.Extent, 0, layout.Margins);
    benchmark::DoNotOptimize(layout.Margins);
  }
  ReportAllocations(AState, gAllocations.load() - before);
  int64_t marks = 0;
  for (const TChartAxis *axis : layout.List)
    marks += static_cast<int64_t>(axis->MarkValues().size());
  AState.counters["marks"] = static_cast<double>(marks);
}
BENCHMARK(BM_MeasureLeftAndBottom)->ArgName("minors")->Arg(0)->Arg(1);

void BM_DrawLeftAndBottom(benchmark::State &AState) {
  TLayout layout(AState.range(0) != 0);
  const int64_t before = gAllocations.load();
  for (auto _ : AState) {
    int32_t index = 0;
    layout.List.Draw(INT32_MAX, index);
    benchmark::DoNotOptimize(index);
  }
  ReportAllocations(AState, gAllocations.load() - before);
}
BENCHMARK(BM_DrawLeftAndBottom)->ArgName("minors")->Arg(0)->Arg(1);

} // namespace
} // namespace velloran
