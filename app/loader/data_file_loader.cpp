#include "app/loader/data_file_loader.h"

#include "chart/data/list_source.h"
#include "platform/text_file.h"

namespace velloran {

void LoadDataFile(const std::string &AFileName, TListChartSource &ASource) {
  TTextFile file(AFileName);
  while (!file.AtEndOfData()) {
    const double x = file.ReadReal();
    const double y = file.ReadReal();
    file.SkipLine();
    ASource.Add(x, y, "", ChartColorNone);
  }
}

} // namespace velloran
