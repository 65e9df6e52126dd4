// chart/data/listener.h
#pragma once

#include <cstddef>
#include <vector>

#include "platform/delegate.h"
#include "platform/object.h"

namespace velloran {

class TBroadcaster;

using TNotifyHandler = TDelegate<void(TObject *ASender)>;

// A dependent's subscription to a broadcaster. It also carries the dependent's reference to the
// broadcasting object, so that the reference is cleared when that object dies first.
class TListener {
public:
  // AOwnerField: the dependent's reference to the object it listens to, or nullptr.
  template <typename T>
  TListener(T **AOwnerField, TNotifyHandler AHandler)
      : FOwnerField(AOwnerField), FClearOwnerField(AOwnerField ? &ClearField<T> : nullptr),
        FHandler(AHandler) {}
  TListener(std::nullptr_t, TNotifyHandler AHandler) : FHandler(AHandler) {}
  explicit TListener(TNotifyHandler AHandler = {}) : FHandler(AHandler) {}
  virtual ~TListener();

  TListener(const TListener &) = delete;
  TListener &operator=(const TListener &) = delete;

  bool IsSubscribed() const { return FBroadcaster != nullptr; }
  TBroadcaster *Broadcaster() const { return FBroadcaster; }

  void Notify(TObject *ASender) {
    if (FHandler) FHandler(ASender);
  }

  // Forgets the broadcaster and clears the owner's reference; nothing is notified. The
  // broadcaster calls it. Called by hand, it leaves the listener in the broadcaster's list, which
  // then must not outlive the listener.
  virtual void Detach();

private:
  friend class TBroadcaster;

  template <typename T> static void ClearField(void *AField) {
    *static_cast<T **>(AField) = nullptr;
  }

  TBroadcaster *FBroadcaster = nullptr;
  void *FOwnerField = nullptr;
  void (*FClearOwnerField)(void *) = nullptr;
  TNotifyHandler FHandler;
};

// The listeners of one object, in the order of subscription. It does not own them.
class TBroadcaster {
public:
  TBroadcaster() = default;
  ~TBroadcaster();

  TBroadcaster(const TBroadcaster &) = delete;
  TBroadcaster &operator=(const TBroadcaster &) = delete;

  void Subscribe(TListener *AListener);
  void Unsubscribe(TListener *AListener);
  void Broadcast(TObject *ASender) {
    if (FMuted) return;
    // Walked by position: handlers must not change this list.
    for (size_t i = 0; i < FListeners.size(); ++i) FListeners[i]->Notify(ASender);
  }

  bool Muted() const { return FMuted; }
  void SetMuted(bool AValue) { FMuted = AValue; }

  int Count() const { return static_cast<int>(FListeners.size()); }

private:
  std::vector<TListener *> FListeners;
  bool FMuted = false;
};

} // namespace velloran
