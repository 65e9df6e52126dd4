// chart/element/series_pointer.h
#pragma once

#include <memory>

#include "chart/data/chart_types.h"
#include "chart/element/chart_element.h"
#include "platform/geometry_types.h"

namespace velloran {

class IChartDrawer;
class TBrush;
class TChartPen;

enum TSeriesPointerStyle {
  psNone,
  psRectangle,
  psCircle,
  psCross,
  psDiagCross,
  psStar,
  psLowBracket,
  psHighBracket,
  psLeftBracket,
  psRightBracket,
  psDiamond,
  psTriangle,
  psLeftTriangle,
  psRightTriangle,
  psVertBar,
  psHorBar,
  psPoint
};

// The symbol a series draws at each of its data points. Its sizes are half-sizes in pixels
// before the drawer's scaling.
class TSeriesPointer : public TChartElement {
public:
  explicit TSeriesPointer(IChartElementOwner *AOwner);
  ~TSeriesPointer() override;

  TBrush &Brush() const { return *FBrush; }
  void SetBrush(const TBrush &AValue);
  TChartPen &Pen() const { return *FPen; }
  void SetPen(const TChartPen &AValue);
  TSeriesPointerStyle Style() const { return FStyle; }
  void SetStyle(TSeriesPointerStyle AValue);
  int32_t HorizSize() const { return FHorizSize; }
  void SetHorizSize(int32_t AValue);
  int32_t VertSize() const { return FVertSize; }
  void SetVertSize(int32_t AValue);
  // Which of brush and pen take the colour of the point being drawn.
  TOverrideColors OverrideColor() const { return FOverrideColor; }
  void SetOverrideColor(TOverrideColors AValue);

  void Assign(const TChartElement &ASource) override;

  // The symbol at ACenter with the scaled sizes, upright.
  void Draw(IChartDrawer &ADrawer, TPoint ACenter, TChartColor AColor) const;
  // The symbol at ACenter with the half-sizes ASize (already scaled), turned by AAngle.
  // AColor is ChartColorNone when the point has no colour of its own.
  void DrawSize(IChartDrawer &ADrawer, TPoint ACenter, TPoint ASize, TChartColor AColor,
                double AAngle) const;

private:
  void DrawShape(IChartDrawer &ADrawer, TPoint ACenter, TPoint ASize, double AAngle) const;

  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TChartPen> FPen;
  TSeriesPointerStyle FStyle = psRectangle;
  int32_t FHorizSize = 4;
  int32_t FVertSize = 4;
  TOverrideColors FOverrideColor{ocBrush};
};

} // namespace velloran
