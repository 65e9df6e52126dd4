#include "chart/transform/logarithm_transform.h"

#include <cmath>
#include <cstdint>

#include "platform/exception.h"
#include "platform/special_values.h"

namespace velloran {

namespace {

// By repeated squaring, so that whole powers of a whole base stay exact.
long double IntPower(long double ABase, uint32_t AExponent) {
  long double result = 1;
  while (AExponent != 0) {
    if (AExponent & 1) result *= ABase;
    ABase *= ABase;
    AExponent >>= 1;
  }
  return result;
}

} // namespace

TLogarithmAxisTransform::TLogarithmAxisTransform(TComponent *AOwner) : TAxisTransform(AOwner) {
  StoreBase(std::numbers::e);
}

void TLogarithmAxisTransform::Assign(const TObject *ASource) {
  if (auto *source = dynamic_cast<const TLogarithmAxisTransform *>(ASource)) {
    StoreBase(source->FBase);
    return;
  }
  TAxisTransform::Assign(ASource);
}

void TLogarithmAxisTransform::SetBase(double AValue) {
  if (FBase == AValue) return;
  if (!(AValue > 0) || AValue == 1) throw Exception("Logarithm base must be > 0 and <> 1.");
  StoreBase(AValue);
  Changed();
}

void TLogarithmAxisTransform::StoreBase(double AValue) {
  FBase = AValue;
  FLnBase = std::log(static_cast<long double>(AValue));
}

double TLogarithmAxisTransform::AxisToGraph(double AX) const {
  if (!(AX > 0)) return -kInfinity; // NaN too
  // One rounding to double at the end makes exact powers of the base whole (1000 -> 3).
  return static_cast<double>(std::log(static_cast<long double>(AX)) / FLnBase);
}

double TLogarithmAxisTransform::GraphToAxis(double AX) const {
  if (AX == 0) return 1;
  // The inverse of what non-positive values map to, whichever side of 1 the base lies.
  if (AX == -kInfinity) return 0;
  if (std::fabs(AX) <= 2147483647.0 && AX == std::trunc(AX)) {
    long double power = IntPower(FBase, static_cast<uint32_t>(std::fabs(AX)));
    return static_cast<double>(AX < 0 ? 1 / power : power);
  }
  return static_cast<double>(std::exp(static_cast<long double>(AX) * FLnBase));
}

} // namespace velloran
