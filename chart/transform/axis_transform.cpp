/*
 * Implements what the transforms share: membership in a chain, change notices and the data item
 * kept per chart. The chain pointer and the chain's list are updated together, so a transform sits
 * in at most one list. BindChart selects the item that DrawDataItem() then returns to derived
 * classes, and DrawDataDestroyed drops that pointer when the item goes.
 */
#include "chart/transform/axis_transform.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "chart/transform/axis_transformations.h"
#include "platform/class_name.h"
#include "platform/exception.h"

namespace velloran {

TAxisTransform::TAxisTransform(TComponent *AOwner) : TIndexedComponent(AOwner) {}

TAxisTransform::~TAxisTransform() {
  // Leaving the list here is what lets the chain's destructor finish, since it deletes the last
  // entry until the list is empty.
  SetTransformations(nullptr);
  FDrawData = nullptr;
  DrawData().DeleteByOwner(this);
}

void TAxisTransform::Assign(const TObject *ASource) {
  auto *source = dynamic_cast<const TAxisTransform *>(ASource);
  if (source == nullptr) throw EAssignError(ClassNameOf(ASource), ClassNameOf(this));
  FEnabled = source->FEnabled;
}

void TAxisTransform::SetEnabled(bool AValue) {
  if (FEnabled == AValue) return;
  FEnabled = AValue;
  Changed();
}

void TAxisTransform::SetTransformations(TChartAxisTransformations *AValue) {
  // Without this check, setting the same chain again would move the transform to the end.
  if (FTransformations == AValue) return;
  if (FTransformations != nullptr) FTransformations->FList.Remove(this);
  FTransformations = AValue;
  if (FTransformations != nullptr) FTransformations->FList.Add(this);
}

int32_t TAxisTransform::GetIndex() const {
  if (FTransformations == nullptr) return -1;
  return FTransformations->FList.IndexOf(this);
}

void TAxisTransform::SetIndex(int32_t AValue) {
  if (FTransformations == nullptr) return;
  TAxisTransformList &list = FTransformations->FList;
  // With three transforms, an index of 9 becomes 2 and -4 becomes 0.
  list.Move(GetIndex(), std::clamp(AValue, 0, list.Count() - 1));
}

void TAxisTransform::MapRange(double &AMin, double &AMax) {
  if (!std::isinf(AMin)) AMin = AxisToGraph(AMin);
  if (!std::isinf(AMax)) AMax = AxisToGraph(AMax);
}

void TAxisTransform::Changed() {
  if (FTransformations != nullptr) FTransformations->Broadcaster()->Broadcast(this);
}

void TAxisTransform::BindChart(TCustomChart *AChart) {
  TDrawDataItemClass kind = PerChartDataKind();
  if (kind == nullptr) return;
  TDrawDataItem *item = DrawData().Find(AChart, this);
  if (item == nullptr) {
    // The unique_ptr keeps the new item from leaking if Add throws; after Add the registry holds
    // it, so ownership is released.
    std::unique_ptr<TDrawDataItem> created(kind(AChart, this));
    DrawData().Add(created.get());
    item = created.release();
  }
  FDrawData = item;
}

void TAxisTransform::DrawDataDestroyed(const TDrawDataItem *AItem) {
  if (FDrawData == AItem) FDrawData = nullptr;
}

} // namespace velloran
