#include "chart/series/line_series.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// The summary answers for items in X order along pixel columns.
bool TLineSeries::ColumnExtremesUsable() const {
  if (LastCachedItem() < FirstCachedItem() || AxesExchanged() || !Source()->XIsOrdered())
    return false;
  // A test that no value passes: whether the source can search at all.
  struct TNone : TCustomChartSource::TYTest {
    bool Passes(double) const override { return false; }
  };
  TCustomChartSource::TYExtremes probe;
  int32_t found;
  return Source()->FindYExtremes(FirstCachedItem(), FirstCachedItem(), probe) &&
         Source()->FindYPassing(FirstCachedItem(), FirstCachedItem(), TNone(), false, found);
}

// Column by column: the items of one pixel column are found by bisection (the X chain keeps
// their order, so their columns are monotone). A column's missing values, found by bisection
// over the summary, are handed to the line as they are, to break it where every segment would.
// Each dense stretch between them whose items all lie inside the plot is walked through its
// first and last item, the items next to them that change the pixel, and the first items at its
// lowest and highest pixel, all found by searching the summary; a stretch wholly beyond one edge
// through its first and last item; anything else item by item. Every step costs O(log N), so a
// paint costs O(columns x log N) whatever the number of items.
template <class TLine> void TLineSeries::WalkColumnExtremes(TLine &ALine) {
  const TChart &chart = *Chart();
  const TCustomChartSource &source = *Source();
  const TDoubleRect clip = chart.PlotExtent();
  const auto toPixel = [&chart](TDoublePoint AP) { return chart.GraphToPixel(AP); };
  // ItemGraphPoint for a series whose axes are not exchanged, with the chains looked up once.
  const TChartAxisTransformations &chainX = ChainX(), &chainY = ChainY();
  const auto graph = [&](int32_t AIndex) {
    const TChartDataItem &item = source.Item(AIndex);
    return TDoublePoint{chainX.AxisToGraph(item.X), chainY.AxisToGraph(item.Y)};
  };
  const auto insideX = [&clip](TDoublePoint AG) { return clip.A.X <= AG.X && AG.X <= clip.B.X; };
  const auto inside = [&](TDoublePoint AG) {
    return insideX(AG) && clip.A.Y <= AG.Y && AG.Y <= clip.B.Y; // false for NaN
  };
  const auto extremesOf = [&source](int32_t AFrom, int32_t ATo) {
    TCustomChartSource::TYExtremes extremes;
    source.FindYExtremes(AFrom, ATo, extremes);
    return extremes;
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
  constexpr int32_t fewItems = 16;
  // A value's pixel row, as a test of values: on the row, or off it. Every value of a column
  // whose extremes lie inside the plot maps to a row, and those off a row lie above or below it.
  struct TRowTest : TCustomChartSource::TYTest {
    TRowTest(const TChart &AChart, const TChartAxisTransformations &AChain, int32_t ARow,
             bool AOnRow)
        : Chart(AChart), Chain(AChain), Row(ARow), OnRow(AOnRow) {}
    bool Passes(double AY) const override {
      const double g = Chain.AxisToGraph(AY);
      return !std::isnan(g) && (Chart.GraphYToPixel(g) == Row) == OnRow;
    }
    const TChart &Chart;
    const TChartAxisTransformations &Chain;
    const int32_t Row;
    const bool OnRow;
  };
  // The first item of AFrom .. ATo (the last with AFromEnd) on or off pixel row ARow; -1 when
  // none is.
  const auto findRow = [&](int32_t AFrom, int32_t ATo, int32_t ARow, bool AOnRow, bool AFromEnd) {
    int32_t found = -1;
    source.FindYPassing(AFrom, ATo, TRowTest(chart, chainY, ARow, AOnRow), AFromEnd, found);
    return found;
  };
  // The items i .. j of one column, from the summary where it serves. False, with nothing handed
  // on, when one of them is missing.
  const auto walkDense = [&](int32_t i, int32_t j) {
    if (j - i < fewItems) {
      feedRange(i, j);
      return true;
    }
    const TCustomChartSource::TYExtremes column = extremesOf(i, j);
    if (column.HasNaN) return false;
    if (column.MinIndex < 0) {
      feedRange(i, j);
      return true;
    }
    const double lowY = graph(column.MinIndex).Y, highY = graph(column.MaxIndex).Y;
    // All beyond one edge: the clipping drops every segment between them.
    if ((lowY > clip.B.Y && highY > clip.B.Y) || (lowY < clip.A.Y && highY < clip.A.Y)) {
      feed(i);
      feed(j);
      return true;
    }
    if (!inside(graph(column.MinIndex)) || !inside(graph(column.MaxIndex))) {
      feedRange(i, j);
      return true;
    }
    // Every item lies inside the plot. The items next to the ends that leave the end's pixel:
    // the items before the first of them and after the last one repeat an end's pixel and add
    // nothing.
    const int32_t firstY = toPixel(graph(i)).Y, lastY = toPixel(graph(j)).Y;
    const int32_t second = findRow(i + 1, j, firstY, false, false);
    const int32_t beforeLast = findRow(i, j - 1, lastY, false, true);
    if (second < 0) { // all on one pixel
      feed(i);
      feed(j);
      return true;
    }
    if (second > beforeLast) {
      // A run on the first pixel, then one on the last.
      for (const int32_t k : {i, second, j}) feed(k);
      return true;
    }
    // The column's extremes lie between the two, unless one is on an end's pixel.
    const auto betweenEnds = [&](int32_t AIndex) {
      const int32_t y = toPixel(graph(AIndex)).Y;
      return y != firstY && y != lastY;
    };
    const TCustomChartSource::TYExtremes extremes =
        betweenEnds(column.MinIndex) && betweenEnds(column.MaxIndex)
            ? column
            : extremesOf(second, beforeLast);
    // The walk keeps the first item at the lowest and at the highest pixel between the two ends;
    // the summary names the first at the extreme value, which may come later.
    const auto firstAtPixelOf = [&](int32_t AIndex) {
      const int32_t y = toPixel(graph(AIndex)).Y;
      const int32_t found = findRow(second, AIndex, y, true, false);
      return found >= 0 ? found : AIndex;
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
    return true;
  };
  // The last item from AFrom on (up to ATo) for which AFrom .. it answers AHolds, given that
  // AFrom .. AFrom does.
  const auto lastWhere = [&](int32_t AFrom, int32_t ATo, const auto &AHolds) {
    int32_t lo = AFrom, hi = ATo + 1;
    while (hi - lo > 1) {
      const int32_t mid = lo + (hi - lo) / 2;
      (AHolds(extremesOf(AFrom, mid)) ? lo : hi) = mid;
    }
    return lo;
  };
  const auto noneMissing = [](const TCustomChartSource::TYExtremes &AE) { return !AE.HasNaN; };
  const auto allMissing = [](const TCustomChartSource::TYExtremes &AE) { return AE.MinIndex < 0; };
  const int32_t last = LastCachedItem();
  int32_t i = FirstCachedItem();
  int32_t columnItems = 0; // of the last column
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
    // j: the last item of the column, by galloping and then bisection, from where a column as
    // long as the one before would end: with X evenly spaced that is mostly the place.
    int32_t lo = i, hi = last + 1; // lo inside the column; hi outside, or past the end
    if (const int32_t guess = i + columnItems - 1; columnItems > 1 && guess <= last)
      (sameColumn(guess) ? lo : hi) = guess;
    for (int32_t step = 1; lo + step < hi; step *= 2) {
      if (!sameColumn(lo + step)) {
        hi = lo + step;
        break;
      }
      lo += step;
    }
    while (hi - lo > 1) {
      const int32_t mid = lo + (hi - lo) / 2;
      (sameColumn(mid) ? lo : hi) = mid;
    }
    const int32_t j = lo;
    columnItems = j - i + 1;
    if (j - i < fewItems) {
      feedRange(i, j);
      i = j + 1;
      continue;
    }
    if (walkDense(i, j)) {
      i = j + 1;
      continue;
    }
    // The stretches between missing values, each missing run handed on as its first item.
    for (int32_t from = i; from <= j;) {
      if (!extremesOf(from, j).HasNaN) {
        walkDense(from, j);
        break;
      }
      if (std::isnan(source.Item(from).Y)) {
        feed(from);
        from = lastWhere(from, j, allMissing) + 1;
        continue;
      }
      const int32_t to = lastWhere(from, j, noneMissing);
      walkDense(from, to);
      from = to + 1;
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
