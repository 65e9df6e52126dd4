// chart/element/chart_arrow.h
#pragma once

#include "chart/data/chart_types.h"
#include "chart/element/chart_element.h"
#include "platform/geometry_types.h"

namespace velloran {

class IChartDrawer;
class TPen;

// An arrow head at the end of a line (an axis line, a label's link). Sizes are in pixels
// before the drawer's scaling. Hidden by default.
class TChartArrow : public TChartElement {
public:
  explicit TChartArrow(IChartElementOwner *AOwner);

  // The length of the filled head's middle; 0 draws an open head of two strokes.
  TChartDistance BaseLength() const { return FBaseLength; }
  void SetBaseLength(TChartDistance AValue);
  TChartDistance Length() const { return FLength; }
  void SetLength(TChartDistance AValue);
  TChartDistance Width() const { return FWidth; }
  void SetWidth(TChartDistance AValue);
  bool Inverted() const { return FInverted; }
  void SetInverted(bool AValue);

  // Copies the sizes, not Inverted.
  void Assign(const TChartElement &ASource) override;

  // Draws the head with its tip at ATip; AAngle is the direction of the line towards the tip.
  // The caller has set APen on the drawer; a filled head takes its colour for the brush.
  void Draw(IChartDrawer &ADrawer, TPoint ATip, double AAngle, const TPen &APen) const;

private:
  TChartDistance FBaseLength = 0;
  TChartDistance FLength = 10;
  TChartDistance FWidth = 5;
  bool FInverted = false;
};

} // namespace velloran
