// bench/walk_files.h
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace velloran {

// The peer benchmark's random-walk files, walk6_N.dat and walk17_N.dat (Y printed with 6 and 17
// significant digits): in the folder $VELLORAN_WALK_DATA names, else in the one the build names,
// which `make walk-data` fills.
inline std::string WalkDataFolder() {
  const char *folder = std::getenv("VELLORAN_WALK_DATA");
  return folder != nullptr && *folder != '\0' ? folder : VELLORAN_WALK_DATA_DIR;
}

inline std::string WalkFile(int64_t APoints, int ADigits = 6) {
  return WalkDataFolder() + "/walk" + std::to_string(ADigits) + "_" + std::to_string(APoints) +
         ".dat";
}

} // namespace velloran
