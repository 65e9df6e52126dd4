/*
 * Fills the chart's line series from a lenient reading, one series per column pair. Series that
 * ASeries already holds are reused, so a second call appends its points to them; only those it
 * lacks are created, copied onto the first one's axes and pushed back.
 */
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

void AddColumnSeries(TChart &AChart, std::vector<TLineSeries *> &ASeries,
                     const TLenientReading &AReading, const std::vector<TColumnPair> &AColumns,
                     TComponent *AOwner) {
  // ASeries must not be empty here. The reference is to the series itself, not to the vector's
  // slot, so it outlives a push_back that moves the vector.
  TLineSeries &first = *ASeries.front();
  for (size_t i = 0; i < AReading.Series.size(); ++i) {
    if (i == ASeries.size()) {
      auto *line = new TLineSeries(AOwner);
      // The index i is at least 1 here, so the subtraction cannot wrap: series 1 is clRed, series
      // 8 clOlive, series 9 clRed again.
      line->SetSeriesColor(kFurtherColors[(i - 1) % kFurtherColors.size()]);
      line->SetAxisIndexX(first.AxisIndexX());
      line->SetAxisIndexY(first.AxisIndexY());
      AChart.AddSeries(line);
      ASeries.push_back(line);
    }
    TLineSeries &line = *ASeries[i];
    const std::string &name = AReading.Names[i];
    line.SetTitle(!name.empty() ? name : "column " + std::to_string(AColumns[i].Y));
    TListChartSource &source = *line.ListSource();
    for (const TDoublePoint &point : AReading.Series[i])
      source.Add(point.X, point.Y, {}, ChartColorNone);
  }
  if (ASeries.size() > 1) AChart.Legend().SetVisible(true);
}

} // namespace velloran
