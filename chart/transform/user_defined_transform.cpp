/*
 * Forwards each mapping direction to a handler supplied by the application. The two handlers are
 * stored and tested separately, so setting one leaves the other direction as it was. Replacing a
 * handler through its setter notifies the chain, because the mapped values may differ.
 */
#include "chart/transform/user_defined_transform.h"

namespace velloran {

TUserDefinedAxisTransform::TUserDefinedAxisTransform(TComponent *AOwner) : TAxisTransform(AOwner) {}

void TUserDefinedAxisTransform::Assign(const TObject *ASource) {
  if (auto *source = dynamic_cast<const TUserDefinedAxisTransform *>(ASource)) {
    FOnAxisToGraph = source->FOnAxisToGraph;
    FOnGraphToAxis = source->FOnGraphToAxis;
  }
  // The base call adds the Enabled state and rejects sources that are not transforms.
  TAxisTransform::Assign(ASource);
}

void TUserDefinedAxisTransform::SetOnAxisToGraph(const TTransformEvent &AValue) {
  if (FOnAxisToGraph == AValue) return;
  FOnAxisToGraph = AValue;
  Changed();
}

void TUserDefinedAxisTransform::SetOnGraphToAxis(const TTransformEvent &AValue) {
  if (FOnGraphToAxis == AValue) return;
  FOnGraphToAxis = AValue;
  Changed();
}

// AT starts at AX, so a handler that leaves it alone acts as the identity.
double TUserDefinedAxisTransform::AxisToGraph(double AX) const {
  if (!FOnAxisToGraph) return AX;
  double result = AX;
  FOnAxisToGraph(AX, result);
  return result;
}

double TUserDefinedAxisTransform::GraphToAxis(double AX) const {
  if (!FOnGraphToAxis) return AX;
  // Starting from AX gives the reverse direction the same fallback: a handler that never writes
  // its second argument returns the input.
  double result = AX;
  FOnGraphToAxis(AX, result);
  return result;
}

} // namespace velloran
