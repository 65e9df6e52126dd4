#include "app/chart_setup/column_series.h"

#include <array>
#include <string>

#include "app/loader/lenient_reader.h"
#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/legend/chart_legend.h"
#include "chart/series/line_series.h"
#include "platform/color.h"

namespace velloran {

namespace {

// The first series keeps the window's default; the others take colours that stand apart on
// white and from each other, then repeat.
constexpr std::array<TColor, 8> kFurtherColors = {clRed,    clBlue, clGreen, clFuchsia,
                                                  clMaroon, clTeal, clNavy,  clOlive};

} // namespace

std::vector<TLineSeries *> AddColumnSeries(TChart &AChart, TLineSeries &AFirst,
                                           const TLenientReading &AReading,
                                           const std::vector<TColumnPair> &AColumns,
                                           TComponent *AOwner) {
  std::vector<TLineSeries *> series;
  for (size_t i = 0; i < AReading.Series.size(); ++i) {
    TLineSeries *line = &AFirst;
    if (i > 0) {
      line = new TLineSeries(AOwner);
      line->SetSeriesColor(kFurtherColors[(i - 1) % kFurtherColors.size()]);
      line->SetAxisIndexX(AFirst.AxisIndexX());
      line->SetAxisIndexY(AFirst.AxisIndexY());
      AChart.AddSeries(line);
    }
    const std::string &name = AReading.Names[i];
    line->SetTitle(!name.empty() ? name : "column " + std::to_string(AColumns[i].Y));
    TListChartSource &source = *line->ListSource();
    for (const TDoublePoint &point : AReading.Series[i])
      source.Add(point.X, point.Y, {}, ChartColorNone);
    series.push_back(line);
  }
  if (series.size() > 1) AChart.Legend().SetVisible(true);
  return series;
}

} // namespace velloran
