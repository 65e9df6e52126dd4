// chart/legend/legend_layout.h
#pragma once

#include <cstdint>
#include <memory>

#include "chart/legend/legend_items.h"
#include "platform/geometry_types.h"
#include "platform/scope_guard.h"

namespace velloran {

class IChartDrawer;
class TChart;
class TChartLegend;

// Replaces the legend's own drawing; called with what the legend would have drawn from.
using TChartDrawLegendEvent = TDelegate<void(
    TChart *ASender, IChartDrawer &ADrawer, TChartLegendItems &ALegendItems, TPoint ALegendItemSize,
    const TRect &ALegendRect, int32_t AColCount, int32_t ARowCount)>;

// What one drawing pass keeps between placing the legend and drawing it.
struct TChartLegendDrawingData {
  // The legend's box in image coordinates.
  TRect Box;
  int32_t Columns = 0;
  int32_t Rows = 0;
  IChartDrawer *Drawer = nullptr;
  // Released by the pass when it ends, however it ends.
  std::unique_ptr<TChartLegendItems> Entries;
  // The content of one cell: symbol, gap and text.
  TPoint CellSize;
};

// The entries of ASeries (any range of series pointers, in the chart's list order). Unless
// AIncludeHidden, inactive series and those not shown in the legend are skipped. A series that
// fails to add its entries is taken out of the legend (ShowInLegend := AIncludeHidden) and the
// error passed on.
template <class TSeriesRange>
std::unique_ptr<TChartLegendItems> CollectLegendEntries(const TSeriesRange &ASeries,
                                                        bool AIncludeHidden) {
  auto result = std::make_unique<TChartLegendItems>();
  for (auto *series : ASeries) {
    if (!AIncludeHidden && (!series->Active() || !series->GetShowInLegend())) continue;
    UndoOnFailure([&] { series->AddLegendItems(*result); },
                  [&] {
                    result.reset();
                    series->SetShowInLegend(AIncludeHidden);
                  });
  }
  return result;
}

// Sorts by group, then by order (descending when the legend is inverted). Entries without an
// order come after the ordered ones of their group, in their list order.
void OrderEntries(const TChartLegend &ALegend, TChartLegendItems &AItems);

// Heads each run of entries of a group that has a line in GroupTitles with that line.
void InsertGroupTitles(const TChartLegend &ALegend, TChartLegendItems &AItems);

// The size of the largest cell content. Leaves the last entry's font set on ADrawer.
TPoint MeasureEntries(const TChartLegend &ALegend, IChartDrawer &ADrawer,
                      const TChartLegendItems &AItems);

// Lays out the grid and places the box by the legend's alignment inside AClipRect. A side-bar
// legend takes its room from AClipRect; otherwise the legend lies over it. Needs AData's
// drawer and entries.
void PlaceLegend(const TChartLegend &ALegend, TChartLegendDrawingData &AData, TRect &AClipRect);

// Orders the entries already in AData, adds the group titles and places the legend; on a
// failure AData's entries are released before the error is passed on.
void PrepareLegend(const TChartLegend &ALegend, TChartLegendDrawingData &AData, TRect &AClipRect);

// The box, then the cells and the grid clipped to the box. Clipping and transparency are reset
// on every way out.
void DrawLegend(const TChartLegend &ALegend, TChartLegendDrawingData &AData);

} // namespace velloran
