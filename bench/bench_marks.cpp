// Axis mark values as every layout pass computes them: nice steps from the interval source on a
// linear and a logarithmic axis, the minor axis' even division, and the marks of a list source.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/data/interval_chart_source.h"
#include "chart/data/list_source.h"
#include "chart/data/values_in_range_params.h"
#include "tests/data/mark_test_axis.h"

namespace velloran {
namespace {

using TBenchAxis = test::TMarkTestAxis;

// The output vector is reused, as the axis reuses its mark values from pass to pass.
void RunIntervalSource(benchmark::State &AState, const TIntervalChartSource &ASource,
                       const TBenchAxis &AAxis, double AMin, double AMax) {
  TValuesInRangeParams params = AAxis.Params(AMin, AMax, ASource.Params());
  TChartValueTextArray marks;
  for (auto _ : AState) {
    ASource.ValuesInRange(params, marks);
    benchmark::DoNotOptimize(marks.data());
  }
  AState.counters["marks"] = static_cast<double>(marks.size());
}

void BM_IntervalLinear(benchmark::State &AState) {
  TIntervalChartSource source;
  const TBenchAxis axis{0, 100, static_cast<int32_t>(AState.range(0)), false};
  RunIntervalSource(AState, source, axis, 0, 100);
}
BENCHMARK(BM_IntervalLinear)->Arg(300)->Arg(1000)->Arg(4000);

void BM_IntervalLogGraphCoords(benchmark::State &AState) {
  TIntervalChartSource source;
  source.Params()->SetOptions(TChartAxisIntervalParams::DefaultOptions |
                              TAxisIntervalParamOptions{aipGraphCoords});
  const TBenchAxis axis{0, 6, 600, true};
  RunIntervalSource(AState, source, axis, 1, 1e6);
}
BENCHMARK(BM_IntervalLogGraphCoords);

// Axis values on a log axis: every step fails and the range is divided evenly.
void BM_IntervalLogAxisValues(benchmark::State &AState) {
  TIntervalChartSource source;
  const TBenchAxis axis{0, 6, 600, true};
  RunIntervalSource(AState, source, axis, 1, 1e6);
}
BENCHMARK(BM_IntervalLogAxisValues);

void BM_IntervalWithTolerance(benchmark::State &AState) {
  TIntervalChartSource source;
  source.Params()->SetTolerance(1);
  const TBenchAxis axis{0, 1, 1000, false};
  RunIntervalSource(AState, source, axis, 0, 1);
}
BENCHMARK(BM_IntervalWithTolerance);

// Every decade down to the finest is tried to come nearest to Count.
void BM_IntervalUseCountAllDecades(benchmark::State &AState) {
  TIntervalChartSource source;
  source.Params()->SetOptions({aipUseNiceSteps, aipUseCount, aipUseMinLength});
  const TBenchAxis axis{0, 1e6, 4000, false};
  RunIntervalSource(AState, source, axis, 0, 1e6);
}
BENCHMARK(BM_IntervalUseCountAllDecades);

void BM_IntervalTenThousandMarks(benchmark::State &AState) {
  TIntervalChartSource source;
  source.Params()->SetOptions({aipUseCount});
  source.Params()->SetCount(1000000);
  const TBenchAxis axis{0, 100, 200000, false};
  RunIntervalSource(AState, source, axis, 0, 100);
}
BENCHMARK(BM_IntervalTenThousandMarks);

// A sorted list source as the marks source: one pass over all items, a few in range.
void BM_ListSourceMarks(benchmark::State &AState) {
  const int32_t points = static_cast<int32_t>(AState.range(0));
  TListChartSource source;
  source.SetSorted(true);
  for (int32_t i = 0; i < points; ++i) source.Add(i, i);
  TChartAxisIntervalParams intervals(nullptr);
  const TBenchAxis axis{0, static_cast<double>(points), 1000, false};
  TValuesInRangeParams params = axis.Params(points * 0.25, points * 0.75, &intervals);
  TChartValueTextArray marks;
  for (auto _ : AState) {
    marks.clear();
    source.ValuesInRange(params, marks);
    benchmark::DoNotOptimize(marks.data());
  }
  AState.counters["marks"] = static_cast<double>(marks.size());
  AState.SetItemsProcessed(AState.iterations() * points);
}
BENCHMARK(BM_ListSourceMarks)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran
