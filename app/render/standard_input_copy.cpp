/*
 * Drains standard input into a named temporary file, block by block, and holds that file for the
 * object's lifetime.
 */
#include "app/render/standard_input_copy.h"

#include <unistd.h>

#include <QDir>
#include <QTemporaryFile>
#include <cerrno>
#include <vector>

#include "platform/text_file.h"

namespace velloran {

TStandardInputCopy::TStandardInputCopy()
    : FFile(std::make_unique<QTemporaryFile>(QDir::tempPath() + "/velloran-stdin-XXXXXX")) {
  if (!FFile->open()) throw InOutErrorFromErrno(errno != 0 ? errno : EIO);
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, buffer.data(), buffer.size());
    if (count == 0) break;
    if (count < 0) {
      // A signal interrupted the read before any data came; try again.
      if (errno == EINTR) continue;
      throw InOutErrorFromErrno(errno);
    }
    // Keeps a stale errno from being reported for a failed write.
    errno = 0;
    if (FFile->write(buffer.data(), count) != count)
      throw InOutErrorFromErrno(errno != 0 ? errno : EIO);
  }
  // Bytes still in Qt's buffer would be missing for a reader that opens the file by name.
  if (!FFile->flush()) throw InOutErrorFromErrno(errno != 0 ? errno : EIO);
  FFileName = FFile->fileName().toStdString();
}

// Defined here because unique_ptr needs the complete QTemporaryFile to delete it.
TStandardInputCopy::~TStandardInputCopy() = default;

} // namespace velloran
