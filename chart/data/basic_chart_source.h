// chart/data/basic_chart_source.h
#pragma once

#include <cstdint>
#include <memory>

#include "chart/data/listener.h"
#include "platform/component.h"

namespace velloran {

// A component that announces its changes through its broadcaster, unless a change is bracketed
// by BeginUpdate/EndUpdate, which then announces once.
class TBasicChartSource : public TComponent {
public:
  explicit TBasicChartSource(TComponent *AOwner = nullptr);
  ~TBasicChartSource() override;

  TBroadcaster *Broadcaster() const { return FBroadcaster.get(); }

  virtual void BeginUpdate();
  // An unmatched call drives the count below 0; it still notifies.
  virtual void EndUpdate();

  bool IsUpdating() const { return FUpdateCount > 0; }
  // Tells every listener, with this source as sender, unless updating.
  void Notify() {
    if (!IsUpdating()) FBroadcaster->Broadcast(this);
  }

protected:
  int32_t FUpdateCount = 0;

private:
  std::unique_ptr<TBroadcaster> FBroadcaster;
};

} // namespace velloran
