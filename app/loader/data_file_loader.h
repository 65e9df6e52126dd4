// app/loader/data_file_loader.h
#pragma once

#include <string>

namespace velloran {

class TListChartSource;

// Appends every X/Y pair of the text file AFileName to ASource, in file order, one Add per pair
// (no update bracket, so each pair notifies). Pairs read before a failure stay in ASource.
// Raises EInOutError when the file cannot be opened or read, and "Invalid input" for a token
// that is not a number. An allocation that fails stops the load with the message "Out of memory".
// A large file may be read on a second core; every Add, and so every notification, happens on
// the caller's thread, and the file is closed when the function returns.
void LoadDataFile(const std::string &AFileName, TListChartSource &ASource);

} // namespace velloran
