#include "platform/data_file_handle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/scope_guard.h"
#include "platform/text_file.h"

namespace velloran {

namespace {

void CheckKindOfFile(int AHandle, int64_t &AOpenedSize, TFifoInput AFifoInput) {
  struct stat status;
  if (::fstat(AHandle, &status) != 0) throw InOutErrorFromErrno(errno);
  if (S_ISCHR(status.st_mode) || S_ISDIR(status.st_mode)) throw InOutErrorFromErrno(EACCES);
  if (S_ISFIFO(status.st_mode)) {
    if (AFifoInput == fiWaitInPoll) return;
    // Opened without blocking; the reads wait for a writer's data.
    const int flags = ::fcntl(AHandle, F_GETFL);
    if (flags < 0 || ::fcntl(AHandle, F_SETFL, flags & ~O_NONBLOCK) < 0)
      throw InOutErrorFromErrno(errno);
    return;
  }
  if (S_ISREG(status.st_mode)) AOpenedSize = status.st_size;
  ::posix_fadvise(AHandle, 0, 0, POSIX_FADV_SEQUENTIAL);
}

} // namespace

int OpenDataFile(const std::string &AFileName, int64_t &AOpenedSize, TFifoInput AFifoInput) {
  AOpenedSize = -1;
  // A NUL inside the name would silently open another file.
  if (AFileName.find('\0') != std::string::npos) throw InOutErrorFromErrno(EINVAL);
  // Not blocking: a FIFO that nobody writes to would otherwise hold open() forever.
  int handle;
  do {
    handle = ::open(AFileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) throw InOutErrorFromErrno(errno);
  UndoOnFailure([&] { CheckKindOfFile(handle, AOpenedSize, AFifoInput); },
                [handle] { ::close(handle); });
  return handle;
}

} // namespace velloran
