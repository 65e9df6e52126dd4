/*
 * Builds a chart with its own elements (legend, titles, axes, frame, margins), keeps the series
 * list, and works out the range of graph values to show. Setters change an element or field and
 * then report through ElementChanged. The full extent starts empty, is joined with the bounds of
 * the active series and the ranges of the axes, and is then normalised per direction.
 * SetViewExtent and ResetZoom share FViewExtent and FZoomed. AddSeries and DeleteSeries keep the
 * series list and each series' FChart in step. The connector supplies the drawer and the tool set
 * takes the input, and each has a built-in fallback.
 */
#include "chart/core/chart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/basic_chart_toolset.h"
#include "chart/core/gui_connector_canvas.h"
#include "chart/data/chart_utils.h"
#include "chart/data/draw_data.h"
#include "chart/element/chart_extent.h"
#include "chart/element/chart_margins.h"
#include "chart/element/chart_pen.h"
#include "chart/element/chart_range.h"
#include "chart/element/chart_title.h"
#include "chart/legend/chart_legend.h"
#include "chart/transform/axis_transformations.h"
#include "platform/exception.h"
#include "platform/font.h"
#include "platform/scope_guard.h"
#include "platform/special_values.h"
#include "platform/store_and_report.h"
#include "platform/strings.h"

namespace velloran {

namespace {

// Each corner takes the smaller (A) or larger (B) value; a comparison with a NaN lets AOther
// win.
void Join(TDoubleRect &AExtent, const TDoubleRect &AOther) {
  // The test is negated rather than written with >= so that a NaN already held is replaced too.
  // Joining 2..5 with 3..9 gives 2..9.
  if (!(AExtent.A.X < AOther.A.X)) AExtent.A.X = AOther.A.X;
  if (!(AExtent.A.Y < AOther.A.Y)) AExtent.A.Y = AOther.A.Y;
  if (!(AExtent.B.X > AOther.B.X)) AExtent.B.X = AOther.B.X;
  if (!(AExtent.B.Y > AOther.B.Y)) AExtent.B.Y = AOther.B.Y;
}

} // namespace

TChart::TChart(TComponent *AOwner)
    : TCustomChart(AOwner), FConnectorListener(TNotifyHandler(this, &TChart::ConnectorChanged)) {
  // Nothing of the construction is a change anybody has to hear of.
  LockRedraw();
  // The canvas has to be in the record before CreateDrawer receives it.
  FConnectorData.Canvas = Canvas();
  FDefaultConnector = std::make_unique<TChartGUIConnectorCanvas>();
  FDefaultConnector->CreateDrawer(FConnectorData);
  resize(300, 200);
  // The base setter is called directly: the chart's own SetColor would call ElementChanged while
  // the legend, titles and axes do not exist yet.
  TCustomControl::SetColor(clBtnFace);

  FLegend = std::make_unique<TChartLegend>(this);
  FTitle = std::make_unique<TChartTitle>(this);
  FTitle->SetAlignment(taCenter);
  FTitle->Text().Add("Morvane");
  FFoot = std::make_unique<TChartTitle>(this);

  FAxisList = std::make_unique<TChartAxisList>(this);
  // Lets the axis list reach the data sources of the series, which only the chart knows.
  FAxisList->SetOnVisitSources(TChartOnVisitSources(this, &TChart::VisitSources));
  TChartAxis &left = FAxisList->Add();
  left.SetAlignment(calLeft);
  left.Title().LabelFont().SetOrientation(900);
  FAxisList->Add().SetAlignment(calBottom);

  FFrame = std::make_unique<TChartPen>();
  FFrame->SetOnChange(
      TNotifyEvent(static_cast<TCustomChart *>(this), &TCustomChart::ElementChanged));
  FExtent = std::make_unique<TChartExtent>(this);
  FExtentSizeLimit = std::make_unique<TChartExtent>(this);
  FMargins = std::make_unique<TChartMargins>(this);
  FMarginsExternal = std::make_unique<TChartMargins>(this);

  // The factory receives the chart itself, so it runs after the elements exist. A null factory or
  // a null answer leaves FBuiltinToolset empty.
  if (TBuiltinToolsetFactory factory = BuiltinToolsetFactory()) FBuiltinToolset = factory(*this);
  UnlockRedraw();
}

TChart::~TChart() {
  BeginDestroy();
  while (!FSeries.IsEmpty()) {
    // The chart deletes the series still in its list. Each one is unlinked and its FChart cleared
    // before the delete, because a series leaves its chart in its destructor and must find none
    // there. Index 0 is read afresh on each turn as the list shrinks.
    TBasicChartSeries *series = FSeries.Items(0);
    FSeries.Remove(series);
    series->FChart = nullptr;
    delete series;
  }
  // Explicit resets fix the order of destruction, which would otherwise follow the order in which
  // the members are declared.
  FLegend.reset();
  FTitle.reset();
  FFoot.reset();
  FAxisList.reset();
  FFrame.reset();
  FExtent.reset();
  FExtentSizeLimit.reset();
  FMargins.reset();
  FMarginsExternal.reset();
  // An assigned tool set is not owned, so only the notification is withdrawn; the built-in one is
  // owned and destroyed.
  if (FToolset != nullptr) RemoveFreeNotification(FToolset);
  FToolset = nullptr;
  FBuiltinToolset.reset();
  // Detaches the connector without asking another one for a drawer, as SetGUIConnector would.
  SetGUIConnectorField(nullptr);
  // The drawer may come from the default connector, so it goes first.
  FConnectorData.Drawer.reset();
  FDefaultConnector.reset();
  // The draw data lives outside the chart, so what it holds for this chart has to be dropped
  // explicitly.
  DrawData().DeleteByChart(this);
}

// --- Properties ---

template <typename T>
void TChart::StoreAndReport(T &AField, const std::type_identity_t<T> &AValue) {
  // T is deduced from the field alone; type_identity_t keeps AValue out of the deduction, so it
  // converts to the field's type.
  velloran::StoreAndReport(AField, AValue, [this] { ElementChanged(this); });
}

// The element-valued properties: the chart keeps its own object and copies the given one in.
template <typename T> void TChart::AssignAndReport(T &AOwn, const T &AValue) {
  // The own object stays in place, so references handed out earlier remain valid. The report
  // follows even when nothing differs.
  AOwn.Assign(AValue);
  ElementChanged(this);
}

void TChart::SetAllowZoom(bool AValue) { StoreAndReport(FAllowZoom, AValue); }
void TChart::SetAntialiasingMode(TChartAntialiasingMode AValue) {
  StoreAndReport(FAntialiasingMode, AValue);
}
void TChart::SetAutoFocus(bool AValue) { StoreAndReport(FAutoFocus, AValue); }
void TChart::SetDepth(TChartDistance AValue) { StoreAndReport(FDepth, AValue); }
void TChart::SetExpandPercentage(int32_t AValue) { StoreAndReport(FExpandPercentage, AValue); }
void TChart::SetProportional(bool AValue) { StoreAndReport(FProportional, AValue); }
void TChart::SetReticuleMode(TReticuleMode AValue) { StoreAndReport(FReticuleMode, AValue); }

void TChart::SetAxisVisible(bool AValue) {
  FAxisVisible = AValue;
  ElementChanged(this);
}

void TChart::SetBackColor(TColor AValue) {
  FBackColor = AValue;
  ElementChanged(this);
}

void TChart::SetColor(TColor AValue) {
  // The colour is stored in the base class, so there is no field to hand to StoreAndReport and the
  // comparison is made here.
  if (Color() == AValue) return;
  TCustomControl::SetColor(AValue);
  ElementChanged(this);
}

void TChart::SetAxisList(const TChartAxisList &AValue) { AssignAndReport(*FAxisList, AValue); }

TChartAxis *TChart::BottomAxis() const { return AxisOnSide(calBottom); }
// In right-to-left mode this is the axis on the right side.
TChartAxis *TChart::LeftAxis() const { return AxisOnSide(calLeft); }

void TChart::SetBottomAxis(const TChartAxis &AValue) {
  FAxisList->SetAxisOnSide(SideInBiDiMode(calBottom), AValue);
  ElementChanged(this);
}

void TChart::SetLeftAxis(const TChartAxis &AValue) {
  // Mirrors the side just as LeftAxis does, so that reading and writing address the same axis.
  FAxisList->SetAxisOnSide(SideInBiDiMode(calLeft), AValue);
  ElementChanged(this);
}

void TChart::SetExtent(const TChartExtent &AValue) { AssignAndReport(*FExtent, AValue); }

void TChart::SetExtentSizeLimit(const TChartExtent &AValue) {
  AssignAndReport(*FExtentSizeLimit, AValue);
}

void TChart::SetFoot(const TChartTitle &AValue) { AssignAndReport(*FFoot, AValue); }

void TChart::SetFrame(const TChartPen &AValue) { AssignAndReport(*FFrame, AValue); }

void TChart::SetLegend(const TChartLegend &AValue) { AssignAndReport(*FLegend, AValue); }

void TChart::SetMargins(const TChartMargins &AValue) { AssignAndReport(*FMargins, AValue); }

void TChart::SetMarginsExternal(const TChartMargins &AValue) {
  AssignAndReport(*FMarginsExternal, AValue);
}

void TChart::SetTitle(const TChartTitle &AValue) { AssignAndReport(*FTitle, AValue); }

// Swaps the link only: the old connector loses its free notification and subscription before the
// new one gets both. The drawer and the report are left to SetGUIConnector, which lets the
// destructor use this too.
void TChart::SetGUIConnectorField(TChartGUIConnector *AValue) {
  if (FGUIConnector != nullptr) RemoveFreeNotification(FGUIConnector);
  if (FConnectorListener.IsSubscribed())
    FConnectorListener.Broadcaster()->Unsubscribe(&FConnectorListener);
  FGUIConnector = AValue;
  if (AValue == nullptr) return;
  FreeNotification(AValue);
  AValue->Broadcaster()->Subscribe(&FConnectorListener);
}

void TChart::SetGUIConnector(TChartGUIConnector *AValue) {
  if (FGUIConnector == AValue) return;
  SetGUIConnectorField(AValue);
  // With a null AValue the default connector makes the new drawer, so the old connector's drawer
  // is not kept in use.
  EffectiveConnector().CreateDrawer(FConnectorData);
  ElementChanged(this);
}

TChartGUIConnector &TChart::EffectiveConnector() const {
  return FGUIConnector != nullptr ? *FGUIConnector : *FDefaultConnector;
}

void TChart::SetToolset(TBasicChartToolset *AValue) {
  if (FToolset == AValue) return;
  if (FToolset != nullptr) RemoveFreeNotification(FToolset);
  FToolset = AValue;
  // The tool set belongs to someone else; the notification lets Notification clear the pointer
  // when it is destroyed.
  if (AValue != nullptr) FreeNotification(AValue);
  ElementChanged(this);
}

TBasicChartToolset *TChart::EffectiveToolset() const {
  return FToolset != nullptr ? FToolset : FBuiltinToolset.get();
}

void TChart::SetBiDiMode(TBiDiMode AValue) {
  if (BiDiMode() == AValue) return;
  // The updates below take no argument, so the new mode has to be stored before they run.
  TCustomControl::SetBiDiMode(AValue);
  FAxisList->UpdateBiDiMode();
  FLegend->UpdateBidiMode();
  FTitle->UpdateBidiMode();
  FFoot->UpdateBidiMode();
  for (TBasicChartSeries *series : FSeries) series->UpdateBiDiMode();
  ElementChanged(this);
}

void TChart::SetOnAfterDraw(const TChartDrawEvent &AValue) { StoreAndReport(FOnAfterDraw, AValue); }
void TChart::SetOnBeforeDrawBackground(const TChartBeforeDrawEvent &AValue) {
  StoreAndReport(FOnBeforeDrawBackground, AValue);
}
void TChart::SetOnAfterDrawBackground(const TChartAfterDrawEvent &AValue) {
  StoreAndReport(FOnAfterDrawBackground, AValue);
}
void TChart::SetOnBeforeDrawBackWall(const TChartBeforeDrawEvent &AValue) {
  StoreAndReport(FOnBeforeDrawBackWall, AValue);
}
void TChart::SetOnAfterDrawBackWall(const TChartAfterDrawEvent &AValue) {
  StoreAndReport(FOnAfterDrawBackWall, AValue);
}
void TChart::SetOnDrawLegend(const TChartDrawLegendEvent &AValue) {
  StoreAndReport(FOnDrawLegend, AValue);
}
void TChart::SetOnDrawReticule(const TDrawReticuleEvent &AValue) {
  StoreAndReport(FOnDrawReticule, AValue);
}
void TChart::SetOnAfterPaint(const TChartEvent &AValue) { StoreAndReport(FOnAfterPaint, AValue); }
void TChart::SetOnExtentChanged(const TChartEvent &AValue) {
  StoreAndReport(FOnExtentChanged, AValue);
}
void TChart::SetOnExtentChanging(const TChartEvent &AValue) {
  StoreAndReport(FOnExtentChanging, AValue);
}

void TChart::Notification(TComponent *AComponent, TOperation AOperation) {
  TCustomChart::Notification(AComponent, AOperation);
  if (AOperation != opRemove) return;
  if (AComponent == FToolset) FToolset = nullptr;
  if (AComponent == FGUIConnector) {
    // Its broadcaster is gone already, and with it our subscription.
    FGUIConnector = nullptr;
    // The drawer came from the connector that is going, so the default one supplies a replacement
    // before the change is reported. A chart being destroyed needs neither.
    if (!Destroying()) {
      FDefaultConnector->CreateDrawer(FConnectorData);
      ElementChanged(this);
    }
  }
}

// --- Extents ---

TDoubleRect TChart::ComputeFullExtent() {
  FExtent->ValidateBounds();
  // The chains convert the axis ranges further down, so the range each one keeps is cleared before
  // anything is measured.
  for (TChartAxis *axis : *FAxisList)
    if (axis->Transformations() != nullptr) axis->Transformations()->ResetRange();
  TDoubleRect result = EmptyExtent;
  JoinSeriesBounds(result);
  JoinAxisRanges(result);
  const TChartExtent &e = *FExtent;
  Normalize(result.A.X, result.B.X, e.UseXMin(), e.XMin(), e.UseXMax(), e.XMax());
  Normalize(result.A.Y, result.B.Y, e.UseYMin(), e.YMin(), e.UseYMax(), e.YMax());
  return result;
}

void TChart::JoinSeriesBounds(TDoubleRect &AExtent) {
  for (TBasicChartSeries *series : FSeries) {
    if (!series->Active()) continue;
    TDoubleRect bounds = EmptyExtent;
    // A series whose GraphBounds fails is made inactive, so the next pass skips it instead of
    // failing on it again.
    UndoOnFailure([&] { series->GraphBounds(bounds); }, [&] { series->SetActive(false); });
    Join(AExtent, bounds);
  }
}

void TChart::JoinAxisRanges(TDoubleRect &AExtent) const {
  for (const TChartAxis *axis : *FAxisList) {
    TDoubleRect bounds = EmptyExtent;
    const bool vertical = IsVerticalAlignment(axis->GetAlignment());
    const TChartRange &range = axis->Range();
    const TChartAxisTransformations &chain = axis->EffectiveChain();
    // Range limits are axis values and are converted to graph values first. A side not in use
    // stays empty and does not affect the join. Since the result is joined, a range can widen the
    // extent but not cut it: a minimum of 2 leaves data starting at 0 visible.
    if (range.UseMin()) (vertical ? bounds.A.Y : bounds.A.X) = chain.AxisToGraph(range.Min());
    if (range.UseMax()) (vertical ? bounds.B.Y : bounds.B.X) = chain.AxisToGraph(range.Max());
    Join(AExtent, bounds);
  }
}

void TChart::Normalize(double &AMin, double &AMax, bool AUseMin, double AMinValue, bool AUseMax,
                       double AMaxValue) const {
  // Fixed limits replace the joined ones before the cases below, so they are swapped and expanded
  // like data: 0 and 10 with an expansion of 10 percent become -1..11.
  if (AUseMin) AMin = AMinValue;
  if (AUseMax) AMax = AMaxValue;
  const bool minInfinite = std::isinf(AMin);
  const bool maxInfinite = std::isinf(AMax);
  // An infinite side is one that nothing has set. With neither side known the result is -1..1, a
  // minimum of 5 alone gives 5..7, and a single value 4 gives 3..5. Only two different finite
  // values reach the swap and the percentage.
  if (minInfinite && maxInfinite) {
    AMin = -1;
    AMax = 1;
  } else if (minInfinite) {
    AMin = AMax - 2;
  } else if (maxInfinite) {
    AMax = AMin + 2;
  } else if (AMin == AMax) {
    AMin -= 1;
    AMax += 1;
  } else {
    if (AMin > AMax) std::swap(AMin, AMax);
    Expand(AMin, AMax);
  }
  // Repeated after the cases because their widening can vanish by rounding: 1e17 + 1 is still 1e17
  // as a double.
  if (AMin == AMax) WidenAroundHugeValue(AMin, AMax);
}

void TChart::Expand(double &AMin, double &AMax) const {
  // For 0..10 and 5 percent, d is 10 and p is 0.05, which gives -0.5..10.5.
  const double d = AMax - AMin;
  const double p = FExpandPercentage * 0.01;
  const double min = AMin - d * p;
  const double max = AMax + d * p;
  // The difference itself can overflow: for -1e308..1e308 it is infinite although both ends are
  // finite. AMin and AMax are written only once both results are known, as each depends on the old
  // pair.
  if (std::isfinite(d) && std::isfinite(min) && std::isfinite(max)) {
    AMin = min;
    AMax = max;
    return;
  }
  // Beyond the largest double: the same steps in long double, brought back to the doubles.
  const long double extended =
      (static_cast<long double>(AMax) - AMin) * (FExpandPercentage * 0.01L);
  AMin = ToFiniteDouble(AMin - extended);
  AMax = ToFiniteDouble(AMax + extended);
}

// Beyond 2^53 the widening by 1 or 2 is lost in the value: a millionth of it is not, and gives
// the axis room for marks.
void TChart::WidenAroundHugeValue(double &AMin, double &AMax) {
  // A value of 1e17 gets 1e11 on either side.
  const double half = std::abs(AMin) * 1e-6;
  const double min = AMin - half;
  const double max = AMax + half;
  if (std::isfinite(min) && std::isfinite(max)) {
    AMin = min;
    AMax = max;
    return;
  }
  const long double extendedHalf = std::abs(static_cast<long double>(AMin)) * 1e-6L;
  AMin = ToFiniteDouble(AMin - extendedHalf);
  AMax = ToFiniteDouble(AMax + extendedHalf);
}

bool TChart::FitsSizeLimit(const TDoubleRect &AValue) const {
  const TChartExtent &limit = *FExtentSizeLimit;
  // XMin and XMax of the limit are the smallest and largest width allowed, not positions; the Y
  // pair does the same for the height. An XMin of 2 refuses 0..1.5 and accepts exactly 2. The
  // absolute value makes the order of the corners irrelevant.
  const double w = std::abs(AValue.A.X - AValue.B.X);
  if (limit.UseXMin() && w < limit.XMin()) return false;
  if (limit.UseXMax() && w > limit.XMax()) return false;
  const double h = std::abs(AValue.A.Y - AValue.B.Y);
  if (limit.UseYMin() && h < limit.YMin()) return false;
  if (limit.UseYMax() && h > limit.YMax()) return false;
  return true;
}

void TChart::SetViewExtent(const TDoubleRect &AValue) {
  if (AValue == FViewExtent) return;
  // A refused extent is dropped silently, and both FViewExtent and FZoomed stay as they were.
  if (!FitsSizeLimit(AValue)) return;
  HideReticule();
  FViewExtent = AValue;
  FZoomed = true;
  ElementChanged(this);
}

void TChart::ResetZoom(bool AImmediate) {
  // With AImmediate the full extent is in place on return, even if the chart was not zoomed.
  // Without it FViewExtent keeps its old value here, and only the flag is cleared and a repaint
  // requested.
  if (AImmediate) FViewExtent = ComputeFullExtent();
  if (!FZoomed) return;
  HideReticule();
  FZoomed = false;
  Invalidate();
}

// --- Series and axes ---

void TChart::AddSeries(TBasicChartSeries *ASeries) {
  if (ASeries->FChart == this) return;
  // A series is in one chart's list at a time, so it leaves the old chart, which reports the loss,
  // before it joins here.
  if (ASeries->FChart != nullptr) ASeries->FChart->DeleteSeries(ASeries);
  HideReticule();
  FSeries.Add(ASeries);
  // Set before AddedToChart, where the series attaches its elements to this chart's change
  // reporting.
  ASeries->FChart = this;
  ASeries->AddedToChart();
  ElementChanged(ASeries);
}

void TChart::DeleteSeries(TBasicChartSeries *ASeries) {
  // A negative result means the series is not in this chart, and nothing happens. A removed series
  // is not destroyed, and the chart's destructor no longer deletes it.
  if (FSeries.Remove(ASeries) < 0) return;
  ASeries->FChart = nullptr;
  ElementChanged(this);
}

TChartAxisAlignment TChart::SideInBiDiMode(TChartAxisAlignment AAlign) const {
  // Only left and right trade places in right-to-left mode; other sides are returned unchanged.
  if (!IsRightToLeft()) return AAlign;
  if (AAlign == calLeft) return calRight;
  if (AAlign == calRight) return calLeft;
  return AAlign;
}

TChartAxis *TChart::AxisOnSide(TChartAxisAlignment AAlign) const {
  return FAxisList->AxisOnSide(SideInBiDiMode(AAlign));
}

std::optional<TDoubleInterval> TChart::QueryChartData(int32_t AKind, TChartAxis *AAxis) {
  if (AKind != cdqAxisDataBounds || AAxis == nullptr) return std::nullopt;
  // Starts inverted so that the first bounds replace both ends. If no active series is bound to
  // AAxis, the caller gets this infinite interval, not nullopt, which stands for an unknown kind
  // or a null axis.
  TDoubleInterval result{kInfinity, -kInfinity};
  for (const TBasicChartSeries *series : FSeries) {
    double lo, hi;
    // lo and hi are uninitialised and may be read only after AxisValueBounds has returned true.
    if (!series->Active() || !series->AxisValueBounds(*AAxis, lo, hi)) continue;
    if (!(result.FStart < lo)) result.FStart = lo;
    if (!(result.FEnd > hi)) result.FEnd = hi;
  }
  return result;
}

void TChart::VisitSources(TChartOnSourceVisitor AVisitor, TChartAxis *AAxis, void *AData) {
  // Inactive series offer nothing, so an axis takes no marks from them. AData is handed through
  // untouched.
  for (TBasicChartSeries *series : FSeries)
    if (series->Active()) series->OfferSource(AVisitor, AAxis, AData);
}

} // namespace velloran
