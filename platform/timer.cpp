/*
 * Drives OnTimer from a QTimer. The setters store a changed value and pass through UpdateTimer,
 * which stops the QTimer and starts it again if the conditions hold.
 */
#include "platform/timer.h"

#include <QTimer>
#include <algorithm>
#include <cstdint>

namespace velloran {

TTimer::TTimer(TComponent *AOwner) : TComponent(AOwner), FTimer(std::make_unique<QTimer>()) {
  QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Timer(); });
}

// Defined here because destroying the unique_ptr needs the complete QTimer, which the header only
// declares.
TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool AValue) {
  if (FEnabled == AValue) return;
  FEnabled = AValue;
  UpdateTimer();
}

void TTimer::SetInterval(uint32_t AValue) {
  if (FInterval == AValue) return;
  FInterval = AValue;
  UpdateTimer();
}

void TTimer::SetOnTimer(const TDelegate<void(TObject *)> &AValue) {
  if (FOnTimer == AValue) return;
  FOnTimer = AValue;
  UpdateTimer();
}

void TTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

void TTimer::UpdateTimer() {
  // Stopping first covers both the switch-off and the restart.
  FTimer->stop();
  if (FEnabled && FInterval > 0 && FOnTimer)
    FTimer->start(static_cast<int>(std::min<uint32_t>(FInterval, INT32_MAX)));
}

} // namespace velloran
