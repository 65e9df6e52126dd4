// chart/element/chart_range.h
#pragma once

#include "chart/element/chart_element.h"

namespace velloran {

// Fixed bounds of one axis. A bound counts only while its Use flag is set. The setters notify
// even when the value does not change.
class TChartRange : public TChartElement {
public:
  explicit TChartRange(IChartElementOwner *AOwner);

  double Min() const { return FMin; }
  double Max() const { return FMax; }
  void SetMin(double AValue);
  void SetMax(double AValue);

  bool UseMin() const { return FUseMin; }
  bool UseMax() const { return FUseMax; }
  void SetUseMin(bool AValue);
  void SetUseMax(bool AValue);

  void Assign(const TChartElement &ASource) override;

  // Narrows AMin .. AMax to the bounds in use; a NaN on either side of a comparison changes
  // nothing.
  void Intersect(double &AMin, double &AMax) const;

private:
  double FMin = 0;
  double FMax = 0;
  bool FUseMin = false;
  bool FUseMax = false;
};

} // namespace velloran
