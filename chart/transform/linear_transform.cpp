/*
 * Stores the offset and scale of a linear map and announces changes made through the setters.
 * Assign writes the fields directly and so stays silent.
 */
#include "chart/transform/linear_transform.h"

namespace velloran {

TLinearAxisTransform::TLinearAxisTransform(TComponent *AOwner) : TAxisTransform(AOwner) {}

void TLinearAxisTransform::Assign(const TObject *ASource) {
  if (auto *source = dynamic_cast<const TLinearAxisTransform *>(ASource)) {
    FOffset = source->FOffset;
    FScale = source->FScale;
  }
  // Any other kind of transform supplies only its Enabled state; a source that is no transform
  // raises EAssignError.
  TAxisTransform::Assign(ASource);
}

void TLinearAxisTransform::SetOffset(double AValue) {
  if (FOffset == AValue) return;
  FOffset = AValue;
  Changed();
}

void TLinearAxisTransform::SetScale(double AValue) {
  if (FScale == AValue) return;
  FScale = AValue == 0 ? 1 : AValue;
  Changed();
}

} // namespace velloran
