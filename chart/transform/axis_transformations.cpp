#include "chart/transform/axis_transformations.h"

namespace velloran {

TChartAxisTransformations::TChartAxisTransformations(TComponent *AOwner) : TComponent(AOwner) {}

TChartAxisTransformations::~TChartAxisTransformations() {
  BeginDestroy();
  // Each transform takes itself out of the list as it goes.
  while (!FList.Empty()) delete FList.Last();
}

void TChartAxisTransformations::ResetRange() {
  for (TAxisTransform *t : FList)
    if (t->Enabled()) t->ResetRange();
}

void TChartAxisTransformations::MapRange(double &AMin, double &AMax) {
  for (TAxisTransform *t : FList)
    if (t->Enabled()) t->MapRange(AMin, AMax);
}

void TChartAxisTransformations::BindChart(TCustomChart *AChart) {
  for (TAxisTransform *t : FList)
    if (t->Enabled()) t->BindChart(AChart);
}

TChartAxisTransformations &IdentityTransformations() {
  // Deliberately never destroyed: axes of objects that die during static destruction may still
  // map through it.
  static TChartAxisTransformations *identity = new TChartAxisTransformations(nullptr);
  return *identity;
}

} // namespace velloran
