// chart/series/line_series.h
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/series/basic_point_series.h"
#include "chart/series/line_batches.h"
#include "platform/color.h"
#include "platform/delegate.h"

namespace velloran {

class TCanvas;
class TPen;

// ltFromPrevious joins each point to the one before; ltFromOrigin draws a line from the origin
// to every point; the steps go first along X (ltStepXY) or first along Y (ltStepYX).
enum TLineType { ltNone, ltFromPrevious, ltFromOrigin, ltStepXY, ltStepYX };

// How the last Draw drew the line: every segment through the pixel of every point, or only the
// points that decide each pixel column's pixels (the same picture on a canvas), found by
// reading every item or, in dense columns, from the source's summary of Y extremes.
enum TLineRoad { lrNone, lrEverySegment, lrColumnPoints, lrColumnExtremes };

// Called after each pointer has been drawn, with the platform canvas, when the drawer has one.
using TSeriesPointerDrawEvent =
    TDelegate<void(TChartSeries *ASender, TCanvas &ACanvas, int32_t AIndex, TPoint ACenter)>;

// The items of its source as a polyline through their points (or lines from the origin, or
// steps), with optional point symbols, 3-D depth and stacked levels.
//
// Only the items in the visible X range (plus one on each side) are walked. Every segment is
// clipped to the plot in graph values before it is converted to pixels, so infinite points
// (a logarithm of 0) end on the plot's edge; a missing point (NaN) breaks the line.
class TLineSeries : public TBasicPointSeries {
public:
  // A batch that holds more points than this is continued by a new polyline call. The limit
  // counts the points handed to the polyline, whatever road chose them: the road of every
  // segment breaks a long line where it always has, while a road that keeps a few points a
  // column seldom reaches the limit and draws the whole view as one line.
  static constexpr int32_t BatchLimitThinPen = 1'000'000;
  static constexpr int32_t BatchLimitWidePen = 50'000;

  explicit TLineSeries(TComponent *AOwner = nullptr);
  ~TLineSeries() override;

  // Any change of the pen reaches the chart.
  TPen &LinePen() const { return *FLinePen; }
  void SetLinePen(const TPen &AValue);
  TLineType LineType() const { return FLineType; }
  void SetLineType(TLineType AValue);
  // A view of LineType: true sets ltFromPrevious, false ltNone, each only when it changes.
  bool ShowLines() const { return FLineType != ltNone; }
  void SetShowLines(bool AValue);
  bool ShowPoints() const { return FShowPoints; }
  void SetShowPoints(bool AValue);
  // A view of LinePen().Color().
  TColor SeriesColor() const;
  void SetSeriesColor(TColor AValue);
  const TSeriesPointerDrawEvent &OnDrawPointer() const { return FOnDrawPointer; }
  void SetOnDrawPointer(const TSeriesPointerDrawEvent &AValue);

  // The line pen, line type, OnDrawPointer and ShowPoints, then the inherited settings.
  void Assign(const TCustomChartSeries &ASource) override;

  void Draw(IChartDrawer &ADrawer) override;
  void AddOwnLegendItems(TChartLegendItems &AItems) override;
  TChartColor GetSeriesColor() const override;
  void SymbolDrawn(IChartDrawer &ADrawer, int32_t AIndex, TPoint APos) override;

  // Not published, for tests and benchmarks: draw every segment even where fewer points give
  // the same picture.
  bool DrawsEverySegment() const { return FDrawsEverySegment; }
  void SetDrawsEverySegment(bool AValue) { FDrawsEverySegment = AValue; }
  TLineRoad LastLineRoad() const { return FLastLineRoad; }

private:
  // Lines, labels and symbols of one Y level over the cached points as they now stand.
  void DrawLevel(IChartDrawer &ADrawer, int32_t AIndex);
  void DrawLevelLines(IChartDrawer &ADrawer, int32_t AIndex);
  void WalkCachedPoints();
  // Whether the settings allow the column road, and whether the drawer, set up for the line,
  // draws with a pen that keeps it exact.
  bool ColumnRoadAllowed(IChartDrawer &ADrawer) const;
  bool ColumnRoadExact(IChartDrawer &ADrawer) const;
  void DrawColumnPoints(IChartDrawer &ADrawer);
  bool ColumnExtremesUsable() const;
  template <class TLine> void WalkColumnExtremes(TLine &ALine);
  void SetUpLineDrawing(IChartDrawer &ADrawer, int32_t AIndex);
  void DrawBatches(IChartDrawer &ADrawer);
  void DrawBatchesWithDepth(IChartDrawer &ADrawer);
  TDoublePoint GraphOrigin() const;
  int32_t BatchLimit() const;

  std::unique_ptr<TPen> FLinePen;
  TLineType FLineType = ltFromPrevious;
  bool FShowPoints = false;
  TSeriesPointerDrawEvent FOnDrawPointer;
  // The drawing state of one level; its buffers are kept between levels and paints.
  TLineBatches FBatches;
  // The open batch of the column road; bounded by the plot's width for a line in X order.
  std::vector<TPoint> FColumnPoints;
  bool FDrawsEverySegment = false;
  TLineRoad FLastLineRoad = lrNone;
};

} // namespace velloran
