// chart/transform/linear_transform.h
#pragma once

#include "chart/transform/axis_transform.h"

namespace velloran {

// x * Scale + Offset.
class TLinearAxisTransform : public TAxisTransform {
public:
  explicit TLinearAxisTransform(TComponent *AOwner = nullptr);

  void Assign(const TObject *ASource) override;

  double Offset() const { return FOffset; }
  void SetOffset(double AValue);
  double Scale() const { return FScale; }
  // A scale of exactly 0 would make the map irreversible; it becomes 1.
  void SetScale(double AValue);

  double AxisToGraph(double AX) const override { return AX * FScale + FOffset; }
  double GraphToAxis(double AX) const override { return (AX - FOffset) / FScale; }

private:
  double FOffset = 0;
  double FScale = 1;
};

} // namespace velloran
