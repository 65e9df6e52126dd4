/*
 * Snaps the chart's reticule to a data item as the pointer moves. Each move scans the eligible
 * series one after another, carrying a single best match through all of them, so the result is the
 * nearest item of the whole chart. The position is then set in pixels and the draw event reports
 * the item's own values. The mouse event is not marked handled, so later tools still receive it.
 */
#include "chart/tools/reticule_tool.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/core/chart.h"
#include "chart/series/basic_point_series.h"

namespace velloran {

namespace {

struct TNearestItem {
  int32_t SeriesIndex = -1;
  int32_t Index = -1;
  TPoint Pos;
  int64_t Distance = std::numeric_limits<int64_t>::max();
};

// Vertical lines look only at X, horizontal ones only at Y, the cross at both.
int64_t ReticuleDistance(TReticuleMode AMode, TPoint AFrom, TPoint ATo) {
  const int64_t dx = int64_t{AFrom.X} - ATo.X;
  const int64_t dy = int64_t{AFrom.Y} - ATo.Y;
  switch (AMode) {
  case rmVertical:
    return std::abs(dx);
  case rmHorizontal:
    return std::abs(dy);
  default:
    return dx * dx + dy * dy;
  }
}

void SearchSeries(const TChart &AChart, const TBasicPointSeries &ASeries, int32_t ASeriesIndex,
                  TPoint APoint, TNearestItem &ANearest) {
  for (int32_t i = 0; i < ASeries.Count(); ++i) {
    const TDoublePoint g = ASeries.ItemGraphPoint(i);
    // A point with a NaN coordinate has no pixel position to compare.
    if (std::isnan(g.X) || std::isnan(g.Y)) continue;
    const TPoint pos = AChart.GraphToPixel(g);
    const int64_t distance = ReticuleDistance(AChart.ReticuleMode(), APoint, pos);
    if (distance >= ANearest.Distance) continue;
    ANearest = {ASeriesIndex, i, pos, distance};
  }
}

} // namespace

// Searches every active point series that uses the reticule, over all its items; the first of
// equally near items wins.
void TReticuleTool::MouseMove(TPoint APoint) {
  TChart &chart = *FChart;
  if (chart.ReticuleMode() == rmNone) return;
  TNearestItem nearest;
  const TChartSeriesList &list = chart.Series();
  for (int32_t s = 0; s < list.Count(); ++s) {
    const auto *series = dynamic_cast<const TBasicPointSeries *>(list[s]);
    if (series == nullptr || !series->Active() || !series->UseReticule()) continue;
    SearchSeries(chart, *series, s, APoint, nearest);
  }
  // Without a match the reticule stays where it was and no event fires.
  if (nearest.Index < 0) return;
  chart.SetReticulePos(nearest.Pos);
  if (const TDrawReticuleEvent &event = chart.OnDrawReticule()) {
    // The cast relies on SeriesIndex coming only from series that passed the dynamic_cast above.
    const auto &series = static_cast<const TBasicPointSeries &>(*list[nearest.SeriesIndex]);
    event(&chart, nearest.SeriesIndex, nearest.Index,
          {series.GetXValue(nearest.Index), series.GetYValue(nearest.Index)});
  }
}

} // namespace velloran
