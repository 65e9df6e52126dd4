// platform/text_file.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/exception.h"
#include "platform/plain_pair_line.h"

namespace velloran {

// In/out error codes of the failures that have a message of their own. Any other operating
// system error keeps its errno as the code.
enum : int {
  ioFileNotFound = 2,
  ioInvalidFilename = 3,
  ioTooManyOpenFiles = 4,
  ioAccessDenied = 5,
  ioInvalidFileHandle = 6,
  ioInvalidDrive = 15,
  ioInvalidInput = 106,
};

// The in/out error for an operating system error number, e.g. ENOENT -> "File not found";
// an errno without a message of its own gives "Unknown Run-Time error : 005" (for EIO).
EInOutError InOutErrorFromErrno(int AErrno);

// Reads a number in the text-input form: an optional sign, then "Inf" or "Nan" in any letter
// case, or digits with an optional fraction after '.' and an optional exponent ("e" or "E", an
// optional sign, digits). A lone point (".", "-.", "+.e5") is 0. The value is rounded once to
// extended precision and then to double, so values beyond the double range become infinite.
// Returns false when AToken is not a number (an empty token is not one).
bool TryTextToReal(std::string_view AToken, double &AValue);

// A text file opened for reading only, read in large blocks and closed by the destructor.
// Byte 26 (Ctrl-Z) ends the data wherever it stands; bytes 0..32 other than 26 are blanks.
class TTextFile {
public:
  // The bytes one read asks for.
  static constexpr std::size_t kBlockSize = 256 * 1024;

  // Raises EInOutError when the file cannot be opened, or is a folder or a character device
  // ("Access denied": a device such as /dev/zero may never end). A FIFO without a writer
  // opens at once and reads as empty.
  explicit TTextFile(const std::string &AFileName);
  ~TTextFile();
  TTextFile(const TTextFile &) = delete;
  TTextFile &operator=(const TTextFile &) = delete;

  // The size of a regular file when it was opened; -1 for a FIFO or a block device.
  int64_t OpenedSize() const { return FOpenedSize; }

  // True when no byte is left or the next byte is 26.
  bool AtEndOfData() { return Peek() < 0; }

  // Skips blanks and reads one number token (at most 255 bytes; a longer run of non-blanks is
  // cut and its rest is the next token). When the data ends after at least one blank was
  // skipped, the value is 0. Raises EInOutError "Invalid input" when the token is empty or
  // not a number.
  double ReadReal();

  // Consumes the rest of the line and its line end (LF, CR, or CR LF); stops before byte 26.
  void SkipLine();

  // ReadReal, ReadReal, SkipLine: one pair of a data file. The common line is read in one step.
  void ReadPair(double &AX, double &AY) {
    std::size_t length;
    if (FEnd - FPos >= kPairLineMargin &&
        TryReadPlainPairLine(FBuffer.get() + FPos, AX, AY, length)) [[likely]] {
      FPos += length;
      return;
    }
    AX = ReadReal();
    AY = ReadReal();
    SkipLine();
  }

private:
  static constexpr int kEndOfDataByte = 26;
  // The bytes the one-step pair reading may look at: the whole line lies within them, before the
  // end of what was read.
  static constexpr std::size_t kPairLineMargin = plain_pair_line::kWindow + 8;

  // The next byte, or -1 at the end of the data (the file's end or byte 26).
  int Peek() {
    if (FPos == FEnd) [[unlikely]]
      return PeekAfterRefill();
    const int byte = static_cast<unsigned char>(FBuffer[FPos]);
    return byte == kEndOfDataByte ? -1 : byte;
  }
  int PeekAfterRefill();
  void Refill();
  // True when at least one blank was skipped.
  bool SkipBlanks();

  int FHandle;
  std::unique_ptr<char[]> FBuffer;
  std::size_t FPos = 0;
  std::size_t FEnd = 0;
  bool FEndOfFile = false;
  int64_t FOpenedSize = -1;
};

} // namespace velloran
