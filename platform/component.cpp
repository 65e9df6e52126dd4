/*
 * Keeps the ownership tree and the links between components that want to hear of each other's end.
 * Both are stored on two sides, an owner's list with the child's FOwner and a pair of
 * FFreeNotifies entries, and the methods here change both sides together. Destruction tells the
 * linked components, then destroys the owned ones, then leaves the owner.
 */
#include "platform/component.h"

#include <algorithm>

#include "platform/exception.h"

namespace velloran {

namespace {
void Erase(std::vector<TComponent *> &AList, TComponent *AItem) {
  auto it = std::find(AList.begin(), AList.end(), AItem);
  if (it != AList.end()) AList.erase(it);
}
} // namespace

TComponent::TComponent(TComponent *AOwner) {
  // The owner is notified while only the TComponent part exists, so its handler can't use the
  // derived class yet.
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  FDestroying = true;
  // Whoever asked is told first, while this component is still whole as a TComponent.
  auto notifies = FFreeNotifies;
  FFreeNotifies.clear();
  for (TComponent *c : notifies) {
    Erase(c->FFreeNotifies, this);
    c->Notification(this, opRemove);
  }
  // The derived parts are gone by now, so this component's own overrides of Notification no longer
  // hear of these removals.
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

TComponent *TComponent::Components(int AIndex) const {
  if (AIndex < 0 || AIndex >= ComponentCount()) throw EListError(AIndex);
  return FComponents[static_cast<size_t>(AIndex)];
}

void TComponent::InsertComponent(TComponent *AComponent) {
  if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  NotifyAll(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent *AComponent) {
  if (AComponent->FOwner != this) return;
  NotifyAll(AComponent, opRemove);
  Erase(FComponents, AComponent);
  AComponent->FOwner = nullptr;
}

void TComponent::FreeNotification(TComponent *AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent *AComponent) {
  Erase(FFreeNotifies, AComponent);
  Erase(AComponent->FFreeNotifies, this);
}

void TComponent::Notification(TComponent *, TOperation) {}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent *last = FComponents.back();
    // Taken off the list before deletion, so the child's destructor finds no owner and leaves this
    // list alone.
    RemoveComponent(last);
    delete last;
  }
}

void TComponent::NotifyAll(TComponent *AComponent, TOperation AOperation) {
  Notification(AComponent, AOperation);
  // The list may change while the components react.
  auto components = FComponents;
  for (TComponent *c : components)
    if (c != AComponent) c->Notification(AComponent, AOperation);
}

} // namespace velloran
