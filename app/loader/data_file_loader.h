// app/loader/data_file_loader.h
#pragma once

#include <cstdint>
#include <string>

namespace velloran {

class TListChartSource;
class TLoadMonitor;

// How a load reads; what the defaults choose is best for the machine it runs on.
struct TLoadSettings {
  // Threads that read parts of a large regular file at once; 0: one for each core the process
  // may run on, and none beside the caller's own on a machine of one core.
  int Workers = 0;
  // The size of those parts; 0: chosen from the file's size. Any size reads the same pairs.
  int64_t PartBytes = 0;
  // Told of the load's progress from time to time; it may abandon the load.
  TLoadMonitor *Monitor = nullptr;
};

// Appends every X/Y pair of the text file AFileName to ASource, in file order, one Add per pair
// (no update bracket, so each pair notifies). Pairs read before a failure stay in ASource.
// Raises EInOutError when the file cannot be opened, and EDataFileError (an EInOutError with the
// same message, "Invalid input" for a token that is not a number) when it fails part way. An
// allocation that fails stops the load with the message "Out of memory"; a load that the
// monitor abandons raises EAbandoned. Every Add, and so every notification, happens on the
// caller's thread, and the file is closed when the function returns.
void LoadDataFile(const std::string &AFileName, TListChartSource &ASource,
                  const TLoadSettings &ASettings = {});

} // namespace velloran
