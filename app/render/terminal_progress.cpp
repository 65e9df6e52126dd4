/*
 * Shows a load's progress as a single terminal line that Continue rewrites and the destructor
 * wipes.
 */
#include "app/render/terminal_progress.h"

#include <cstdio>

namespace velloran {

namespace {

constexpr std::chrono::milliseconds kQuiet{1000};
constexpr std::chrono::milliseconds kBetweenLines{200};

std::string Megabytes(int64_t ABytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(ABytes) / 1e6);
  return text;
}

} // namespace

TTerminalProgress::TTerminalProgress(std::ostream &AOut, std::string AFileName, bool AShown)
    : FOut(AOut), FFileName(std::move(AFileName)), FShown(AShown) {}

TTerminalProgress::~TTerminalProgress() {
  if (FWritten) FOut << "\r\x1b[K" << std::flush;
}

bool TTerminalProgress::Continue(int64_t ABytesRead, int64_t AFileBytes) {
  const auto now = std::chrono::steady_clock::now();
  // Silent for the first second after construction, then at most one line every 200 ms, however
  // often the loader calls.
  if (!FShown || now - FStart < kQuiet || now - FLastLine < kBetweenLines) return true;
  FLastLine = now;
  // The return and the erase sequence clear the old line first, so a shorter text leaves no
  // remains.
  FOut << "\r\x1b[Kreading " << FFileName << ": " << Megabytes(ABytesRead);
  if (AFileBytes > 0)
    FOut << " of " << Megabytes(AFileBytes) << " MB (" << 100 * ABytesRead / AFileBytes << " %)";
  else
    FOut << " MB";
  FOut << std::flush;
  FWritten = true;
  return true;
}

} // namespace velloran
