// bench/resident_memory.h
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace velloran {

// The bytes of the process now resident in memory.
inline int64_t ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

// The process's resident high-water mark in bytes (what ru_maxrss reports).
inline int64_t PeakResidentBytes() {
  int64_t kilobytes = 0;
  if (FILE *status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
    std::fclose(status);
  }
  return kilobytes * 1024;
}

// Lowers the high-water mark to the present resident size, so that the next peak is the next
// measurement's own and not one of an earlier, larger run.
inline void ResetPeakResident() {
  if (FILE *refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

} // namespace velloran
