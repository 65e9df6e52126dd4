// chart/transform/cumul_norm_distr_transform.h
#pragma once

#include "chart/transform/axis_transform.h"

namespace velloran {

// A probability scale: axis values are probabilities, graph values the matching quantiles of
// the standard normal distribution.
class TCumulNormDistrAxisTransform : public TAxisTransform {
public:
  explicit TCumulNormDistrAxisTransform(TComponent *AOwner = nullptr);

  // p <= 0 gives -infinity; p >= 1 (and NaN) gives +infinity.
  double AxisToGraph(double AX) const override;
  // NaN gives 0.
  double GraphToAxis(double AX) const override;
};

} // namespace velloran
