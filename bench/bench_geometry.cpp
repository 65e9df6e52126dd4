// ClipSegment as the line series calls it: once per segment, on copies of the two points.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/time_per_item.h"
#include "chart/draw/geometry.h"

namespace velloran {
namespace {

const TDoubleRect kPlot{{0, 0}, {100, 100}};

struct TSegment {
  TDoublePoint A, B;
};

enum TMix { mxInside, mxOutside, mxCrossing, mxMixed };

// Points inside the plot, beyond it on some side, or one of each, in random order.
std::vector<TSegment> MakeSegments(TMix AMix, size_t ACount) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> inside(0, 100), outside(110, 300);
  std::uniform_int_distribution<int> side(0, 3), kind(0, 2);
  auto outer = [&] {
    const double along = inside(rng) * 3 - 100, beyond = outside(rng);
    switch (side(rng)) {
    case 0:
      return TDoublePoint{-beyond + 100, along};
    case 1:
      return TDoublePoint{beyond, along};
    case 2:
      return TDoublePoint{along, -beyond + 100};
    default:
      return TDoublePoint{along, beyond};
    }
  };
  auto inner = [&] { return TDoublePoint{inside(rng), inside(rng)}; };
  std::vector<TSegment> segments(ACount);
  for (TSegment &s : segments) {
    const int k = AMix == mxMixed ? kind(rng) : static_cast<int>(AMix);
    if (k == mxInside)
      s = {inner(), inner()};
    else if (k == mxOutside)
      s = {outer(), outer()};
    else
      s = {inner(), outer()};
  }
  return segments;
}

void BM_ClipSegment(benchmark::State &AState) {
  const std::vector<TSegment> segments =
      MakeSegments(static_cast<TMix>(AState.range(0)), static_cast<size_t>(AState.range(1)));
  for (auto _ : AState) {
    size_t visible = 0;
    for (const TSegment &s : segments) {
      TDoublePoint a = s.A, b = s.B;
      visible += ClipSegment(a, b, kPlot);
      benchmark::DoNotOptimize(a);
      benchmark::DoNotOptimize(b);
    }
    benchmark::DoNotOptimize(visible);
  }
  AState.counters["ns_per_call"] = NanosecondsPer(static_cast<int64_t>(segments.size()));
}

// mix: 0 inside, 1 outside, 2 crossing, 3 all three shuffled. 1e6 segments stream from memory
// (32 MB); 1e4 stay in the cache and show the cost of the clipping alone.
BENCHMARK(BM_ClipSegment)
    ->ArgNames({"mix", "segments"})
    ->ArgsProduct({{mxInside, mxOutside, mxCrossing, mxMixed}, {1'000'000, 10'000}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran
