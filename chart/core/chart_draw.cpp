// The chart's drawing pass.
#include <algorithm>
#include <climits>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/basic_chart_toolset.h"
#include "chart/core/chart.h"
#include "chart/core/gui_connector_canvas.h"
#include "chart/draw/canvas_drawer.h"
#include "chart/element/chart_margins.h"
#include "chart/element/chart_pen.h"
#include "chart/element/chart_shadow.h"
#include "chart/element/chart_title.h"
#include "chart/legend/chart_legend.h"
#include "chart/transform/axis_transformations.h"
#include "platform/scope_guard.h"

namespace velloran {

namespace {

// The legend's entries live for one pass, however it ends.
class TLegendEntriesRelease {
public:
  explicit TLegendEntriesRelease(TChartLegendDrawingData &AData) : FData(AData) {}
  ~TLegendEntriesRelease() {
    FData.Entries.reset();
    // FLegendData belongs to the chart and outlives the pass, but the drawer may not: the one
    // DrawToCanvas makes is gone when that call returns. Clearing the pointer keeps it from
    // dangling until the next PrepareLegend.
    FData.Drawer = nullptr;
  }

private:
  TChartLegendDrawingData &FData;
};

} // namespace

void TChart::Paint() {
  FConnectorData.Bounds = ClientRect();
  bool doDraw = true;
  if (FOnPaintRequest) FOnPaintRequest(this, FConnectorData.Bounds, doDraw);
  if (doDraw) {
    TChartGUIConnector &connector = EffectiveConnector();
    connector.SetBounds(FConnectorData);
    // Held for the whole pass: a hook may replace the connector and with it the drawer.
    const std::shared_ptr<IChartDrawer> drawer = FConnectorData.Drawer;
    Draw(*drawer, FConnectorData.PaintRect);
    connector.Display(FConnectorData);
  }
  // Runs even when the request handler cleared doDraw, so it marks the end of a paint and not that
  // a picture was drawn.
  if (FOnAfterPaint) FOnAfterPaint(this);
}

// Serves both Paint and DrawToCanvas. The plot rectangle is settled from the outside in: external
// margins, title and foot, legend, then the axes in Layout. Moving one of these steps changes the
// room the later ones find, and StartPaint waits until the geometry is fixed.
void TChart::Draw(IChartDrawer &ADrawer, const TRect &ARect) {
  PrepareForDrawing();
  ADrawer.SetRightToLeft(IsRightToLeft());
  const TRect &external = FMarginsExternal->Data();
  // With ARect (0, 0, 400, 300) and external margins of 4 on each side, this starts as (4, 4, 396,
  // 296).
  FPlotRect = TRect(ARect.Left + external.Left, ARect.Top + external.Top,
                    ARect.Right - external.Right, ARect.Bottom - external.Bottom);
  FTitle->Measure(ADrawer, +1, FPlotRect.Left, FPlotRect.Right, FPlotRect.Top);
  FFoot->Measure(ADrawer, -1, FPlotRect.Left, FPlotRect.Right, FPlotRect.Bottom);
  const TLegendEntriesRelease releaseLegend(FLegendData);
  PrepareLegend(ADrawer);
  Layout(ADrawer);
  PlaceLegendInPlot();
  // Decided once, for the view this pass shows: a hook that moves the view later in the pass
  // only asks for another paint, which reports that move with both events.
  const TDoubleRect shownView = FViewExtent;
  const bool viewChanged = !(shownView == FPrevViewExtent);
  // Layout has already run, so a handler can convert between graph values and pixels of the new
  // view.
  if (viewChanged && FOnExtentChanging) FOnExtentChanging(this);

  ADrawer.StartPaint(ARect);
  ADrawer.SetAntialiasingMode(FAntialiasingMode);
  DrawBackground(ADrawer, ARect);
  FTitle->Draw(ADrawer);
  FFoot->Draw(ADrawer);
  DrawBackWall(ADrawer);
  {
    // The sorted copy goes on every way out, as the legend's entries do.
    const std::vector<TBasicChartSeries *> order = SeriesInZOrder();
    // This is the second BeforeDraw of the pass, after the one in PrepareForDrawing, and both
    // loops include inactive series. An implementation has to bear the repeated call.
    for (TBasicChartSeries *series : order) series->BeforeDraw();
    DrawSeriesAndAxes(ADrawer, order);
    for (TBasicChartSeries *series : order) series->AfterDraw(ADrawer);
    DrawLegend(ADrawer);
  }
  DrawReticule(ADrawer);
  if (TBasicChartToolset *toolset = EffectiveToolset()) toolset->Draw(*this, ADrawer);
  if (FOnAfterDraw) FOnAfterDraw(this, ADrawer);
  ADrawer.FinishPaint();

  if (viewChanged) {
    FViewBroadcaster.Broadcast(this);
    if (FOnExtentChanged) FOnExtentChanged(this);
    // Stored last, so that handlers can still compare PrevViewExtent with the new view. If the
    // view was 0..10, this pass shows 2..5 and a handler zooms to 3..4, then 2..5 is stored and
    // the next pass reports the move to 3..4.
    FPrevViewExtent = shownView;
  }
  ResetDrawer(ADrawer);
}

// Transformations are bound to this chart before ComputeFullExtent runs, because the extent is
// made of graph values, which come out of the axes' chains.
void TChart::PrepareForDrawing() {
  for (TChartAxis *axis : *FAxisList)
    if (axis->Transformations() != nullptr) axis->Transformations()->BindChart(this);
  for (TBasicChartSeries *series : FSeries) series->BeforeDraw();
  // A zoomed view is kept as it is; otherwise the view is computed anew in each pass and so
  // follows changes in the data.
  if (!FZoomed) FViewExtent = ComputeFullExtent();
  // The layout widens FPlotExtent beyond the view. Starting from the view again keeps that
  // widening from adding up from one pass to the next.
  FPlotExtent = FViewExtent;
}

// A drawer without canvas access leaves access null: neither hook runs and the default fill is
// drawn. With access, the after hook runs even when the before hook cleared doDefault.
void TChart::DrawBackground(IChartDrawer &ADrawer, const TRect &ARect) {
  // The pen takes the fill colour, so the rectangle shows no outline of its own.
  ADrawer.UseThinPen(Color());
  ADrawer.SetBrushStyleColor(bsSolid, Color());
  auto *access = dynamic_cast<IChartCanvasAccess *>(&ADrawer);
  bool doDefault = true;
  if (access != nullptr && FOnBeforeDrawBackground)
    FOnBeforeDrawBackground(this, access->GetCanvas(), ARect, doDefault);
  if (doDefault) ADrawer.Rectangle(ARect);
  if (access != nullptr && FOnAfterDrawBackground)
    FOnAfterDrawBackground(this, access->GetCanvas(), ARect);
}

void TChart::DrawBackWall(IChartDrawer &ADrawer) {
  auto *access = dynamic_cast<IChartCanvasAccess *>(&ADrawer);
  bool doDefault = true;
  if (access != nullptr && FOnBeforeDrawBackWall)
    FOnBeforeDrawBackWall(this, access->GetCanvas(), FPlotRect, doDefault);
  if (doDefault) {
    if (FFrame->Visible())
      ADrawer.SetPen(FFrame.get());
    else
      ADrawer.SetPenStyleColor(psClear, ChartColorNone);
    ADrawer.SetBrushStyleColor(bsSolid, FBackColor);
    // The outline lies on the right and bottom edges of the plot rectangle as well.
    ADrawer.Rectangle(FPlotRect.Left, FPlotRect.Top, FPlotRect.Right + 1, FPlotRect.Bottom + 1);
  }
  if (access != nullptr && FOnAfterDrawBackWall)
    FOnAfterDrawBackWall(this, access->GetCanvas(), FPlotRect);
  if (FDepth != 0 && FFrame->Visible()) {
    // The corner edge of the pseudo-3-D floor.
    ADrawer.SetPen(FFrame.get());
    const int32_t e = ADrawer.Scale(FDepth);
    // With a scaled depth of 10, the edge runs from the bottom left corner to a point 10 pixels
    // further left and 10 further down.
    ADrawer.Line(FPlotRect.Left, FPlotRect.Bottom, FPlotRect.Left - e, FPlotRect.Bottom + e);
  }
}

std::vector<TBasicChartSeries *> TChart::SeriesInZOrder() const {
  // Inserted after its equals, so that series of the same Z keep their list order.
  const auto byZ = [](const TBasicChartSeries *A, const TBasicChartSeries *B) {
    return A->ZPosition() < B->ZPosition();
  };
  std::vector<TBasicChartSeries *> result;
  result.reserve(static_cast<size_t>(FSeries.Count()));
  for (TBasicChartSeries *series : FSeries)
    result.insert(std::upper_bound(result.begin(), result.end(), series, byZ), series);
  return result;
}

void TChart::DrawSeriesAndAxes(IChartDrawer &ADrawer,
                               const std::vector<TBasicChartSeries *> &AOrder) {
  // One index serves all the axis list calls of the pass, the closing one after the series
  // included.
  int32_t axisIndex = 0;
  RunThenUndo(
      [&] {
        for (TBasicChartSeries *series : AOrder) {
          if (!series->Active()) continue;
          if (FAxisVisible) FAxisList->Draw(series->ZPosition(), axisIndex);
          DrawOneSeries(ADrawer, *series);
        }
      },
      // Whatever a translucent series left behind must not dim the next paint.
      [&] { ADrawer.SetTransparency(0); });
  // INT32_MAX is the highest Z an int32_t can hold, so no axis is held back by its Z here. The
  // call is also made when no series is active.
  if (FAxisVisible) FAxisList->Draw(INT32_MAX, axisIndex);
}

void TChart::DrawOneSeries(IChartDrawer &ADrawer, TBasicChartSeries &ASeries) {
  // Deeper series move left and down; the mapping follows.
  const int32_t z = ADrawer.Scale(std::min(ASeries.ZPosition(), FDepth));
  // Both values are capped by the chart's depth, so a chart of depth 0 draws its series flat. With
  // FDepth 10, a series at Z 15 with depth 4 is shifted by the scaled 10, and its plot rectangle
  // grows by the scaled 4 at the right and the top.
  const int32_t d = ADrawer.Scale(std::min(ASeries.Depth(), FDepth));
  ShiftMapping(-z, z);
  FPlotRect.Right += d;
  FPlotRect.Top -= d;
  // The next series starts from the common rectangle and mapping, so each step is taken back, in
  // reverse order.
  const auto undoShift = [&] {
    FPlotRect.Right -= d;
    FPlotRect.Top += d;
    ShiftMapping(z, -z);
  };
  // The clip is fixed before a shadow shifts the mapping, so shadow and body are cut at the same
  // edges.
  ADrawer.BeginClip(SeriesClipRect(ASeries));
  RunThenUndo(
      [&] {
        // The shadow goes first, so that the body paints over it.
        if (ASeries.Shadow().Visible()) DrawSeriesShadow(ADrawer, ASeries);
        DrawSeriesWithTransparency(ADrawer, ASeries, ASeries.Transparency());
      },
      [&] {
        undoShift();
        ADrawer.EndClip();
      });
}

TRect TChart::SeriesClipRect(const TBasicChartSeries &ASeries) const {
  TRect result = FPlotRect;
  // A series at the front keeps off the frame.
  if (ASeries.ZPosition() == 0 && FFrame->IsDrawn()) {
    const int32_t w = FFrame->Width();
    // Both sides together give up the frame's width, with the odd pixel taken at the left and top:
    // a width of 3 takes 2 there and 1 at the right and bottom.
    result.Left += (w + 1) / 2;
    result.Top += (w + 1) / 2;
    result.Right -= w / 2;
    result.Bottom -= w / 2;
  }
  return result;
}

// Draws the series itself a second time, in one colour. It lands beside the body because the
// series converts its points through the chart's mapping, which is shifted meanwhile.
void TChart::DrawSeriesShadow(IChartDrawer &ADrawer, TBasicChartSeries &ASeries) {
  const TChartShadow &shadow = ASeries.Shadow();
  // Copied, so that the undo takes back exactly what was added even if the shadow's settings
  // change during the drawing.
  const int32_t dx = shadow.OffsetX();
  const int32_t dy = shadow.OffsetY();
  ShiftMapping(dx, dy);
  ADrawer.SetMonochromeColor(shadow.Color());
  RunThenUndo([&] { DrawSeriesWithTransparency(ADrawer, ASeries, shadow.Transparency()); },
              [&] {
                ADrawer.SetMonochromeColor(ChartColorNone);
                ShiftMapping(-dx, -dy);
              });
}

void TChart::DrawSeriesWithTransparency(IChartDrawer &ADrawer, TBasicChartSeries &ASeries,
                                        TChartTransparency ATransparency) {
  // Set for each draw, so that the shadow's value does not carry over to the body.
  ADrawer.SetTransparency(ATransparency);
  // A failing series is left out of the next paint, so that it can succeed.
  UndoOnFailure([&] { ASeries.Draw(ADrawer); }, [&] { ASeries.SetActive(false); });
}

void TChart::DrawReticule(IChartDrawer &ADrawer) {
  ADrawer.SetXorMode(true);
  ADrawer.UseThinPen(ChartColorNone);
  const TPoint p = FReticulePos;
  const TRect &r = FPlotRect;
  // Only X is tested for the vertical line, so it stays visible while the position is above or
  // below the plot. The edges are excluded: with Left at 50, X 50 draws nothing and X 51 does.
  if ((FReticuleMode == rmVertical || FReticuleMode == rmCross) && r.Left < p.X && p.X < r.Right)
    ADrawer.Line(p.X, r.Top, p.X, r.Bottom);
  if ((FReticuleMode == rmHorizontal || FReticuleMode == rmCross) && r.Top < p.Y && p.Y < r.Bottom)
    ADrawer.Line(r.Left, p.Y, r.Right, p.Y);
  ADrawer.SetXorMode(false);
}

void TChart::SetReticulePos(TPoint AValue) {
  if (AValue == FReticulePos) return;
  FReticulePos = AValue;
  // The position is stored in rmNone too, but that mode draws no line, so there is nothing to
  // repaint.
  if (FReticuleMode != rmNone) Invalidate();
}

// The connector's drawer is kept between paints and used by tools outside them, so it must not
// carry over this pass's rotation, XOR mode, pen or brush.
void TChart::ResetDrawer(IChartDrawer &ADrawer) {
  ADrawer.ResetFontRotation();
  ADrawer.SetXorMode(false);
  ADrawer.UseThinPen(clBlack);
  ADrawer.SetPenStyleColor(psSolid, ChartColorNone);
  ADrawer.SetBrushStyleColor(bsSolid, clWhite);
  ADrawer.SetAntialiasingMode(amDontCare);
}

std::unique_ptr<TChartLegendItems> TChart::CollectLegendEntries(bool AIncludeHidden) {
  // Qualified because the unqualified name would find this member and hide the namespace function.
  return velloran::CollectLegendEntries(FSeries, AIncludeHidden);
}

void TChart::PrepareLegend(IChartDrawer &ADrawer) {
  // Dropped before the visibility test, so that a hidden legend leaves Entries null, which the
  // later legend steps check.
  FLegendData.Entries.reset();
  if (!FLegend->Visible()) return;
  FLegendData.Drawer = &ADrawer;
  FLegendData.Entries = CollectLegendEntries(false);
  velloran::PrepareLegend(*FLegend, FLegendData, FPlotRect);
}

// The entries are checked as well: a hook may have shown the legend after it was prepared.
void TChart::PlaceLegendInPlot() {
  if (!FLegend->Visible() || FLegend->UseSidebar() || FLegendData.Entries == nullptr) return;
  PlaceLegend(*FLegend, FLegendData, FPlotRect);
}

void TChart::DrawLegend(IChartDrawer &ADrawer) {
  // Visible is asked again because a hook may have hidden the legend since its entries were
  // collected.
  if (!FLegend->Visible() || FLegendData.Entries == nullptr) return;
  if (FOnDrawLegend)
    FOnDrawLegend(this, ADrawer, *FLegendData.Entries, FLegendData.CellSize, FLegendData.Box,
                  FLegendData.Columns, FLegendData.Rows);
  else
    velloran::DrawLegend(*FLegend, FLegendData);
}

// Draw overwrites the mapping and extents that the mouse tools use between paints, so they are
// saved here and put back. Otherwise mouse positions would be converted with the other canvas's
// geometry.
void TChart::DrawToCanvas(TCanvas &ACanvas, const TRect &ARect) {
  const TDoublePoint scale = FScale;
  const TDoublePoint offset = FOffset;
  const TRect plotRect = FPlotRect;
  const TDoubleRect plotExtent = FPlotExtent;
  const TDoubleRect viewExtent = FViewExtent;
  const TDoubleRect prevViewExtent = FPrevViewExtent;
  const bool zoomed = FZoomed;
  // Remembered rather than assumed false, so that a broadcaster already muted by someone else
  // stays muted.
  const bool muted = FViewBroadcaster.Muted();
  const auto restore = [&] {
    FScale = scale;
    FOffset = offset;
    FPlotRect = plotRect;
    FPlotExtent = plotExtent;
    FViewExtent = viewExtent;
    FPrevViewExtent = prevViewExtent;
    FZoomed = zoomed;
    FViewBroadcaster.SetMuted(muted);
  };
  FViewBroadcaster.SetMuted(true);
  // Makes PrepareForDrawing compute the full extent instead of keeping the zoomed view.
  FZoomed = false;
  RunThenUndo(
      [&] {
        const auto drawer = std::make_shared<TCanvasDrawer>(ACanvas);
        Draw(*drawer, ARect);
      },
      restore);
}

} // namespace velloran
