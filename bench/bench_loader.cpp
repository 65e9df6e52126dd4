// Loads a data file of a million lines into a list source, as "Load Data" does.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "app/loader/data_file_loader.h"
#include "chart/data/list_source.h"
#include "platform/text_file.h"

namespace {

using namespace velloran;

constexpr int kLines = 1'000'000;

// A data file in a folder of its own that is removed when the program ends.
class TDataFile {
public:
  // AFullPrecision: 17 significant digits per number, as a program writing doubles would;
  // otherwise short measured values such as "123.456 -7.25".
  explicit TDataFile(bool AFullPrecision) {
    char folder[] = "/tmp/bench_loader_XXXXXX";
    FFolder = mkdtemp(folder);
    FName = (FFolder / "data.dat").string();
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(-1000, 1000);
    std::ofstream out(FName, std::ios::binary);
    char line[96];
    for (int i = 0; i < kLines; ++i) {
      const int length =
          AFullPrecision
              ? std::snprintf(line, sizeof line, "%.17g\t%.17g\n", i * 0.001, value(random))
              : std::snprintf(line, sizeof line, "%.3f %.2f\n", i * 0.001, value(random));
      out.write(line, length);
    }
  }
  ~TDataFile() { std::filesystem::remove_all(FFolder); }

  const std::string &Name() const { return FName; }

private:
  std::filesystem::path FFolder;
  std::string FName;
};

void LoadAll(benchmark::State &AState, const TDataFile &AFile) {
  for (auto _ : AState) {
    TListChartSource source;
    LoadDataFile(AFile.Name(), source);
    benchmark::DoNotOptimize(source.Count());
  }
  AState.SetItemsProcessed(AState.iterations() * kLines);
}

void BM_LoadShortNumbers(benchmark::State &AState) {
  static const TDataFile file(false);
  LoadAll(AState, file);
}

void BM_LoadFullPrecision(benchmark::State &AState) {
  static const TDataFile file(true);
  LoadAll(AState, file);
}

// The file reader alone, without the list source: what parsing costs.
void BM_ParseShortNumbers(benchmark::State &AState) {
  static const TDataFile file(false);
  for (auto _ : AState) {
    TTextFile text(file.Name());
    double sum = 0;
    while (!text.AtEndOfData()) {
      sum += text.ReadReal();
      sum += text.ReadReal();
      text.SkipLine();
    }
    benchmark::DoNotOptimize(sum);
  }
  AState.SetItemsProcessed(AState.iterations() * kLines);
}

BENCHMARK(BM_LoadShortNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFullPrecision)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseShortNumbers)->Unit(benchmark::kMillisecond);

} // namespace
