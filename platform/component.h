// platform/component.h
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"

namespace velloran {

enum TOperation { opInsert, opRemove };

// The component model: a component has a name and an owner; the owner destroys the components
// it owns, last first, when it is destroyed itself. Components that asked for it are told when
// another component goes away, so that they can drop their references to it.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent *AOwner = nullptr);
  ~TComponent() override;

  TComponent(const TComponent &) = delete;
  TComponent &operator=(const TComponent &) = delete;

  const std::string &Name() const { return FName; }
  virtual void SetName(const std::string &AValue) { FName = AValue; }

  TComponent *Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent *Components(int AIndex) const;

  // Takes AComponent over from its current owner (if any).
  void InsertComponent(TComponent *AComponent);
  // Gives AComponent up without destroying it.
  void RemoveComponent(TComponent *AComponent);

  // Links the two components so that each is told (Notification(..., opRemove)) when the
  // other dies.
  void FreeNotification(TComponent *AComponent);
  void RemoveFreeNotification(TComponent *AComponent);

  // True from the start of destruction on.
  bool Destroying() const { return FDestroying; }

protected:
  // Called on the owner's components when a sibling is inserted or removed, and on the
  // components that asked through FreeNotification when a component dies.
  virtual void Notification(TComponent *AComponent, TOperation AOperation);

  // Destroys the owned components, last first. A derived destructor calls it first when its
  // components refer back to members of the derived class.
  void DestroyComponents();
  // Marks the component as being destroyed; a derived destructor calls it before it tears down
  // anything its owned components could still reach.
  void BeginDestroy() { FDestroying = true; }

private:
  void NotifyAll(TComponent *AComponent, TOperation AOperation);

  std::string FName;
  TComponent *FOwner = nullptr;
  std::vector<TComponent *> FComponents;
  std::vector<TComponent *> FFreeNotifies;
  bool FDestroying = false;
};

} // namespace velloran
