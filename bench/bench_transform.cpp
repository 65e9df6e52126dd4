// Maps a million axis values through a chain, as an axis does for every point of a pass.
#include <cstddef>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "chart/transform/axis_transformations.h"
#include "chart/transform/linear_transform.h"
#include "chart/transform/logarithm_transform.h"

namespace {

using namespace velloran;

constexpr std::size_t kValues = 1'000'000;

// Axis values for the forward walk, graph values (decades) for the backward one.
std::vector<double> Values(bool AForward) {
  // The fixed seed gives every run, and each benchmark that maps in the same direction, the same
  // inputs, so timings can be compared.
  std::mt19937_64 random(42);
  // Forward inputs stay above zero because a logarithm needs a positive argument. The backward
  // bounds are the base 10 logarithms of the forward ones: 1e-3 gives -3 and 1e6 gives 6.
  std::uniform_real_distribution<double> value(AForward ? 1e-3 : -3, AForward ? 1e6 : 6);
  std::vector<double> values(kValues);
  for (double &v : values) v = value(random);
  return values;
}

void MapAll(benchmark::State &AState, const TChartAxisTransformations &AChain, bool AForward) {
  // Inputs and output buffer are prepared before the timed loop, so random generation and
  // allocation stay out of the measurement.
  const std::vector<double> values = Values(AForward);
  std::vector<double> out(kValues);
  for (auto _ : AState) {
    for (std::size_t i = 0; i < kValues; ++i)
      out[i] = AForward ? AChain.AxisToGraph(values[i]) : AChain.GraphToAxis(values[i]);
    benchmark::DoNotOptimize(out.data());
    // Together with DoNotOptimize this makes the stores to out count as observable; otherwise the
    // compiler could drop the mapping loop.
    benchmark::ClobberMemory();
  }
  AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations() * kValues));
}

void BM_IdentityChain(benchmark::State &AState) { MapAll(AState, IdentityTransformations(), true); }

void BM_LinearThenLog(benchmark::State &AState) {
  TChartAxisTransformations chain;
  auto *linear = new TLinearAxisTransform;
  linear->SetScale(2);
  linear->SetOffset(1);
  linear->SetTransformations(&chain);
  auto *log = new TLogarithmAxisTransform;
  log->SetBase(10);
  log->SetTransformations(&chain);
  // Arg(1) times AxisToGraph and Arg(0) times GraphToAxis on the same chain.
  MapAll(AState, chain, AState.range(0) != 0);
}

void BM_LinearThenDisabledLog(benchmark::State &AState) {
  TChartAxisTransformations chain;
  (new TLinearAxisTransform)->SetTransformations(&chain);
  auto *log = new TLogarithmAxisTransform;
  // The disabled transform still joins the chain, so its cost there is part of the time.
  log->SetEnabled(false);
  log->SetTransformations(&chain);
  MapAll(AState, chain, true);
}

} // namespace

BENCHMARK(BM_IdentityChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinearThenLog)->Arg(1)->Arg(0)->ArgName("forward")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinearThenDisabledLog)->Unit(benchmark::kMillisecond);
