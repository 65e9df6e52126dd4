// chart/legend/chart_series_legend.h
#pragma once

#include <cstdint>
#include <string>

#include "chart/element/chart_element.h"
#include "platform/delegate.h"
#include "platform/geometry_types.h"

namespace velloran {

class TCanvas;
// Pointers in the handler signatures need only the name. legend_items.h, which defines this class,
// includes this header, so it cannot be included here in turn.
class TLegendItem;

// How many legend entries a series makes: one, one per data point, or one per style.
enum TLegendMultiplicity { lmSingle, lmPoint, lmStyle };

using TLegendItemCreateEvent = TDelegate<void(TLegendItem *AItem, int32_t AIndex)>;
using TLegendItemDrawEvent =
    TDelegate<void(TCanvas *ACanvas, const TRect &ARect, int32_t AIndex, TLegendItem *AItem)>;

// A series' settings for its legend entries.
class TChartSeriesLegend : public TChartElement {
public:
  explicit TChartSeriesLegend(IChartElementOwner *AOwner);

  const std::string &Format() const { return FFormat; }
  void SetFormat(const std::string &AValue);
  int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t AValue);
  int32_t Order() const { return FOrder; }
  void SetOrder(int32_t AValue);
  TLegendMultiplicity Multiplicity() const { return FMultiplicity; }
  void SetMultiplicity(TLegendMultiplicity AValue);
  int32_t UserItemsCount() const { return FUserItemsCount; }
  void SetUserItemsCount(int32_t AValue);

  // The handler may be unset, so callers test it before calling, as SetUpEntry does.
  const TLegendItemCreateEvent &OnCreate() const { return FOnCreate; }
  void SetOnCreate(const TLegendItemCreateEvent &AValue);
  const TLegendItemDrawEvent &OnDraw() const { return FOnDraw; }
  void SetOnDraw(const TLegendItemDrawEvent &AValue);

  void Assign(const TChartElement &ASource) override;

private:
  std::string FFormat;
  // -1 is also what a new entry holds, so when SetUpEntry passes it on nothing changes and the
  // entry stays without a group.
  int32_t FGroupIndex = -1;
  // Handed to entries that have no order of their own. If it is still -1, OrderEntries numbers
  // those entries from the top of the int32_t range, by list position.
  int32_t FOrder = -1;
  TLegendMultiplicity FMultiplicity = lmSingle;
  int32_t FUserItemsCount = 1;
  TLegendItemCreateEvent FOnCreate;
  TLegendItemDrawEvent FOnDraw;
};

} // namespace velloran
