// chart/element/chart_extent.h
#pragma once

#include "chart/data/chart_error.h"
#include "chart/element/chart_element.h"

namespace velloran {

class EExtentError : public EChartError {
public:
  using EChartError::EChartError;
};

// Fixed bounds of a rectangle of graph values. A bound counts only while its Use flag is set.
// The setters notify even when the value does not change.
class TChartExtent : public TChartElement {
public:
  explicit TChartExtent(IChartElementOwner *AOwner);

  double XMin() const { return FXMin; }
  double YMin() const { return FYMin; }
  double XMax() const { return FXMax; }
  double YMax() const { return FYMax; }
  void SetXMin(double AValue);
  void SetYMin(double AValue);
  void SetXMax(double AValue);
  void SetYMax(double AValue);

  bool UseXMin() const { return FUseXMin; }
  bool UseYMin() const { return FUseYMin; }
  bool UseXMax() const { return FUseXMax; }
  bool UseYMax() const { return FUseYMax; }
  void SetUseXMin(bool AValue);
  void SetUseYMin(bool AValue);
  void SetUseXMax(bool AValue);
  void SetUseYMax(bool AValue);

  void Assign(const TChartElement &ASource) override;

  // Fails with EExtentError when both bounds of a direction are used and not increasing, after
  // dropping both bounds of that direction, so that the next attempt succeeds without them.
  void ValidateBounds();

private:
  double FXMin = 0;
  double FYMin = 0;
  double FXMax = 0;
  double FYMax = 0;
  bool FUseXMin = false;
  bool FUseYMin = false;
  bool FUseXMax = false;
  bool FUseYMax = false;
};

} // namespace velloran
