/*
 * Binds a series to the axes of its chart, maps values between axis and graph coordinates, and
 * supplies bounds and legend entries. The two axis indices drive the mapping: they select the
 * transformation chains, the ranges that limit the bounds, and whether X and Y trade places.
 * Derived classes deliver raw extents through DataBounds and their entries through
 * AddOwnLegendItems; the code here limits, maps and finishes them. Chart and axes are looked up on
 * each call, so a series outside a chart still works, with identity chains and unlimited bounds.
 */
#include "chart/series/custom_chart_series.h"

#include <utility>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/chart.h"
#include "chart/element/chart_shadow.h"
#include "chart/legend/chart_legend.h"
#include "chart/legend/chart_series_legend.h"
#include "chart/legend/legend_items.h"
#include "chart/transform/axis_transformations.h"
#include "platform/format.h"

namespace velloran {

TCustomChartSeries::TCustomChartSeries(TComponent *AOwner)
    : TBasicChartSeries(AOwner), FShadow(std::make_unique<TChartShadow>(this)),
      FLegend(std::make_unique<TChartSeriesLegend>(this)) {}

// Defaulted here because the header only forward-declares the legend and shadow types, and
// unique_ptr needs them complete to delete them.
TCustomChartSeries::~TCustomChartSeries() = default;

void TCustomChartSeries::SetActive(bool AValue) { StoreAndReport(FActive, AValue); }
void TCustomChartSeries::SetAxisIndexX(TChartAxisIndex AValue) {
  StoreAndReport(FAxisIndexX, AValue);
}
void TCustomChartSeries::SetAxisIndexY(TChartAxisIndex AValue) {
  StoreAndReport(FAxisIndexY, AValue);
}
void TCustomChartSeries::SetDepth(TChartDistance AValue) { StoreAndReport(FDepth, AValue); }
void TCustomChartSeries::SetZPosition(TChartDistance AValue) { StoreAndReport(FZPosition, AValue); }
void TCustomChartSeries::SetTransparency(TChartTransparency AValue) {
  StoreAndReport(FTransparency, AValue);
}
void TCustomChartSeries::SetTitle(const std::string &AValue) { StoreAndReport(FTitle, AValue); }

void TCustomChartSeries::SetShadow(const TChartShadow &AValue) {
  // Unlike the scalar setters, this compares nothing: the chart is notified even when the settings
  // were already equal.
  FShadow->Assign(AValue);
  NotifyChart();
}

void TCustomChartSeries::SetLegend(const TChartSeriesLegend &AValue) {
  FLegend->Assign(AValue);
  NotifyChart();
}

bool TCustomChartSeries::GetShowInLegend() const { return FLegend->Visible(); }
void TCustomChartSeries::SetShowInLegend(bool AValue) { FLegend->SetVisible(AValue); }

// Goes through the setters, so overrides of the virtual ones take part and each changed value
// reports to the chart on its own.
void TCustomChartSeries::Assign(const TCustomChartSeries &ASource) {
  SetAxisIndexX(ASource.FAxisIndexX);
  SetAxisIndexY(ASource.FAxisIndexY);
  SetLegend(*ASource.FLegend);
  SetTitle(ASource.FTitle);
  SetActive(ASource.FActive);
  SetDepth(ASource.FDepth);
  SetZPosition(ASource.FZPosition);
}

std::string TCustomChartSeries::LegendTitle() const {
  if (FLegend->Format().empty()) return FTitle;
  return Format(FLegend->Format(), {FTitle, int64_t{GetIndex()}});
}

void TCustomChartSeries::AddLegendItems(TChartLegendItems &AItems) {
  // The list may already hold entries of other series. With 3 present and 2 added here, only items
  // 3 and 4 get this owner, and they are set up as entries 0 and 1.
  const int32_t first = AItems.Count();
  if (FLegend->OnDraw()) {
    const std::string title = LegendTitle();
    for (int32_t i = 0; i < FLegend->UserItemsCount(); ++i)
      AItems.Add<TLegendItemUserDrawn>(i, FLegend->OnDraw(), title);
  } else {
    AddOwnLegendItems(AItems);
  }
  for (int32_t i = first; i < AItems.Count(); ++i) {
    TLegendItem &item = AItems[i];
    item.SetOwner(this);
    if (Chart() != nullptr) SetUpEntry(*FLegend, item, i - first, Chart()->Legend());
  }
}

// --- Axis binding and mapping ---

TChartAxisTransformations &TCustomChartSeries::ChainForIndex(TChartAxisIndex AIndex) const {
  if (Chart() == nullptr) return IdentityTransformations();
  return Chart()->AxisList().ChainForIndex(AIndex);
}

TChartAxisTransformations &TCustomChartSeries::ChainX() const { return ChainForIndex(FAxisIndexX); }
TChartAxisTransformations &TCustomChartSeries::ChainY() const { return ChainForIndex(FAxisIndexY); }

double TCustomChartSeries::AxisToGraphX(double AX) const { return ChainX().AxisToGraph(AX); }
double TCustomChartSeries::AxisToGraphY(double AY) const { return ChainY().AxisToGraph(AY); }
double TCustomChartSeries::GraphToAxisX(double AX) const { return ChainX().GraphToAxis(AX); }
double TCustomChartSeries::GraphToAxisY(double AY) const { return ChainY().GraphToAxis(AY); }

TChartAxis *TCustomChartSeries::AxisAt(TChartAxisIndex AIndex) const {
  if (Chart() == nullptr) return nullptr;
  const TChartAxisList &axes = Chart()->AxisList();
  // With two axes, indices 0 and 1 pass; -1 and 2 give null.
  return 0 <= AIndex && AIndex < axes.Count() ? axes[AIndex] : nullptr;
}

TChartAxis *TCustomChartSeries::GetAxisX() const {
  if (TChartAxis *axis = AxisAt(FAxisIndexX)) return axis;
  return Chart() == nullptr ? nullptr : Chart()->BottomAxis();
}

TChartAxis *TCustomChartSeries::GetAxisY() const {
  if (TChartAxis *axis = AxisAt(FAxisIndexY)) return axis;
  return Chart() == nullptr ? nullptr : Chart()->LeftAxis();
}

// Asks AxisAt rather than GetAxisX and GetAxisY, so the default axes don't count: a series with an
// unbound index is never exchanged.
bool TCustomChartSeries::AxesExchanged() const {
  const TChartAxis *x = AxisAt(FAxisIndexX);
  const TChartAxis *y = AxisAt(FAxisIndexY);
  return x != nullptr && x->IsVertical() && y != nullptr && !y->IsVertical();
}

// --- Bounds ---

void TCustomChartSeries::ClampToAxisRanges(TDoubleRect &ABounds) const {
  if (Chart() == nullptr) return;
  const TChartAxisList &axes = Chart()->AxisList();
  axes.ClampToAxisRange(FAxisIndexX, ABounds.A.X, ABounds.B.X);
  axes.ClampToAxisRange(FAxisIndexY, ABounds.A.Y, ABounds.B.Y);
}

namespace {
void ExchangeCoordinates(TDoubleRect &ABounds) {
  std::swap(ABounds.A.X, ABounds.A.Y);
  std::swap(ABounds.B.X, ABounds.B.Y);
}
} // namespace

void TCustomChartSeries::GraphBounds(TDoubleRect &ABounds) {
  // DataBounds replaces only the coordinates the data define, so the rectangle must start out
  // empty; the caller's previous contents are discarded.
  ABounds = EmptyExtent;
  DataBounds(ABounds);
  // Limits are in axis values and the chains belong to data X and Y, so clamping precedes mapping
  // and the exchange comes last.
  ClampToAxisRanges(ABounds);
  ChainX().MapRange(ABounds.A.X, ABounds.B.X);
  ChainY().MapRange(ABounds.A.Y, ABounds.B.Y);
  if (AxesExchanged()) ExchangeCoordinates(ABounds);
}

bool TCustomChartSeries::AxisValueBounds(const TChartAxis &AAxis, double &AMin,
                                         double &AMax) const {
  const int32_t index = AAxis.Index();
  if (index != FAxisIndexX && index != FAxisIndexY) return false;
  TDoubleRect bounds = EmptyExtent;
  DataBounds(bounds);
  ClampToAxisRanges(bounds);
  // No chain is applied, as the result is in axis values. For data X 1..2 and Y 10..20 on
  // exchanged axes, the swap puts 1..2 in Y, which is what the vertical axis named by the X index
  // then reads.
  if (AxesExchanged()) ExchangeCoordinates(bounds);
  if (AAxis.IsVertical()) {
    AMin = bounds.A.Y;
    AMax = bounds.B.Y;
  } else {
    AMin = bounds.A.X;
    AMax = bounds.B.X;
  }
  return true;
}

} // namespace velloran
