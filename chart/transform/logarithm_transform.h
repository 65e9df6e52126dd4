// chart/transform/logarithm_transform.h
#pragma once

#include <numbers>

#include "chart/transform/axis_transform.h"

namespace velloran {

// Maps axis values to their logarithm in `Base`. Values at or below zero map to -infinity,
// which the line series clips onto the lower edge of the plot. Both directions are computed in
// extended precision, so exact powers of the base map to whole numbers and back exactly.
class TLogarithmAxisTransform : public TAxisTransform {
public:
  explicit TLogarithmAxisTransform(TComponent *AOwner = nullptr);

  // From another logarithm transform only Base is taken (Enabled stays).
  void Assign(const TObject *ASource) override;

  double Base() const { return FBase; }
  // Raises Exception unless AValue > 0 and AValue <> 1.
  void SetBase(double AValue);

  double AxisToGraph(double AX) const override;
  double GraphToAxis(double AX) const override;

private:
  void StoreBase(double AValue);

  double FBase = std::numbers::e;
  long double FLnBase = 1.0L; // ln(FBase), kept with it
};

} // namespace velloran
