#include "app/loader/data_file_loader.h"

#include <new>

#include "chart/data/list_source.h"
#include "platform/exception.h"
#include "platform/text_file.h"

namespace velloran {

void LoadDataFile(const std::string &AFileName, TListChartSource &ASource) {
  try {
    TTextFile file(AFileName);
    while (!file.AtEndOfData()) {
      const double x = file.ReadReal();
      const double y = file.ReadReal();
      file.SkipLine();
      ASource.Add(x, y, "", ChartColorNone);
    }
  } catch (const std::bad_alloc &) {
    // Like any other failure: the pairs added so far stay, and the user reads why it stopped.
    throw Exception("Out of memory");
  }
}

} // namespace velloran
