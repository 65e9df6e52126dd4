// app/loader/load_monitor.h
#pragma once

#include <cstdint>

namespace velloran {

// Watches a load from the thread that adds the pairs, which it may use to keep a window alive.
class TLoadMonitor {
public:
  virtual ~TLoadMonitor() = default;

  // Called once the file is open, then now and then while the load runs (every 50 ms while it
  // waits for input):
  // ABytesRead of the file's AFileBytes (-1 when the size is not known, as for a FIFO) are read.
  // False abandons the load.
  virtual bool Continue(int64_t ABytesRead, int64_t AFileBytes) = 0;
};

} // namespace velloran
