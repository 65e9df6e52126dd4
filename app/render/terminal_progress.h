// app/render/terminal_progress.h
#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "app/loader/load_monitor.h"

namespace velloran {

// The progress of a long load on one line of a terminal: "reading data.dat: 1200.0 of 2800.0 MB
// (43 %)", rewritten in place and wiped when the load ends. Writes nothing when AShown is
// false (standard error is no terminal) or the load takes less than about a second.
class TTerminalProgress : public TLoadMonitor {
public:
  TTerminalProgress(std::ostream &AOut, std::string AFileName, bool AShown);
  // Wipes the line.
  ~TTerminalProgress() override;
  TTerminalProgress(const TTerminalProgress &) = delete;
  TTerminalProgress &operator=(const TTerminalProgress &) = delete;

  bool Continue(int64_t ABytesRead, int64_t AFileBytes) override;

private:
  std::ostream &FOut;
  std::string FFileName;
  bool FShown;
  bool FWritten = false;
  std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point FLastLine;
};

} // namespace velloran
