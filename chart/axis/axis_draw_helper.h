// chart/axis/axis_draw_helper.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "chart/data/values_in_range_params.h"
#include "platform/geometry_types.h"

namespace velloran {

class ICoordTransformer;
class IChartDrawer;
class TChartBasicAxis;
class TChartPen;

// What a drawing pass of an axis sets up for its helper, copied whole into a clone.
struct TAxisDrawPass {
  // The axis (major or minor) whose settings are drawn.
  TChartBasicAxis *FAxis = nullptr;
  // Axis value to graph value, through the axis's chain.
  TValuesInRangeParams::TMapping FAxisMapping;
  const TRect *FClipRect = nullptr;
  // Shared: the helper outlives the pass (mark values are computed again between passes).
  std::shared_ptr<IChartDrawer> FDrawer;
  const ICoordTransformer *FMapper = nullptr;
  // Graph values at the ends of the axis, and the graph range marks may be drawn in.
  double FGraphHigh = 0;
  double FGraphLow = 0;
  double FMarksHigh = 0;
  double FMarksLow = 0;
  // The pseudo-3-D shift added to everything drawn: (-z, z).
  TPoint FDepthShift;
};

// The geometry of drawing one axis in one drawing pass: where a graph value lands along the
// axis, and how ticks, labels, grid lines, stripes and the axis line go for that direction.
// The X kind serves horizontal axes, the Y kind vertical ones. Made by the axis for every pass;
// the clip rectangle is the chart's plot rectangle, seen by reference.
class TAxisDrawHelper : public TAxisDrawPass {
public:
  virtual ~TAxisDrawHelper() = default;

  TAxisDrawHelper(const TAxisDrawHelper &) = delete;
  TAxisDrawHelper &operator=(const TAxisDrawHelper &) = delete;

  // The box of the label drawn last, for the marks' overlap policy.
  TPointArray FLastLabelOutline;
  bool FAtDataOnly = false;
  // How far inside the clip range a mark must lie (1 for minor marks).
  int32_t FClipInset = 0;
  // The previous grid line: where the next stripe band starts.
  int32_t FLastGridCoord = 0;
  int32_t FInnerTickPixels = 0;
  int32_t FOuterTickPixels = 0;
  int32_t FStripeCounter = 0;
  // The grid line drawn last, as long as drawing it again would change no pixel: a raster
  // drawer, a copying pen, no stripes, and nothing drawn over it since. Marks crowded onto one
  // pixel then draw their grid line once.
  bool FHasRepeatableGridLine = false;
  int32_t FRepeatableGridCoord = 0;
  bool FGridRepeatsSkippable = false;

  virtual void DrawTickAndLabel(int32_t ACoord, int32_t AFixedCoord, const std::string &AText) = 0;
  virtual void GridLine(int32_t ACoord) = 0;
  // The pixels the grid line at ACoord may cover, the pen's width included.
  virtual TRect GridLineBounds(int32_t ACoord) const = 0;
  // Something else was drawn where the last grid line may lie.
  void ForgetRepeatableGridLine() { FHasRepeatableGridLine = false; }
  // Scales the tick lengths and starts the stripes at the clip edge.
  virtual void BeginDrawing();
  virtual void DrawAxisLine(const TChartPen &APen, int32_t AFixedCoord) = 0;
  // Fills the last stripe band.
  virtual void EndDrawing() = 0;
  // The image range along the axis that marks may lie in.
  virtual void ClipRangeOf(int32_t &ALo, int32_t &AHi) const = 0;
  virtual int32_t GraphToPixel(double AGraph) const = 0;

  // A helper of the same kind for the same pass (axis, mapping, drawing target, bounds and
  // depth); everything else starts fresh.
  std::unique_ptr<TAxisDrawHelper> Clone() const;
  // Takes the pass's setup whole.
  void SetPass(const TAxisDrawPass &APass) { static_cast<TAxisDrawPass &>(*this) = APass; }
  // The grid line, tick and label of one mark at graph value AGraph, unless it falls outside
  // the clip range, the axis's ends or the marks' range.
  void DrawMark(int32_t AFixedCoord, const std::string &AText, double AGraph);
  bool WithinClipRange(int32_t ACoord) const;
  // The axis line from AStart to AEnd and the arrow at the end it points to.
  void DrawLineWithArrow(const TChartPen &APen, TPoint AStart, double AAngle, TPoint AEnd);
  // A line between the two points, shifted by the depth.
  void ShiftedLine(TPoint AP1, TPoint AP2);

protected:
  TAxisDrawHelper() = default;
  // An empty helper of the same kind, for Clone.
  virtual std::unique_ptr<TAxisDrawHelper> NewOfSameKind() const = 0;

  TPoint Shifted(TPoint APoint) const { return APoint + FDepthShift; }
  // The image point AAlong along the axis and AAcross across it.
  virtual TPoint AxisPoint(int32_t AAlong, int32_t AAcross) const = 0;
  // DrawTickAndLabel for either kind. ALabelOffset: from the outer tick end to the label
  // centre, across the axis; AOutsideBefore: outside the plot area lie the smaller coordinates
  // (top and left axes).
  void TickAndLabel(int32_t ACoord, int32_t AFixedCoord, const std::string &AText,
                    int32_t ALabelOffset, bool AOutsideBefore);
  // DrawAxisLine for either kind. AClipStart, AClipEnd: the clip range's ends where the axis
  // starts and where it ends; ADirection: +1 or -1, the image direction from start to end;
  // AAngle: that direction's angle.
  void AxisLine(const TChartPen &APen, int32_t AFixedCoord, int32_t AClipStart, int32_t AClipEnd,
                int32_t ADirection, double AAngle);
  // FillRect of the rectangle shifted by the depth.
  void FillShifted(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2);
  // Sets the next stripe style on the drawer; false when the marks have no stripes.
  bool ApplyNextStripe();
  // Whether the label drawn last may lie over the repeatable grid line.
  bool LastLabelMayCoverGridLine() const;
};

// For horizontal axes: marks along image X, the axis line at a fixed image Y.
class TAxisDrawHelperX : public TAxisDrawHelper {
public:
  TAxisDrawHelperX() = default;

  void DrawTickAndLabel(int32_t ACoord, int32_t AFixedCoord, const std::string &AText) override;
  void GridLine(int32_t ACoord) override;
  TRect GridLineBounds(int32_t ACoord) const override;
  void BeginDrawing() override;
  void DrawAxisLine(const TChartPen &APen, int32_t AFixedCoord) override;
  void EndDrawing() override;
  void ClipRangeOf(int32_t &ALo, int32_t &AHi) const override;
  int32_t GraphToPixel(double AGraph) const override;

protected:
  std::unique_ptr<TAxisDrawHelper> NewOfSameKind() const override;
  TPoint AxisPoint(int32_t AAlong, int32_t AAcross) const override;
};

// For vertical axes: marks along image Y, the axis line at a fixed image X.
class TAxisDrawHelperY : public TAxisDrawHelper {
public:
  TAxisDrawHelperY() = default;

  void DrawTickAndLabel(int32_t ACoord, int32_t AFixedCoord, const std::string &AText) override;
  void GridLine(int32_t ACoord) override;
  TRect GridLineBounds(int32_t ACoord) const override;
  void BeginDrawing() override;
  void DrawAxisLine(const TChartPen &APen, int32_t AFixedCoord) override;
  void EndDrawing() override;
  void ClipRangeOf(int32_t &ALo, int32_t &AHi) const override;
  int32_t GraphToPixel(double AGraph) const override;

protected:
  std::unique_ptr<TAxisDrawHelper> NewOfSameKind() const override;
  TPoint AxisPoint(int32_t AAlong, int32_t AAcross) const override;
};

} // namespace velloran
