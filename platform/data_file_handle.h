// platform/data_file_handle.h
#pragma once

#include <cstdint>
#include <string>

namespace velloran {

// How reads of a FIFO wait for its writer's data: in read() itself, or by a read that fails with
// EAGAIN, so that the reader can wait in poll() and stop waiting when asked to.
enum TFifoInput { fiBlockingReads, fiWaitInPoll };

// Opens AFileName for reading and returns its descriptor, which the caller closes. A FIFO
// without a writer opens at once and reads as empty; with one, reads wait for its data as
// AFifoInput says. A folder or a character device (a terminal, /dev/zero, /dev/random: it may
// never end) is refused as a file that exists but cannot be read. AOpenedSize gets a regular
// file's size, else -1. Raises EInOutError.
int OpenDataFile(const std::string &AFileName, int64_t &AOpenedSize,
                 TFifoInput AFifoInput = fiBlockingReads);

} // namespace velloran
