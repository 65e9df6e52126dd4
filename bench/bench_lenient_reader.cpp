// The forgiving reader (--lenient) on the peer benchmark's random walks (bench/walk_files.h says
// where they are), beside the exact reader into a list source that nobody listens to, on the
// same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "app/loader/data_file_loader.h"
#include "app/loader/lenient_reader.h"
#include "bench/time_per_item.h"
#include "bench/walk_files.h"
#include "chart/data/list_source.h"

namespace velloran {
namespace {

std::string WalkFile(const benchmark::State &AState) {
  return velloran::WalkFile(AState.range(1), static_cast<int>(AState.range(0)));
}

bool Exists(const std::string &AName) {
  struct stat info {};
  return ::stat(AName.c_str(), &info) == 0;
}

void BM_LenientRead(benchmark::State &AState) {
  const std::string name = WalkFile(AState);
  if (!Exists(name)) return AState.SkipWithError(("no " + name).c_str());
  for (auto _ : AState) {
    const TLenientReading reading = ReadLenient(name, {{1, 2}});
    benchmark::DoNotOptimize(reading.Series[0].data());
  }
  AState.SetItemsProcessed(AState.iterations() * AState.range(1));
}

void BM_ExactRead(benchmark::State &AState) {
  const std::string name = WalkFile(AState);
  if (!Exists(name)) return AState.SkipWithError(("no " + name).c_str());
  for (auto _ : AState) {
    TListChartSource source;
    LoadDataFile(name, source);
    benchmark::DoNotOptimize(source.Count());
  }
  AState.SetItemsProcessed(AState.iterations() * AState.range(1));
}

void WalkFiles(benchmark::internal::Benchmark *ABenchmark) {
  ABenchmark->ArgNames({"digits", "pairs"})->Unit(benchmark::kMillisecond);
  for (const int digits : {6, 17}) ABenchmark->Args({digits, 1'000'000});
}

BENCHMARK(BM_LenientRead)->Apply(WalkFiles);
BENCHMARK(BM_ExactRead)->Apply(WalkFiles);

} // namespace
} // namespace velloran
