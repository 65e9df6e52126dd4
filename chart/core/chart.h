// chart/core/chart.h
#pragma once

#include <cmath>
#include <cstdint>
#include <emmintrin.h>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "chart/axis/axis_alignment.h"
#include "chart/axis/coord_transformer.h"
#include "chart/core/basic_chart_series.h"
#include "chart/core/basic_chart_toolset.h"
#include "chart/core/chart_series_list.h"
#include "chart/core/gui_connector.h"
#include "chart/data/chart_types.h"
#include "chart/data/listener.h"
#include "chart/draw/drawer.h"
#include "chart/element/chart_extent.h"
#include "chart/element/custom_chart.h"
#include "chart/legend/legend_layout.h"
#include "platform/delegate.h"

namespace velloran {

class TCanvas;
class TChart;
class TChartAxis;
class TChartAxisList;
class TChartGUIConnectorCanvas;
class TChartLegend;
class TChartLegendItems;
class TChartMargins;
class TChartPen;
class TChartTitle;

enum TReticuleMode { rmNone, rmVertical, rmHorizontal, rmCross };

using TChartEvent = TDelegate<void(TChart *ASender)>;
using TChartDrawEvent = TDelegate<void(TChart *ASender, IChartDrawer &ADrawer)>;
// Canvas hooks: called only while the chart draws through a drawer with canvas access.
using TChartBeforeDrawEvent =
    TDelegate<void(TChart *ASender, TCanvas &ACanvas, const TRect &ARect, bool &ADoDefaultDrawing)>;
using TChartAfterDrawEvent = TDelegate<void(TChart *ASender, TCanvas &ACanvas, const TRect &ARect)>;
using TChartDrawLegendEvent = TDelegate<void(
    TChart *ASender, IChartDrawer &ADrawer, TChartLegendItems &ALegendItems, TPoint ALegendItemSize,
    const TRect &ALegendRect, int32_t AColCount, int32_t ARowCount)>;
using TDrawReticuleEvent = TDelegate<void(TChart *ASender, int32_t ASeriesIndex, int32_t AIndex,
                                          const TDoublePoint &AData)>;
// At the start of every paint, with the bounds to paint; clearing ADoDraw skips the drawing.
using TChartPaintEvent = TDelegate<void(TChart *ASender, const TRect &ABounds, bool &ADoDraw)>;

// The chart control. It owns its axes, its series, its elements and one drawer, and turns them
// into a picture in Paint.
//
// Three coordinate spaces meet here: axis values (the data), graph values (axis values after an
// axis's chain; the extents are graph values) and image pixels. The mapping from graph values
// to pixels is linear per direction and is fixed by the layout of each drawing pass; it stays
// valid between passes for the mouse tools.
//
// Every setter that changes something calls ElementChanged, which only invalidates the control
// and broadcasts: the picture is redrawn when the platform delivers the paint.
class TChart : public TCustomChart, public ICoordTransformer {
public:
  explicit TChart(TComponent *AOwner = nullptr);
  ~TChart() override;

  // --- Published properties ---

  bool AllowZoom() const { return FAllowZoom; }
  void SetAllowZoom(bool AValue);
  TChartAntialiasingMode AntialiasingMode() const { return FAntialiasingMode; }
  void SetAntialiasingMode(TChartAntialiasingMode AValue);
  // Take the keyboard focus when the mouse moves over the chart.
  bool AutoFocus() const { return FAutoFocus; }
  void SetAutoFocus(bool AValue);
  TChartAxisList &AxisList() const { return *FAxisList; }
  void SetAxisList(const TChartAxisList &AValue);
  // Measure and draw the axes. The setter reports a change even when the value is the same.
  bool AxisVisible() const { return FAxisVisible; }
  void SetAxisVisible(bool AValue);
  // The fill of the plot area. The setter reports a change even when the value is the same.
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor AValue);
  // AxisOnSide(calBottom), resp. AxisOnSide(calLeft); writing assigns to that axis, adding one
  // on that side when there is none.
  TChartAxis *BottomAxis() const;
  void SetBottomAxis(const TChartAxis &AValue);
  TChartAxis *LeftAxis() const;
  void SetLeftAxis(const TChartAxis &AValue);
  // Pseudo-3-D depth in pixels before scaling.
  TChartDistance Depth() const { return FDepth; }
  void SetDepth(TChartDistance AValue);
  // Room around the data on each side, in percent of the data range.
  int32_t ExpandPercentage() const { return FExpandPercentage; }
  void SetExpandPercentage(int32_t AValue);
  // Fixed bounds of the full extent.
  TChartExtent &Extent() const { return *FExtent; }
  void SetExtent(const TChartExtent &AValue);
  // Smallest and largest width and height of a zoomed view.
  TChartExtent &ExtentSizeLimit() const { return *FExtentSizeLimit; }
  void SetExtentSizeLimit(const TChartExtent &AValue);
  TChartTitle &Foot() const { return *FFoot; }
  void SetFoot(const TChartTitle &AValue);
  // The outline of the plot area.
  TChartPen &Frame() const { return *FFrame; }
  void SetFrame(const TChartPen &AValue);
  // Replaces the built-in canvas connector; nullptr goes back to it. The chart listens to the
  // connector and forgets it when it is destroyed.
  TChartGUIConnector *GUIConnector() const { return FGUIConnector; }
  void SetGUIConnector(TChartGUIConnector *AValue);
  TChartLegend &Legend() const { return *FLegend; }
  void SetLegend(const TChartLegend &AValue);
  // Room between the axes and the data, in pixels before scaling.
  TChartMargins &Margins() const { return *FMargins; }
  void SetMargins(const TChartMargins &AValue);
  // Room between the control's edge and everything else, in pixels.
  TChartMargins &MarginsExternal() const { return *FMarginsExternal; }
  void SetMarginsExternal(const TChartMargins &AValue);
  // The same number of pixels per graph unit in both directions.
  bool Proportional() const { return FProportional; }
  void SetProportional(bool AValue);
  TReticuleMode ReticuleMode() const { return FReticuleMode; }
  void SetReticuleMode(TReticuleMode AValue);
  const TChartSeriesList &Series() const { return FSeries; }
  TChartTitle &Title() const { return *FTitle; }
  void SetTitle(const TChartTitle &AValue);
  // The mouse and key tools; nullptr means the built-in tool set. Not owned; forgotten when it
  // is destroyed.
  TBasicChartToolset *Toolset() const { return FToolset; }
  void SetToolset(TBasicChartToolset *AValue);
  // The tool set events go to: Toolset, or the built-in one (which may be none).
  TBasicChartToolset *EffectiveToolset() const;
  // The fill of the whole control.
  void SetColor(TColor AValue) override;
  void SetBiDiMode(TBiDiMode AValue) override;

  const TChartDrawEvent &OnAfterDraw() const { return FOnAfterDraw; }
  void SetOnAfterDraw(const TChartDrawEvent &AValue);
  const TChartBeforeDrawEvent &OnBeforeDrawBackground() const { return FOnBeforeDrawBackground; }
  void SetOnBeforeDrawBackground(const TChartBeforeDrawEvent &AValue);
  const TChartAfterDrawEvent &OnAfterDrawBackground() const { return FOnAfterDrawBackground; }
  void SetOnAfterDrawBackground(const TChartAfterDrawEvent &AValue);
  const TChartBeforeDrawEvent &OnBeforeDrawBackWall() const { return FOnBeforeDrawBackWall; }
  void SetOnBeforeDrawBackWall(const TChartBeforeDrawEvent &AValue);
  const TChartAfterDrawEvent &OnAfterDrawBackWall() const { return FOnAfterDrawBackWall; }
  void SetOnAfterDrawBackWall(const TChartAfterDrawEvent &AValue);
  const TChartDrawLegendEvent &OnDrawLegend() const { return FOnDrawLegend; }
  void SetOnDrawLegend(const TChartDrawLegendEvent &AValue);
  // Kept for the reticule tool, which calls it.
  const TDrawReticuleEvent &OnDrawReticule() const { return FOnDrawReticule; }
  void SetOnDrawReticule(const TDrawReticuleEvent &AValue);
  const TChartEvent &OnAfterPaint() const { return FOnAfterPaint; }
  void SetOnAfterPaint(const TChartEvent &AValue);
  // After a paint whose view differs from the previous paint's.
  const TChartEvent &OnExtentChanged() const { return FOnExtentChanged; }
  void SetOnExtentChanged(const TChartEvent &AValue);
  // During a paint whose view differs from the previous paint's, before anything is drawn.
  const TChartEvent &OnExtentChanging() const { return FOnExtentChanging; }
  void SetOnExtentChanging(const TChartEvent &AValue);
  // Not published.
  const TChartPaintEvent &OnPaintRequest() const { return FOnPaintRequest; }
  void SetOnPaintRequest(const TChartPaintEvent &AValue) { FOnPaintRequest = AValue; }

  // --- Mapping (valid after a layout) ---

  // Graph value to pixel: clamped to +-2147483647 (so infinities land far outside the plot),
  // then rounded to the nearest integer, ties to even. NaN raises ERangeError.
  int32_t GraphXToPixel(double AX) const final { return ToPixel(AX * FScale.X + FOffset.X); }
  int32_t GraphYToPixel(double AY) const final { return ToPixel(AY * FScale.Y + FOffset.Y); }
  TPoint GraphToPixel(TDoublePoint AP) const { return {GraphXToPixel(AP.X), GraphYToPixel(AP.Y)}; }
  // No clamping: a zero scale gives an infinite or NaN result.
  double PixelXToGraph(int32_t AX) const { return (AX - FOffset.X) / FScale.X; }
  double PixelYToGraph(int32_t AY) const { return (AY - FOffset.Y) / FScale.Y; }
  TDoublePoint PixelToGraph(TPoint AP) const { return {PixelXToGraph(AP.X), PixelYToGraph(AP.Y)}; }
  // Inside PlotExtent, edges included; false for a NaN coordinate.
  bool IsGraphPointVisible(TDoublePoint AP) const {
    return FPlotExtent.A.X <= AP.X && AP.X <= FPlotExtent.B.X && FPlotExtent.A.Y <= AP.Y &&
           AP.Y <= FPlotExtent.B.Y;
  }
  // image = graph * Scale + Offset, per direction.
  TDoublePoint MappingScale() const { return FScale; }
  TDoublePoint MappingOffset() const { return FOffset; }

  // --- Legend ---

  // A new list of the legend entries of the series, in list order; the caller owns it. Unless
  // AIncludeHidden, inactive series and those not shown in the legend add none.
  std::unique_ptr<TChartLegendItems> CollectLegendEntries(bool AIncludeHidden);

  // --- Extents ---

  // The union of the active series' graph bounds and the axes' fixed ranges, normalised by
  // Extent and ExpandPercentage. Raises EExtentError for crossed Extent bounds (after clearing
  // them), and passes on a series' failure after making that series inactive.
  TDoubleRect ComputeFullExtent();
  // The rectangle the user looks at: the full extent, or the zoomed one while Zoomed.
  const TDoubleRect &ViewExtent() const { return FViewExtent; }
  // Zooms to AValue; refused silently when its size lies outside ExtentSizeLimit.
  void SetViewExtent(const TDoubleRect &AValue);
  const TDoubleRect &PrevViewExtent() const { return FPrevViewExtent; }
  bool Zoomed() const { return FZoomed; }
  void ResetZoom(bool AImmediate) override;
  // The graph rectangle that maps onto the whole plot rectangle: the view widened by the
  // margins (and by the proportional mode).
  const TDoubleRect &PlotExtent() const { return FPlotExtent; }
  // The plot area in pixels, inside the axes. A reference, so that axis draw helpers see the
  // changes of a pass.
  const TRect &PlotRect() const { return FPlotRect; }

  // --- Series and axes ---

  // Takes ASeries out of another chart first; the chart owns the series in its list.
  void AddSeries(TBasicChartSeries *ASeries);
  // Gives ASeries up (it is not destroyed).
  void DeleteSeries(TBasicChartSeries *ASeries);
  // The axis list's lookup, with left and right exchanged in right-to-left mode (where the
  // axes have moved sides), as LeftAxis and BottomAxis read and write.
  TChartAxis *AxisOnSide(TChartAxisAlignment AAlign) const;
  // AAlign with left and right exchanged in right-to-left mode.
  TChartAxisAlignment SideInBiDiMode(TChartAxisAlignment AAlign) const;
  std::optional<TDoubleInterval> QueryChartData(int32_t AKind, TChartAxis *AAxis) override;

  // --- Change reporting ---

  // Nothing while redrawing is locked. A change of Extent or ExtentSizeLimit leaves the zoom.
  // Otherwise invalidates and broadcasts ASender; it never allocates. Final and inline: a series
  // passes on every point a loader adds, and its call goes straight into this.
  void ElementChanged(TObject *ASender) final {
    if (FRedrawLock > 0 || Destroying()) return;
    if (ASender == FExtent.get() || ASender == FExtentSizeLimit.get()) ResetZoom(false);
    Invalidate();
    FBroadcaster.Broadcast(ASender);
  }
  // While locked, changes are neither shown nor broadcast, nor remembered for later.
  void LockRedraw() { ++FRedrawLock; }
  void UnlockRedraw() { --FRedrawLock; }
  int32_t RedrawLock() const { return FRedrawLock; }
  // Every style change.
  TBroadcaster *Broadcaster() { return &FBroadcaster; }
  // The view moved, told at the end of the paint that shows it.
  TBroadcaster *ViewBroadcaster() { return &FViewBroadcaster; }

  // --- Drawing ---

  // The whole drawing pass onto ADrawer within ARect.
  void Draw(IChartDrawer &ADrawer, const TRect &ARect);
  // Draws the full extent onto another canvas; the control's own state is left as it was.
  void DrawToCanvas(TCanvas &ACanvas, const TRect &ARect);
  // The drawer of the effective connector, used by every paint (and by tools outside one).
  const std::shared_ptr<IChartDrawer> &Drawer() const { return FConnectorData.Drawer; }
  // (-1, -1): hidden.
  TPoint ReticulePos() const { return FReticulePos; }
  // Moves the reticule lines. The control's canvas takes drawing only inside a paint, so the
  // lines move with the next paint, which this asks for.
  void SetReticulePos(TPoint AValue);

  // --- Tools ---

  // The tool that has the mouse; -1 = none.
  int32_t CapturingToolIndex() const { return FCapturingToolIndex; }
  void SetCapturingToolIndex(int32_t AValue) { FCapturingToolIndex = AValue; }
  // A tool that ended a drag suppresses the context menu it would otherwise open.
  void DisablePopupMenu() { FDisablePopupMenu = true; }
  void EnablePopupMenu() { FDisablePopupMenu = false; }

protected:
  void Notification(TComponent *AComponent, TOperation AOperation) override;
  void Paint() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
  void MouseMove(TShiftState AShift, int32_t AX, int32_t AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
  bool DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) override;
  void KeyDown(uint16_t &AKey, TShiftState AShift) override;
  void KeyUp(uint16_t &AKey, TShiftState AShift) override;
  void DoContextPopup(TPoint AMousePos, bool &AHandled) override;

private:
  friend class TBasicChartSeries; // moves itself in the series list

  static constexpr int MaxLayoutPasses = 10;

  static int32_t ToPixel(double AValue) {
    if (std::isnan(AValue)) [[unlikely]]
      RaisePixelRangeError();
    constexpr double limit = 2147483647.0;
    AValue = AValue < -limit ? -limit : AValue > limit ? limit : AValue;
    // The processor's conversion rounds in the current rounding mode, as nearbyint does, in one
    // instruction (rint without SSE4.1 takes a dozen): this runs twice for every point a series
    // draws, and the value is clamped into the 32-bit range above.
    return _mm_cvtsd_si32(_mm_set_sd(AValue));
  }
  [[noreturn]] static void RaisePixelRangeError();

  // The drawing pass, step by step.
  void PrepareForDrawing();
  void DrawBackground(IChartDrawer &ADrawer, const TRect &ARect);
  void DrawBackWall(IChartDrawer &ADrawer);
  std::vector<TBasicChartSeries *> SeriesInZOrder() const;
  void DrawSeriesAndAxes(IChartDrawer &ADrawer, const std::vector<TBasicChartSeries *> &AOrder);
  void DrawOneSeries(IChartDrawer &ADrawer, TBasicChartSeries &ASeries);
  void DrawSeriesShadow(IChartDrawer &ADrawer, TBasicChartSeries &ASeries);
  void DrawSeriesWithTransparency(IChartDrawer &ADrawer, TBasicChartSeries &ASeries,
                                  TChartTransparency ATransparency);
  TRect SeriesClipRect(const TBasicChartSeries &ASeries) const;
  void DrawReticule(IChartDrawer &ADrawer);
  void ResetDrawer(IChartDrawer &ADrawer);
  // The legend's share of the pass: its entries and side-bar before the layout, its place
  // inside the plot after it, and its drawing after the series (or OnDrawLegend's).
  void PrepareLegend(IChartDrawer &ADrawer);
  void PlaceLegendInPlot();
  void DrawLegend(IChartDrawer &ADrawer);

  // Layout and mapping.
  void Layout(IChartDrawer &ADrawer);
  TRect LabelMargins(IChartDrawer &ADrawer) const;
  // The mapping for the current PlotRect and PlotExtent, leaving AMargins (pixels) free on
  // each side; PlotExtent is widened to what the whole PlotRect shows.
  void UpdateMapping(const TRect &AMargins);
  // Moves the mapping and the plot rectangle by (ADX, ADY) pixels.
  void ShiftMapping(int32_t ADX, int32_t ADY);

  // Extents.
  void JoinSeriesBounds(TDoubleRect &AExtent);
  void JoinAxisRanges(TDoubleRect &AExtent) const;
  void Normalize(double &AMin, double &AMax, bool AUseMin, double AMinValue, bool AUseMax,
                 double AMaxValue) const;
  // Widens AMin .. AMax by ExpandPercentage of its width on each side.
  void Expand(double &AMin, double &AMax) const;
  static void WidenAroundHugeValue(double &AMin, double &AMax);
  bool FitsSizeLimit(const TDoubleRect &AValue) const;

  void HideReticule() { FReticulePos = {-1, -1}; }
  bool DispatchToTools(TChartToolEventKind AEventKind, TShiftState AShift, TPoint APoint);
  void ConnectorChanged(TObject *ASender) { ElementChanged(ASender); }
  TChartGUIConnector &EffectiveConnector() const;
  // Moves the listener and the removal notification to AValue; no drawer, no report.
  void SetGUIConnectorField(TChartGUIConnector *AValue);
  void VisitSources(TChartOnSourceVisitor AVisitor, TChartAxis *AAxis, void *AData);
  template <typename T> void StoreAndReport(T &AField, const std::type_identity_t<T> &AValue);
  template <typename T> void AssignAndReport(T &AOwn, const T &AValue);

  TBroadcaster FBroadcaster;
  TBroadcaster FViewBroadcaster;

  bool FAllowZoom = true;
  TChartAntialiasingMode FAntialiasingMode = amDontCare;
  bool FAutoFocus = false;
  bool FAxisVisible = true;
  TColor FBackColor = clBtnFace;
  TChartDistance FDepth = 0;
  int32_t FExpandPercentage = 0;
  bool FProportional = false;
  TReticuleMode FReticuleMode = rmNone;

  TChartSeriesList FSeries;
  std::unique_ptr<TChartLegend> FLegend;
  // Alive from PrepareLegend to the end of the pass.
  TChartLegendDrawingData FLegendData;
  std::unique_ptr<TChartTitle> FTitle;
  std::unique_ptr<TChartTitle> FFoot;
  std::unique_ptr<TChartAxisList> FAxisList;
  std::unique_ptr<TChartPen> FFrame;
  std::unique_ptr<TChartExtent> FExtent;
  std::unique_ptr<TChartExtent> FExtentSizeLimit;
  std::unique_ptr<TChartMargins> FMargins;
  std::unique_ptr<TChartMargins> FMarginsExternal;

  TChartGUIConnectorData FConnectorData;
  std::unique_ptr<TChartGUIConnectorCanvas> FDefaultConnector;
  TChartGUIConnector *FGUIConnector = nullptr;
  TListener FConnectorListener;

  TBasicChartToolset *FToolset = nullptr;
  std::unique_ptr<TBasicChartToolset> FBuiltinToolset;
  int32_t FCapturingToolIndex = -1;
  bool FDisablePopupMenu = false;

  TDoubleRect FViewExtent = EmptyExtent;
  TDoubleRect FPrevViewExtent = EmptyExtent;
  TDoubleRect FPlotExtent = EmptyExtent;
  TRect FPlotRect;
  TDoublePoint FScale{1, 1};
  TDoublePoint FOffset{0, 0};
  bool FZoomed = false;
  int32_t FRedrawLock = 0;
  TPoint FReticulePos{-1, -1};

  TChartDrawEvent FOnAfterDraw;
  TChartBeforeDrawEvent FOnBeforeDrawBackground;
  TChartAfterDrawEvent FOnAfterDrawBackground;
  TChartBeforeDrawEvent FOnBeforeDrawBackWall;
  TChartAfterDrawEvent FOnAfterDrawBackWall;
  TChartDrawLegendEvent FOnDrawLegend;
  TDrawReticuleEvent FOnDrawReticule;
  TChartEvent FOnAfterPaint;
  TChartEvent FOnExtentChanged;
  TChartEvent FOnExtentChanging;
  TChartPaintEvent FOnPaintRequest;
};

} // namespace velloran
