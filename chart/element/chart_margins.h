// chart/element/chart_margins.h
#pragma once

#include "chart/data/chart_types.h"
#include "chart/element/chart_element.h"
#include "platform/geometry_types.h"

namespace velloran {

class IChartDrawer;

// Room on the four sides of something, in pixels before the drawer's scaling.
class TChartMargins : public TChartElement {
public:
  explicit TChartMargins(IChartElementOwner *AOwner);

  TChartDistance Left() const { return FData.Left; }
  TChartDistance Top() const { return FData.Top; }
  TChartDistance Right() const { return FData.Right; }
  TChartDistance Bottom() const { return FData.Bottom; }
  void SetLeft(TChartDistance AValue) { SetSide(0, AValue); }
  void SetTop(TChartDistance AValue) { SetSide(1, AValue); }
  void SetRight(TChartDistance AValue) { SetSide(2, AValue); }
  void SetBottom(TChartDistance AValue) { SetSide(3, AValue); }

  // The four distances as a rectangle; Side(i) of it follows the order of the axis alignments.
  const TRect &Data() const { return FData; }

  void Assign(const TChartElement &ASource) override;

  // Moves each side of ARect outwards by its scaled distance.
  void GrowRectScaled(IChartDrawer &ADrawer, TRect &ARect) const;

protected:
  TChartMargins(IChartElementOwner *AOwner, TRect ADefaults);

private:
  void SetSide(int AIndex, TChartDistance AValue);

  TRect FData;
};

// The room between a label's text and its box.
class TChartLabelMargins : public TChartMargins {
public:
  explicit TChartLabelMargins(IChartElementOwner *AOwner);
};

} // namespace velloran
