// The data-file loader on any bytes, against a plain reading of the file's grammar.
#include <cstdint>
#include <string>

#include "app/loader/data_file_loader.h"
#include "chart/data/list_source.h"
#include "fuzz_input_file.h"
#include "fuzz_support.h"
#include "platform/exception.h"
#include "reference_reading.h"

using namespace velloran;
using namespace velloran::fuzz;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::TFuzzInputFile::Make("loader", "data.dat");
  return 0;
}

namespace {

// Loads the file as ASettings say and checks it against AExpected.
void CheckLoad(const TReferenceLoad &AExpected, const TLoadSettings &ASettings) {
  TListChartSource source;
  source.Add(-7, 3); // a pair loaded before stays first: the loader only appends
  std::string error;
  try {
    LoadDataFile(fuzz::TFuzzInputFile::Path(), source, ASettings);
  } catch (const EInOutError &e) {
    error = e.Message();
  }

  FUZZ_CHECK(error == (AExpected.InvalidInput ? "Invalid input" : ""), "error \"" + error + "\"");
  FUZZ_CHECK(static_cast<size_t>(source.Count()) == AExpected.Pairs.size() + 1,
             std::to_string(source.Count() - 1) + " pairs loaded, " +
                 std::to_string(AExpected.Pairs.size()) + " in the file");
  FUZZ_CHECK(source.Item(0).X == -7 && source.Item(0).Y == 3, "the first pair changed");
  for (size_t i = 0; i < AExpected.Pairs.size(); ++i) {
    const TChartDataItem &item = source.Item(static_cast<int32_t>(i + 1));
    FUZZ_CHECK(SameDouble(item.X, AExpected.Pairs[i].first) &&
                   SameDouble(item.Y, AExpected.Pairs[i].second),
               "pair " + std::to_string(i) + ": loaded " + Bits(item.X) + ", " + Bits(item.Y) +
                   "; expected " + Bits(AExpected.Pairs[i].first) + ", " +
                   Bits(AExpected.Pairs[i].second));
    FUZZ_CHECK(item.Color() == ChartColorNone && item.Text().empty(),
               "pair " + std::to_string(i) + " has a colour or a label");
  }
  CheckCaches(source);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
  fuzz::TFuzzInputFile::Write(AData, ASize);
  const TReferenceLoad expected = ReferenceLoad(AData, ASize);
  CheckLoad(expected, {});
  // Read over parts of a few bytes, so that the cuts fall everywhere.
  const int64_t partBytes = ASize > 0 ? 1 + AData[0] % 16 : 1;
  CheckLoad(expected, {.Workers = 3, .PartBytes = partBytes});
  return 0;
}
