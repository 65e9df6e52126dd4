// platform/timer.h
#pragma once

#include <cstdint>
#include <memory>

#include "platform/component.h"
#include "platform/delegate.h"

class QTimer;

namespace velloran {

// Calls OnTimer every Interval milliseconds through the message loop. It runs while Enabled,
// Interval is above 0 and OnTimer is set; any change of the three restarts the count.
class TTimer : public TComponent {
public:
  explicit TTimer(TComponent *AOwner = nullptr);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool AValue);
  uint32_t Interval() const { return FInterval; }
  virtual void SetInterval(uint32_t AValue);
  const TDelegate<void(TObject *)> &OnTimer() const { return FOnTimer; }
  void SetOnTimer(const TDelegate<void(TObject *)> &AValue);

protected:
  // One tick: calls OnTimer with this timer as the sender.
  virtual void Timer();

private:
  void UpdateTimer();

  std::unique_ptr<QTimer> FTimer;
  bool FEnabled = true;
  uint32_t FInterval = 1000;
  TDelegate<void(TObject *)> FOnTimer;
};

} // namespace velloran
