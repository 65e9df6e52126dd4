// platform/data_file_handle.h
#pragma once

#include <cstdint>
#include <string>

namespace velloran {

// Opens AFileName for reading and returns its descriptor, which the caller closes. A FIFO
// without a writer opens at once and reads as empty; with one, reads wait for its data. A folder
// or a character device (a terminal, /dev/zero, /dev/random: it may never end) is refused as a
// file that exists but cannot be read. AOpenedSize gets a regular file's size, else -1. Raises
// EInOutError.
int OpenDataFile(const std::string &AFileName, int64_t &AOpenedSize);

} // namespace velloran
