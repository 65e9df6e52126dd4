// tests/draw/recording_drawer.h
#pragma once

#include "support/log_drawer.h"

namespace velloran::testing {

// The shared log drawer with lines 12 pixels high, under the name the tool tests know it by.
class TRecordingDrawer : public TLogDrawer {
public:
  TRecordingDrawer() : TLogDrawer(12) {}
};

} // namespace velloran::testing
