#include "chart/data/listener.h"

#include <algorithm>

#include "chart/data/chart_error.h"

namespace velloran {

TListener::~TListener() {
  if (IsSubscribed()) FBroadcaster->Unsubscribe(this);
}

void TListener::Detach() {
  FBroadcaster = nullptr;
  if (FClearOwnerField != nullptr) FClearOwnerField(FOwnerField);
}

TBroadcaster::~TBroadcaster() {
  // A listener detached by hand stays in the list and may have been subscribed elsewhere since;
  // that subscription is not ours to end.
  for (TListener *l : FListeners)
    if (l->FBroadcaster == this) l->Detach();
}

void TBroadcaster::Subscribe(TListener *AListener) {
  if (AListener->IsSubscribed()) throw EListenerError("Listener subscribed twice");
  if (std::find(FListeners.begin(), FListeners.end(), AListener) != FListeners.end())
    throw EListenerError("Duplicate listener");
  FListeners.push_back(AListener); // first, so that a failure leaves the listener unsubscribed
  AListener->FBroadcaster = this;
}

void TBroadcaster::Unsubscribe(TListener *AListener) {
  if (!AListener->IsSubscribed()) throw EListenerError("Listener not subscribed");
  // An entry left by a detach by hand does not count: the listener belongs to another now.
  auto it = AListener->FBroadcaster == this
                ? std::find(FListeners.begin(), FListeners.end(), AListener)
                : FListeners.end();
  if (it == FListeners.end()) throw EListenerError("Listener not found");
  AListener->Detach();
  FListeners.erase(it);
}

} // namespace velloran
