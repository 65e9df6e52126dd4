// chart/element/chart_shadow.h
#pragma once

#include <cstdint>

#include "chart/data/chart_types.h"
#include "chart/element/chart_element.h"

namespace velloran {

// The shadow the chart draws under a series: the series' picture again, offset and
// translucent.
class TChartShadow : public TChartElement {
public:
  explicit TChartShadow(IChartElementOwner *AOwner);

  TChartColor Color() const { return FColor; }
  void SetColor(TChartColor AValue);
  int32_t OffsetX() const { return FOffsetX; }
  void SetOffsetX(int32_t AValue);
  int32_t OffsetY() const { return FOffsetY; }
  void SetOffsetY(int32_t AValue);
  TChartTransparency Transparency() const { return FTransparency; }
  void SetTransparency(TChartTransparency AValue);

  void Assign(const TChartElement &ASource) override;

private:
  TChartColor FColor;
  int32_t FOffsetX = 8;
  int32_t FOffsetY = 8;
  TChartTransparency FTransparency = 128;
};

} // namespace velloran
