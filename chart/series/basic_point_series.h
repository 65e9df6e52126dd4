// chart/series/basic_point_series.h
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "chart/data/custom_chart_source.h"
#include "chart/element/series_pointer.h"
#include "chart/series/chart_series.h"
#include "chart/transform/axis_transformations.h"
#include "platform/delegate.h"

namespace velloran {

// Which side of its point a data label goes.
enum TLinearMarkPositions { lmpOutside, lmpPositive, lmpNegative, lmpInside };

// A label direction on screen; the values index the sides of a TRect.
enum TLabelDirection { ldLeft, ldTop, ldRight, ldBottom };

// Replaces the drawing of the pointer at item AIndex.
using TSeriesPointerCustomDrawEvent =
    TDelegate<void(TChartSeries *ASender, IChartDrawer &ADrawer, int32_t AIndex, TPoint ACenter)>;
// Chooses the pointer style of item AValueIndex; AStyle comes in as the pointer's own style.
using TSeriesPointerStyleEvent =
    TDelegate<void(TChartSeries *ASender, int32_t AValueIndex, TSeriesPointerStyle &AStyle)>;

// Series of points: the graph-point cache of the items in the visible X range, point symbols,
// stacked Y values and label placement.
//
// The cache holds the graph points of the items FirstCachedItem() .. LastCachedItem() (element
// k belongs to item FirstCachedItem() + k). It is rebuilt by every Draw (CacheGraphPoints) and
// valid until the next one; nothing else touches it.
class TBasicPointSeries : public TChartSeries {
public:
  explicit TBasicPointSeries(TComponent *AOwner = nullptr);
  ~TBasicPointSeries() override;

  TLinearMarkPositions MarkPositions() const { return FMarkPositions; }
  void SetMarkPositions(TLinearMarkPositions AValue);
  TSeriesPointer &Pointer() const { return *FPointer; }
  void SetPointer(const TSeriesPointer &AValue);
  // Several Y values per item are drawn as cumulative levels.
  bool Stacked() const { return FStacked; }
  void SetStacked(bool AValue);
  bool UseReticule() const { return FUseReticule; }
  void SetUseReticule(bool AValue);
  const TSeriesPointerCustomDrawEvent &OnCustomDrawPointer() const { return FOnCustomDrawPointer; }
  void SetOnCustomDrawPointer(const TSeriesPointerCustomDrawEvent &AValue);
  const TSeriesPointerStyleEvent &OnGetPointerStyle() const { return FOnGetPointerStyle; }
  void SetOnGetPointerStyle(const TSeriesPointerStyleEvent &AValue);
  // Consulted only by a nearest-point search.
  bool NearestByX() const { return FNearestByX; }

  // Marks, pointer, stacking and reticule use, then the inherited settings.
  void Assign(const TCustomChartSeries &ASource) override;

  // Room for the data labels of the visible items, when the marks are shown and reserve it.
  void ReserveMargins(IChartDrawer &ADrawer, TRect &AMargins) override;
  // The cumulative extent when stacked, else the extent of every value of every item.
  TDoubleRect Extent() const override;
  TDoubleRect FiniteExtent() const override;

  // After the pointer has drawn the symbol of item AIndex at APos.
  virtual void SymbolDrawn(IChartDrawer &ADrawer, int32_t AIndex, TPoint APos);
  // The level labels are placed against.
  virtual double ValueBaseLevel() const { return 0; }

  // AP in axis values mapped to graph values, its coordinates exchanged when the series is
  // rotated.
  TDoublePoint AxisToGraph(TDoublePoint AP) const;
  // The item mapped to graph values, as AxisToGraph does.
  TDoublePoint ItemGraphPoint(int32_t AIndex) const;
  TLabelDirection ItemLabelDirection(int32_t AIndex) const;

  // Prepares the graph points of the items to draw: all of them, or (AFilterByExtent) those
  // whose X lies in AExtent's X range (its Y range when rotated; AExtent in graph values),
  // widened by one item on each side.
  void CacheGraphPoints(const TDoubleRect &AExtent, bool AFilterByExtent);
  // The same item range as CacheGraphPoints, with the cache left empty and its memory given
  // back: for a drawing that reads the items itself (ForEachGraphPointSlice).
  void PrepareItemRange(const TDoubleRect &AExtent, bool AFilterByExtent);
  // The graph points of FirstCachedItem() .. LastCachedItem(), as CacheGraphPoints computes
  // them, in consecutive pieces: AVisit(std::span<const T>, AProject), AProject(T) giving the
  // graph point. The pieces are the source's own runs of items when the values are the graph
  // points (no axis), else slices of a small buffer of graph points.
  template <class TVisit> void ForEachGraphPointRun(TVisit AVisit) const {
    ForEachGraphPointRun(FFirstCachedItem, FLastCachedItem, AVisit);
  }
  // The same for the items AFirst .. ALast of that range.
  template <class TVisit>
  void ForEachGraphPointRun(int32_t AFirst, int32_t ALast, TVisit AVisit) const;
  // Moves the value coordinate of the cached points of items ALo .. AUp to Y level AYIndex + 1:
  // the running sum Y + YList[0] + ... + YList[AYIndex] when ACumulative, else YList[AYIndex].
  void CacheLevelValues(int32_t AYIndex, int32_t ALo, int32_t AUp, bool ACumulative);
  // The pointer at every cached point that lies in the plot, when the pointer is visible.
  void DrawItemSymbols(IChartDrawer &ADrawer);
  // The data labels of every item at every level, when the marks are shown.
  void DrawItemLabels(IChartDrawer &ADrawer);

  const std::vector<TDoublePoint> &GraphPointCache() const { return FGraphPointCache; }
  int32_t FirstCachedItem() const { return FFirstCachedItem; }
  int32_t LastCachedItem() const { return FLastCachedItem; }

private:
  TDoubleRect ExtentOf(bool AFiniteOnly) const;
  // AStore(k, graph point) for the items FirstCachedItem() + k.
  template <class TStore> void MapItems(int32_t AFirst, int32_t ACount, TStore AStore) const;
  void ComputeVisibleItemRange(const TDoubleRect &AExtent, bool AFilterByExtent);
  void DrawItemSymbol(IChartDrawer &ADrawer, int32_t AIndex, TPoint ACenter);

  TLinearMarkPositions FMarkPositions = lmpOutside;
  bool FStacked = false;
  bool FUseReticule = false;
  bool FNearestByX = true;
  TSeriesPointerCustomDrawEvent FOnCustomDrawPointer;
  TSeriesPointerStyleEvent FOnGetPointerStyle;
  std::vector<TDoublePoint> FGraphPointCache;
  int32_t FFirstCachedItem = 0;
  int32_t FLastCachedItem = -1;
  std::unique_ptr<TSeriesPointer> FPointer;
};

template <class TStore>
void TBasicPointSeries::MapItems(int32_t AFirst, int32_t ACount, TStore AStore) const {
  if (AxisIndexX() < 0 && AxisIndexY() < 0) {
    // Bound to no axis: the values are the graph points.
    ForEachItem(*Source(), AFirst, ACount, [&AStore](int32_t k, const TChartDataItem &AItem) {
      AStore(k, TDoublePoint{AItem.X, AItem.Y});
    });
    return;
  }
  const TChartAxisTransformations &chainX = ChainX();
  const TChartAxisTransformations &chainY = ChainY();
  const bool exchanged = AxesExchanged();
  ForEachItem(*Source(), AFirst, ACount, [&](int32_t k, const TChartDataItem &AItem) {
    const TDoublePoint g{chainX.AxisToGraph(AItem.X), chainY.AxisToGraph(AItem.Y)};
    AStore(k, exchanged ? TDoublePoint{g.Y, g.X} : g);
  });
}

template <class TVisit>
void TBasicPointSeries::ForEachGraphPointRun(int32_t AFirst, int32_t ALast, TVisit AVisit) const {
  int32_t k = AFirst;
  if (AxisIndexX() < 0 && AxisIndexY() < 0) {
    const auto project = [](const TChartDataItem &AItem) { return TDoublePoint{AItem.X, AItem.Y}; };
    while (k <= ALast) {
      const std::span<const TChartDataItem> run = Source()->ItemRun(k);
      if (run.empty()) break; // the rest item by item, through the buffer
      const auto n = std::min<size_t>(run.size(), static_cast<size_t>(ALast - k + 1));
      AVisit(run.first(n), project);
      k += static_cast<int32_t>(n);
    }
  }
  constexpr int32_t sliceSize = 1024;
  const auto identity = [](TDoublePoint AP) { return AP; };
  std::array<TDoublePoint, sliceSize> slice;
  int32_t used = 0;
  MapItems(k, std::max(ALast - k + 1, 0), [&](int32_t, TDoublePoint AG) {
    slice[static_cast<size_t>(used++)] = AG;
    if (used < sliceSize) return;
    AVisit(std::span<const TDoublePoint>(slice.data(), sliceSize), identity);
    used = 0;
  });
  if (used > 0)
    AVisit(std::span<const TDoublePoint>(slice.data(), static_cast<size_t>(used)), identity);
}

} // namespace velloran
