/*
 * Turns the items of a point-like series into graph points, symbols, labels and margin requests.
 * CacheGraphPoints picks the visible items and stores their graph points; CacheLevelValues can
 * then overwrite the value coordinate for a further Y level, and DrawItemSymbols reads the result,
 * so the cache has to be filled first. The labels and margins do without the cache: they walk the
 * whole source and map each item themselves. While drawing, the pointer's style and the marks'
 * font may be changed for a moment, and guards put them back even when an exception passes
 * through.
 */
#include "chart/series/basic_point_series.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "chart/axis/chart_styles.h"
#include "chart/core/chart.h"
#include "chart/data/custom_chart_source.h"
#include "chart/element/chart_marks.h"
#include "chart/transform/axis_transformations.h"
#include "platform/font.h"
#include "platform/special_values.h"

namespace velloran {

namespace {

// Screen offsets of the label directions, in the order of TLabelDirection.
constexpr TPoint DirectionVector[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

// Y value AYIndex + 1 of an item; NaN where the item has fewer values.
double ExtraY(const TChartDataItem &AItem, int32_t AYIndex) {
  // A negative index becomes a huge unsigned one and so gives NaN as well.
  const auto j = static_cast<size_t>(AYIndex);
  return j < AItem.YList().size() ? AItem.YList()[j] : kNaN;
}

// Y + YList[0] + ... + YList[AYIndex].
double RunningSum(const TChartDataItem &AItem, int32_t AYIndex) {
  // For Y = 2 and YList = {3, 4}, index 1 gives 9; index 2 gives NaN, because one missing value
  // spoils the whole sum. Index -1 gives Y alone.
  double sum = AItem.Y;
  for (int32_t j = 0; j <= AYIndex; ++j) sum += ExtraY(AItem, j);
  return sum;
}

} // namespace

TBasicPointSeries::TBasicPointSeries(TComponent *AOwner)
    : TChartSeries(AOwner), FPointer(std::make_unique<TSeriesPointer>(this)) {}

TBasicPointSeries::~TBasicPointSeries() = default;

void TBasicPointSeries::SetMarkPositions(TLinearMarkPositions AValue) {
  StoreAndReport(FMarkPositions, AValue);
}

void TBasicPointSeries::SetPointer(const TSeriesPointer &AValue) {
  FPointer->Assign(AValue);
  NotifyChart();
}

void TBasicPointSeries::SetStacked(bool AValue) { StoreAndReport(FStacked, AValue); }
void TBasicPointSeries::SetUseReticule(bool AValue) { StoreAndReport(FUseReticule, AValue); }

void TBasicPointSeries::SetOnCustomDrawPointer(const TSeriesPointerCustomDrawEvent &AValue) {
  StoreAndReport(FOnCustomDrawPointer, AValue);
}

void TBasicPointSeries::SetOnGetPointerStyle(const TSeriesPointerStyleEvent &AValue) {
  StoreAndReport(FOnGetPointerStyle, AValue);
}

void TBasicPointSeries::Assign(const TCustomChartSeries &ASource) {
  // A source of another kind makes the cast null; then only the base class takes over what it can.
  if (const auto *source = dynamic_cast<const TBasicPointSeries *>(&ASource)) {
    SetPointer(*source->FPointer);
    SetStacked(source->FStacked);
    SetUseReticule(source->FUseReticule);
  }
  TChartSeries::Assign(ASource);
}

TDoubleRect TBasicPointSeries::Extent() const { return ExtentOf(false); }
TDoubleRect TBasicPointSeries::FiniteExtent() const { return ExtentOf(true); }

TDoubleRect TBasicPointSeries::ExtentOf(bool AFiniteOnly) const {
  const TCustomChartSource &source = *Source();
  // Stacking is tested first because sums can reach beyond each single value: 2 and 3 stacked
  // reach 5.
  if (FStacked) return AFiniteOnly ? source.FiniteStackedExtent() : source.StackedExtent();
  // Items without further values: the extent of all values is the data extent, which the
  // source keeps cached, so a paint does not scan millions of items for it.
  if (source.XCount() <= 1 && source.YCount() <= 1)
    return AFiniteOnly ? source.FiniteDataExtent() : source.DataExtent();
  return AFiniteOnly ? source.FiniteAllYExtent() : source.AllYExtent();
}

// An empty hook that DrawItemSymbol calls after each symbol, with the item's index and pixel
// centre.
void TBasicPointSeries::SymbolDrawn(IChartDrawer &, int32_t, TPoint) {}

// --- Mapping and the cache ---

TDoublePoint TBasicPointSeries::AxisToGraph(TDoublePoint AP) const {
  // Each value goes through its own axis chain before the swap, so exchanged axes change only
  // where a result lands, not how it is computed.
  const TDoublePoint g{AxisToGraphX(AP.X), AxisToGraphY(AP.Y)};
  return AxesExchanged() ? TDoublePoint{g.Y, g.X} : g;
}

TDoublePoint TBasicPointSeries::ItemGraphPoint(int32_t AIndex) const {
  const TChartDataItem &item = Source()->Item(AIndex);
  return AxisToGraph({item.X, item.Y});
}

void TBasicPointSeries::ComputeVisibleItemRange(const TDoubleRect &AExtent, bool AFilterByExtent) {
  const TCustomChartSource &source = *Source();
  FFirstCachedItem = 0;
  FLastCachedItem = source.Count() - 1;
  if (!AFilterByExtent) return;
  // The items' X values run along graph Y when the series is rotated. Either way they went
  // through the X chain, so it is the X chain that brings the range back to axis values.
  const bool exchanged = AxesExchanged();
  const double lo = GraphToAxisX(exchanged ? AExtent.A.Y : AExtent.A.X);
  const double hi = GraphToAxisX(exchanged ? AExtent.B.Y : AExtent.B.X);
  source.VisibleIndexRange(lo, hi, FFirstCachedItem, FLastCachedItem);
  // The neighbours just outside the range draw the lines that enter and leave it.
  FFirstCachedItem = std::max(FFirstCachedItem - 1, 0);
  // Both ends are clamped to the source: with 21 items, 10..20 becomes 9..20. An empty source
  // leaves the last index at -1, below the first, which means an empty range.
  FLastCachedItem = std::min(FLastCachedItem + 1, source.Count() - 1);
}

void TBasicPointSeries::CacheGraphPoints(const TDoubleRect &AExtent, bool AFilterByExtent) {
  ComputeVisibleItemRange(AExtent, AFilterByExtent);
  // The range includes both ends, so 9..20 needs 12 slots; an empty range must not turn into a
  // negative size.
  const int32_t count = std::max(FLastCachedItem - FFirstCachedItem + 1, 0);
  FGraphPointCache.resize(static_cast<size_t>(count));
  TDoublePoint *cache = FGraphPointCache.data();
  // Slot k belongs to item FFirstCachedItem + k. The callback writes through a raw pointer, so the
  // cache must not be resized while it runs.
  MapItems(FFirstCachedItem, count, [cache](int32_t k, TDoublePoint AG) { cache[k] = AG; });
}

void TBasicPointSeries::PrepareItemRange(const TDoubleRect &AExtent, bool AFilterByExtent) {
  ComputeVisibleItemRange(AExtent, AFilterByExtent);
  // Swapping with a temporary frees the memory, which clear() would keep. The range is now set
  // without points behind it, so DrawItemSymbols needs CacheGraphPoints instead.
  std::vector<TDoublePoint>().swap(FGraphPointCache);
}

// Needs the cache filled by CacheGraphPoints, since the coordinate from the item's X is left as it
// is. Sums are built in axis values and transformed afterwards, which matters on a nonlinear axis.
// For Y = 2, YList = {3, 4} and AYIndex 1, the value is 9 when cumulative and 4 otherwise.
void TBasicPointSeries::CacheLevelValues(int32_t AYIndex, int32_t ALo, int32_t AUp,
                                         bool ACumulative) {
  const TChartAxisTransformations &chainY = ChainY();
  const bool exchanged = AxesExchanged();
  TDoublePoint *cache = FGraphPointCache.data();
  ForEachItem(*Source(), ALo, AUp - ALo + 1, [&](int32_t k, const TChartDataItem &AItem) {
    const double v = ACumulative ? RunningSum(AItem, AYIndex) : ExtraY(AItem, AYIndex);
    (exchanged ? cache[k].X : cache[k].Y) = chainY.AxisToGraph(v);
  });
}

// --- Symbols ---

void TBasicPointSeries::DrawItemSymbols(IChartDrawer &ADrawer) {
  if (!FPointer->Visible()) return;
  const TChart &chart = *Chart();
  for (int32_t i = FFirstCachedItem; i <= FLastCachedItem; ++i) {
    const TDoublePoint g = FGraphPointCache[static_cast<size_t>(i - FFirstCachedItem)];
    if (!chart.IsGraphPointVisible(g)) continue;
    const TPoint c = chart.GraphToPixel(g);
    // The handler replaces the whole step, so neither the style event nor SymbolDrawn follows.
    if (FOnCustomDrawPointer)
      FOnCustomDrawPointer(this, ADrawer, i, c);
    else
      DrawItemSymbol(ADrawer, i, c);
  }
}

void TBasicPointSeries::DrawItemSymbol(IChartDrawer &ADrawer, int32_t AIndex, TPoint ACenter) {
  const TChartColor color = Source()->Item(AIndex).Color();
  if (!FOnGetPointerStyle) {
    FPointer->Draw(ADrawer, ACenter, color);
    SymbolDrawn(ADrawer, AIndex, ACenter);
    return;
  }
  const TSeriesPointerStyle ownStyle = FPointer->Style();
  TSeriesPointerStyle style = ownStyle;
  // Asked before the pointer is touched: if the handler throws, there is nothing to put back.
  FOnGetPointerStyle(this, AIndex, style);
  // Detached, so that the borrowed style is no change of the picture; put back in any case.
  struct TRestore {
    TBasicPointSeries &Series;
    TSeriesPointerStyle Style;
    ~TRestore() {
      // The style goes back while the pointer still has no owner to report to; the other order
      // would announce a change.
      Series.FPointer->SetStyle(Style);
      Series.FPointer->SetOwner(&Series);
    }
  } restore{*this, ownStyle};
  FPointer->SetOwner(nullptr);
  FPointer->SetStyle(style);
  FPointer->Draw(ADrawer, ACenter, color);
  SymbolDrawn(ADrawer, AIndex, ACenter);
}

// --- Labels ---

TLabelDirection TBasicPointSeries::ItemLabelDirection(int32_t AIndex) const {
  // The first Y value decides for the item, so the labels of all its levels go the same way.
  const double y = GetYValue(AIndex);
  bool negative = false;
  switch (FMarkPositions) {
  case lmpOutside:
    negative = y < ValueBaseLevel();
    break;
  case lmpPositive:
    negative = false;
    break;
  case lmpNegative:
    negative = true;
    break;
  case lmpInside:
    negative = 0 <= y;
    break;
  }
  // With exchanged axes the values run horizontally, so the negative side is left instead of
  // bottom.
  if (AxesExchanged()) return negative ? ldLeft : ldRight;
  return negative ? ldBottom : ldTop;
}

void TBasicPointSeries::DrawItemLabels(IChartDrawer &ADrawer) {
  TChartMarks &marks = Marks();
  if (!marks.LabelsShown()) return;
  TChart &chart = *Chart();
  // The labels may borrow their level's font; none of that is a change of the picture.
  TFont ownFont;
  ownFont.Assign(marks.LabelFont());
  chart.LockRedraw();
  struct TRestore {
    TChart &Chart;
    TChartMarks &Marks;
    const TFont &Font;
    ~TRestore() {
      // The font is put back before the redraw lock is released, so that this change is covered by
      // the lock too.
      Marks.LabelFont().Assign(Font);
      Chart.UnlockRedraw();
    }
  } restore{chart, marks, ownFont};

  const TCustomChartSource &source = *Source();
  const int32_t levels = static_cast<int32_t>(source.YCount());
  const bool exchanged = AxesExchanged();
  // Shared by all items and levels, so the overlap policy compares each label with the last one
  // drawn, even one of another item.
  TPointArray prevLabelPoly;
  for (int32_t i = 0; i < source.Count(); ++i) {
    const TChartDataItem &item = source.Item(i);
    if (std::isnan(item.X) || std::isnan(item.Y)) continue;
    TDoublePoint g = ItemGraphPoint(i);
    const TPoint dir = DirectionVector[ItemLabelDirection(i)];
    for (int32_t j = 0; j < levels; ++j) {
      if (Styles() != nullptr) {
        const TFont *levelFont = Styles()->Font(j);
        // A level without a font of its own gets the original back, or it would keep that of the
        // level before.
        marks.LabelFont().Assign(levelFont != nullptr ? *levelFont : ownFont);
      }
      if (j > 0) (exchanged ? g.X : g.Y) += AxisToGraphY(ExtraY(item, j - 1));
      // -1 stands for all levels. The test comes after g has been moved, because g is carried on
      // to the next level.
      if (marks.YIndex() != -1 && marks.YIndex() != j) continue;
      // Also for YIndex -1: a point outside the plot (or made NaN by a missing value) has no
      // pixel to label.
      if (!chart.IsGraphPointVisible(g)) continue;
      const TPoint p = chart.GraphToPixel(g);
      const std::string text = ItemMarkText(i, {}, j);
      if (text.empty()) continue;
      const TPoint o = marks.MarkOffset(ADrawer, text);
      // The direction keeps one component of the offset: (30, 12) with the upward vector (0, -1)
      // moves the centre by (0, -12).
      const TPoint center = p + TPoint{o.X * dir.X, o.Y * dir.Y};
      marks.DrawLabel(ADrawer, p, center, text, prevLabelPoly);
    }
  }
}

void TBasicPointSeries::ReserveMargins(IChartDrawer &ADrawer, TRect &AMargins) {
  const TChartMarks &marks = Marks();
  if (!marks.LabelsShown() || !marks.AutoMargins()) return;
  const TChart &chart = *Chart();
  for (int32_t i = 0; i < Count(); ++i) {
    if (!chart.IsGraphPointVisible(ItemGraphPoint(i))) continue;
    const std::string text = ItemMarkText(i);
    if (text.empty()) continue;
    const TLabelDirection d = ItemLabelDirection(i);
    const TPoint size = marks.MeasureLabel(ADrawer, text);
    // Only the extent along the label's direction takes up margin: the width at the sides, the
    // height above and below.
    int32_t m = d == ldLeft || d == ldRight ? size.X : size.Y;
    // With the centre attached, only half the box lies beyond the distance: a height of 16 and a
    // distance of 20 need 8 + 20 = 28 pixels.
    if (marks.Attachment() == maCenter) m /= 2;
    m += marks.Distance();
    // The largest need on each side wins, and a margin already wider is never reduced.
    AMargins.Side(d) = std::max(AMargins.Side(d), m);
  }
}

} // namespace velloran
