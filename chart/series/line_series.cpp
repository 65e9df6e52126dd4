#include "chart/series/line_series.h"

#include <cstdint>
#include <span>

#include "chart/axis/chart_styles.h"
#include "chart/core/chart.h"
#include "chart/data/chart_utils.h"
#include "chart/data/custom_chart_source.h"
#include "chart/draw/drawer.h"
#include "chart/draw/geometry.h"
#include "chart/legend/chart_series_legend.h"
#include "chart/legend/legend_items.h"
#include "platform/brush.h"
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
  if (!IntersectRectInPlace(g, Chart()->PlotExtent())) return;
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
  ADrawer.SetBrushStyleColor(bsClear, ChartColorNone);
  ADrawer.SetPen(FLinePen.get());
  if (Styles() != nullptr) Styles()->Apply(ADrawer, AIndex);
  if (Depth() == 0)
    DrawBatches(ADrawer);
  else
    DrawBatchesWithDepth(ADrawer);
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
