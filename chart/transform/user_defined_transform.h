// chart/transform/user_defined_transform.h
#pragma once

#include "chart/transform/axis_transform.h"
#include "platform/delegate.h"

namespace velloran {

// AX in, AT out.
using TTransformEvent = TDelegate<void(double AX, double &AT)>;

// Maps through the application's own handlers; a direction without one is the identity.
class TUserDefinedAxisTransform : public TAxisTransform {
public:
  explicit TUserDefinedAxisTransform(TComponent *AOwner = nullptr);

  void Assign(const TObject *ASource) override;

  const TTransformEvent &OnAxisToGraph() const { return FOnAxisToGraph; }
  void SetOnAxisToGraph(const TTransformEvent &AValue);
  const TTransformEvent &OnGraphToAxis() const { return FOnGraphToAxis; }
  void SetOnGraphToAxis(const TTransformEvent &AValue);

  double AxisToGraph(double AX) const override;
  double GraphToAxis(double AX) const override;

private:
  TTransformEvent FOnAxisToGraph;
  TTransformEvent FOnGraphToAxis;
};

} // namespace velloran
