#include "chart/series/line_series.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <typeinfo>

#include "chart/axis/chart_styles.h"
#include "chart/core/chart.h"
#include "chart/data/chart_utils.h"
#include "chart/data/custom_chart_source.h"
#include "chart/draw/drawer.h"
#include "chart/draw/geometry.h"
#include "chart/element/chart_marks.h"
#include "chart/legend/chart_series_legend.h"
#include "chart/legend/legend_items.h"
#include "chart/series/column_reduced_line.h"
#include "chart/transform/auto_scale_transform.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/linear_transform.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/brush.h"
#include "platform/canvas.h"
#include "platform/pen.h"

namespace velloran {

TLineSeries::TLineSeries(TComponent *AOwner)
    : TBasicPointSeries(AOwner), FLinePen(std::make_unique<TPen>()) {
  FLinePen->SetOnChange(
      TNotifyEvent(static_cast<TCustomChartSeries *>(this), &TCustomChartSeries::ElementChanged));
  SetLineType(ltFromPrevious);
  SetShowPoints(false);
  SetUseReticule(true);
}

TLineSeries::~TLineSeries() = default;

void TLineSeries::SetLinePen(const TPen &AValue) { FLinePen->Assign(AValue); }
void TLineSeries::SetLineType(TLineType AValue) { StoreAndReport(FLineType, AValue); }

void TLineSeries::SetShowLines(bool AValue) {
  if (AValue == ShowLines()) return;
  SetLineType(AValue ? ltFromPrevious : ltNone);
}

void TLineSeries::SetShowPoints(bool AValue) { StoreAndReport(FShowPoints, AValue); }
TColor TLineSeries::SeriesColor() const { return FLinePen->Color(); }
void TLineSeries::SetSeriesColor(TColor AValue) { FLinePen->SetColor(AValue); }

void TLineSeries::SetOnDrawPointer(const TSeriesPointerDrawEvent &AValue) {
  StoreAndReport(FOnDrawPointer, AValue);
}

TChartColor TLineSeries::GetSeriesColor() const { return FLinePen->Color(); }

void TLineSeries::Assign(const TCustomChartSeries &ASource) {
  if (const auto *source = dynamic_cast<const TLineSeries *>(&ASource)) {
    FLinePen->Assign(*source->FLinePen);
    SetLineType(source->FLineType);
    SetOnDrawPointer(source->FOnDrawPointer);
    SetShowPoints(source->FShowPoints);
  }
  TBasicPointSeries::Assign(ASource);
}

void TLineSeries::SymbolDrawn(IChartDrawer &ADrawer, int32_t AIndex, TPoint APos) {
  if (!FOnDrawPointer) return;
  if (auto *access = dynamic_cast<IChartCanvasAccess *>(&ADrawer))
    FOnDrawPointer(this, access->GetCanvas(), AIndex, APos);
}

void TLineSeries::AddOwnLegendItems(TChartLegendItems &AItems) {
  const TPen *pen = FLineType == ltNone ? nullptr : FLinePen.get();
  const TSeriesPointer *pointer = FShowPoints ? &Pointer() : nullptr;
  switch (Legend().Multiplicity()) {
  case lmSingle:
    AItems.Add<TLegendItemLinePointer>(pen, pointer, LegendTitle());
    break;
  case lmPoint:
    for (int32_t i = 0; i < Count(); ++i)
      AItems.Add<TLegendItemLinePointer>(pen, pointer, ItemMarkText(i, Legend().Format(), 0))
          ->SetColor(GetColor(i));
    break;
  case lmStyle:
    // The style list names no texts or pens of its own yet: no entries.
    break;
  }
}

// --- Drawing ---

TDoublePoint TLineSeries::GraphOrigin() const { return AxisToGraph({0, 0}); }

int32_t TLineSeries::BatchLimit() const {
  return FLinePen->Width() == 1 ? BatchLimitThinPen : BatchLimitWidePen;
}

void TLineSeries::Draw(IChartDrawer &ADrawer) {
  if (Chart() == nullptr) return;
  const TDoubleRect extent = Extent();
  TDoubleRect g{AxisToGraph(extent.A), AxisToGraph(extent.B)};
  OrderCorners(g);
  // The origin is not part of the bounds, but its lines may cross the plot.
  if (FLineType == ltFromOrigin) {
    const TDoublePoint o = GraphOrigin();
    WidenMinMax(o.X, g.A.X, g.B.X);
    WidenMinMax(o.Y, g.A.Y, g.B.Y);
  }
  FLastLineRoad = lrNone;
  if (!IntersectRectInPlace(g, Chart()->PlotExtent())) return;
  if (ColumnRoadAllowed(ADrawer)) {
    SetUpLineDrawing(ADrawer, 0);
    if (ColumnRoadExact(ADrawer)) {
      PrepareItemRange(g, true);
      DrawColumnPoints(ADrawer);
      return;
    }
  }
  CacheGraphPoints(g, FLineType != ltFromOrigin);
  DrawLevel(ADrawer, 0);
  const int32_t levels = static_cast<int32_t>(Source()->YCount());
  for (int32_t i = 0; i + 1 < levels; ++i) {
    CacheLevelValues(i, FirstCachedItem(), LastCachedItem(), Stacked());
    DrawLevel(ADrawer, i + 1);
  }
}

void TLineSeries::DrawLevel(IChartDrawer &ADrawer, int32_t AIndex) {
  DrawLevelLines(ADrawer, AIndex);
  // Every level draws the labels of all levels again, after its own lines: a label is then
  // never hidden under the line of a later level.
  DrawItemLabels(ADrawer);
  if (FShowPoints) DrawItemSymbols(ADrawer);
}

void TLineSeries::DrawLevelLines(IChartDrawer &ADrawer, int32_t AIndex) {
  if (FLineType == ltNone) return;
  WalkCachedPoints();
  SetUpLineDrawing(ADrawer, AIndex);
  FLastLineRoad = lrEverySegment;
  if (Depth() == 0)
    DrawBatches(ADrawer);
  else
    DrawBatchesWithDepth(ADrawer);
}

void TLineSeries::SetUpLineDrawing(IChartDrawer &ADrawer, int32_t AIndex) {
  ADrawer.SetBrushStyleColor(bsClear, ChartColorNone);
  ADrawer.SetPen(FLinePen.get());
  if (Styles() != nullptr) Styles()->Apply(ADrawer, AIndex);
}

namespace {

// A chain whose kinds all keep the order of values (or reverse it), with no code of the user's.
bool KnownKindsOnly(const TChartAxisTransformations &AChain) {
  for (const TAxisTransform *t : AChain.List()) {
    if (!t->Enabled()) continue;
    const std::type_info &kind = typeid(*t);
    if (kind != typeid(TAxisTransform) && kind != typeid(TLinearAxisTransform) &&
        kind != typeid(TLogarithmAxisTransform) && kind != typeid(TAutoScaleAxisTransform))
      return false;
  }
  return true;
}

} // namespace

// The column road hands the drawer fewer points than there are segments; only a canvas turns
// them into the same pixels. Labels, symbols, further levels and depth read the cached points
// or draw per segment, and stay on the road of every segment.
bool TLineSeries::ColumnRoadAllowed(IChartDrawer &ADrawer) const {
  if (FDrawsEverySegment || FLineType != ltFromPrevious || FShowPoints || Depth() != 0 ||
      Stacked() || Styles() != nullptr || Marks().LabelsShown() || Source()->YCount() > 1)
    return false;
  if (dynamic_cast<IChartCanvasAccess *>(&ADrawer) == nullptr) return false;
  if (AxisIndexX() >= 0 || AxisIndexY() >= 0)
    if (!KnownKindsOnly(ChainX()) || !KnownKindsOnly(ChainY())) return false;
  return true;
}

// Shown exact by pixel comparison for solid, copying, aliased pens: one pixel wide (whose lines
// have no ends or joins to draw), and two pixels wide with round or bevel joins. A mitred turn
// inside a column carries a spike beyond the column's lowest and highest points.
bool TLineSeries::ColumnRoadExact(IChartDrawer &ADrawer) const {
  const TCanvas &canvas = dynamic_cast<IChartCanvasAccess &>(ADrawer).GetCanvas();
  const TPen &pen = *canvas.Pen();
  if (pen.Style() != psSolid || pen.Mode() != pmCopy || canvas.AntialiasingMode() == amOn)
    return false;
  if (pen.Width() <= 1) return true;
  return pen.Width() == 2 && pen.JoinStyle() != pjsMiter;
}

void TLineSeries::DrawColumnPoints(IChartDrawer &ADrawer) {
  const TChart &chart = *Chart();
  const auto toPixel = [&chart](TDoublePoint AP) { return chart.GraphToPixel(AP); };
  const auto draw = [&ADrawer](std::span<const TPoint> ABatch) {
    ADrawer.Polyline(ABatch, 0, static_cast<int32_t>(ABatch.size()));
  };
  // Data X runs along graph Y when the series is rotated: its columns are pixel rows.
  TColumnReducedLine line(chart.PlotExtent(), chart.MappingScale(), chart.MappingOffset(),
                          BatchLimit(), !AxesExchanged(), FColumnPoints, draw);
  if (ColumnExtremesUsable()) {
    WalkColumnExtremes(line);
    FLastLineRoad = lrColumnExtremes;
  } else {
    ForEachGraphPointRun(
        [&](auto APiece, const auto &AProject) { line.AddPolyline(APiece, AProject, toPixel); });
    FLastLineRoad = lrColumnPoints;
  }
  line.Close();
  // A line out of X order may have filled the buffer up to the batch limit; keep only what a
  // line in order needs.
  const size_t bound =
      8 * static_cast<size_t>(std::max(chart.PlotRect().Width(), chart.PlotRect().Height()) + 2);
  if (FColumnPoints.capacity() > bound) std::vector<TPoint>().swap(FColumnPoints);
}

// The summary answers for items in X order along pixel columns. A line whose batch could pass
// the batch limit is left to the walk that counts its points: the limit breaks it where that
// count says.
bool TLineSeries::ColumnExtremesUsable() const {
  if (LastCachedItem() < FirstCachedItem() || AxesExchanged() || !Source()->XIsOrdered())
    return false;
  if (LastCachedItem() - FirstCachedItem() + 2 >= BatchLimit()) return false;
  TCustomChartSource::TYExtremes probe;
  return Source()->FindYExtremes(FirstCachedItem(), FirstCachedItem(), probe);
}

// Column by column: the items of one pixel column are found by bisection (the X chain keeps
// their order, so their columns are monotone), and a dense column whose items all lie inside
// the plot is walked through its first and last item, the items next to them that change the
// pixel, and its lowest and highest item inside; any other column item by item.
template <class TLine> void TLineSeries::WalkColumnExtremes(TLine &ALine) {
  const TChart &chart = *Chart();
  const TCustomChartSource &source = *Source();
  const TDoubleRect clip = chart.PlotExtent();
  const auto toPixel = [&chart](TDoublePoint AP) { return chart.GraphToPixel(AP); };
  const auto graph = [&](int32_t AIndex) { return ItemGraphPoint(AIndex); };
  const auto insideX = [&clip](TDoublePoint AG) { return clip.A.X <= AG.X && AG.X <= clip.B.X; };
  const auto inside = [&](TDoublePoint AG) {
    return insideX(AG) && clip.A.Y <= AG.Y && AG.Y <= clip.B.Y; // false for NaN
  };
  constexpr int32_t manyItems = 256;
  std::array<TDoublePoint, 64> buffer;
  size_t used = 0;
  const auto flush = [&] {
    ALine.AddPolyline(std::span<const TDoublePoint>(buffer.data(), used), toPixel);
    used = 0;
  };
  const auto feed = [&](int32_t AIndex) {
    buffer[used++] = graph(AIndex);
    if (used == buffer.size()) flush();
  };
  // A long range straight from the source's runs of items, for the line's own fast roads.
  const auto feedRange = [&](int32_t AFrom, int32_t ATo) {
    if (ATo - AFrom < manyItems) {
      for (int32_t k = AFrom; k <= ATo; ++k) feed(k);
      return;
    }
    flush();
    ForEachGraphPointRun(AFrom, ATo, [&](auto APiece, const auto &AProject) {
      ALine.AddPolyline(APiece, AProject, toPixel);
    });
  };
  constexpr int32_t scanLimit = 256;
  constexpr int32_t fewItems = 16;
  const int32_t last = LastCachedItem();
  int32_t i = FirstCachedItem();
  while (i <= last) {
    const TDoublePoint gi = graph(i);
    if (!insideX(gi)) {
      feed(i++);
      continue;
    }
    const int32_t column = chart.GraphXToPixel(gi.X);
    const auto sameColumn = [&](int32_t AIndex) {
      const TDoublePoint g = graph(AIndex);
      return insideX(g) && chart.GraphXToPixel(g.X) == column;
    };
    // j: the last item of the column, by galloping and then bisection.
    int32_t lo = i, step = 1;
    while (lo + step <= last && sameColumn(lo + step)) {
      lo += step;
      step *= 2;
    }
    int32_t hi = std::min(lo + step, last + 1); // first item known outside, or past the end
    while (hi - lo > 1) {
      const int32_t mid = lo + (hi - lo) / 2;
      (sameColumn(mid) ? lo : hi) = mid;
    }
    const int32_t j = lo;
    if (j - i < fewItems) {
      feedRange(i, j);
      i = j + 1;
      continue;
    }
    // The items next to the ends that leave the end's pixel, when they are near: the items
    // before the first of them and after the last one repeat an end's pixel and add nothing.
    int32_t second = -1, beforeLast = -1;
    const bool endsInside = inside(gi) && inside(graph(j));
    if (endsInside) {
      const int32_t firstY = toPixel(gi).Y, lastY = toPixel(graph(j)).Y;
      for (int32_t k = i + 1; k <= std::min(j, i + scanLimit) && second < 0; ++k)
        if (toPixel(graph(k)).Y != firstY) second = k;
      for (int32_t k = j - 1; k >= std::max(i, j - scanLimit) && beforeLast < 0; --k)
        if (toPixel(graph(k)).Y != lastY) beforeLast = k;
    }
    TCustomChartSource::TYExtremes extremes;
    const bool summarised = second >= 0 && beforeLast >= 0 && second <= beforeLast &&
                            source.FindYExtremes(second, beforeLast, extremes) &&
                            !extremes.HasNaN && extremes.MinIndex >= 0 &&
                            inside(graph(extremes.MinIndex)) && inside(graph(extremes.MaxIndex));
    if (!summarised) {
      feedRange(i, j);
      i = j + 1;
      continue;
    }
    // The walk keeps the first item at the lowest and at the highest pixel between the two ends;
    // the summary names the first at the extreme value, which may come later.
    const auto firstAtPixelOf = [&](int32_t AIndex) {
      const int32_t y = toPixel(graph(AIndex)).Y;
      int32_t lo = second - 1, hi = AIndex; // second .. hi reaches y, second .. lo does not
      while (hi - lo > 1) {
        const int32_t mid = lo + (hi - lo) / 2;
        TCustomChartSource::TYExtremes prefix;
        source.FindYExtremes(second, mid, prefix);
        const bool reached =
            toPixel(graph(prefix.MinIndex)).Y == y || toPixel(graph(prefix.MaxIndex)).Y == y;
        (reached ? hi : lo) = mid;
      }
      return hi;
    };
    int32_t kept[] = {
        i,          second, firstAtPixelOf(extremes.MinIndex), firstAtPixelOf(extremes.MaxIndex),
        beforeLast, j};
    std::sort(std::begin(kept), std::end(kept));
    int32_t previous = -1;
    for (const int32_t k : kept) {
      if (k != previous) feed(k);
      previous = k;
    }
    i = j + 1;
  }
  flush();
}

void TLineSeries::WalkCachedPoints() {
  const TChart &chart = *Chart();
  const std::span<const TDoublePoint> points = GraphPointCache();
  const auto toPixel = [&chart](TDoublePoint AP) { return chart.GraphToPixel(AP); };
  FBatches.Reset(static_cast<int32_t>(points.size()), chart.PlotExtent(), BatchLimit());
  switch (FLineType) {
  case ltNone:
    break;
  case ltFromPrevious:
    FBatches.AddPolyline(points, toPixel);
    break;
  case ltFromOrigin:
    FBatches.AddFan(GraphOrigin(), points, toPixel);
    break;
  case ltStepXY:
  case ltStepYX: {
    // In data terms ltStepXY moves along X first; rotated, data X runs along graph Y.
    const bool xFirst = (FLineType == ltStepXY) != AxesExchanged();
    FBatches.AddSteps(points, xFirst, toPixel);
    break;
  }
  }
  FBatches.Close();
}

void TLineSeries::DrawBatches(IChartDrawer &ADrawer) {
  const std::span<const TPoint> points = FBatches.Points();
  for (int32_t k = 0; k < FBatches.BatchCount(); ++k)
    ADrawer.Polyline(points, FBatches.BatchStart(k), FBatches.BatchSize(k));
}

// Each segment becomes the front edge of a parallelogram outlined in black; no polyline.
void TLineSeries::DrawBatchesWithDepth(IChartDrawer &ADrawer) {
  if (Styles() == nullptr) {
    ADrawer.SetBrushStyleColor(bsSolid, FLinePen->Color());
    ADrawer.SetPenStyleColor(FLinePen->Style(), clBlack);
  }
  const int32_t depth = ADrawer.Scale(Depth());
  const std::span<const TPoint> points = FBatches.Points();
  for (int32_t k = 0; k < FBatches.BatchCount(); ++k) {
    const auto start = static_cast<size_t>(FBatches.BatchStart(k));
    const auto end = static_cast<size_t>(FBatches.BatchStart(k + 1));
    for (size_t j = start; j + 1 < end; ++j) ADrawer.DrawDepthLine(points[j], points[j + 1], depth);
  }
}

} // namespace velloran
