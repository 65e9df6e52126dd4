// platform/text_file.h
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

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
  // Another reader of AFile, a regular file, with a buffer of its own, reading from byte
  // AOffset on. AFile must outlive it.
  TTextFile(const TTextFile &AFile, int64_t AOffset);
  ~TTextFile();
  TTextFile(const TTextFile &) = delete;
  TTextFile &operator=(const TTextFile &) = delete;

  // The size of a regular file when it was opened; -1 for a FIFO or a block device.
  int64_t OpenedSize() const { return FOpenedSize; }

  // The bytes read from the file and not yet consumed.
  std::size_t BufferedBytes() const { return FEnd - FPos; }
  // The position of the next byte in the file.
  int64_t Offset() const { return FBase + static_cast<int64_t>(FPos); }
  // Reads on from byte AOffset (a reader of a regular file made by the second constructor).
  void Seek(int64_t AOffset);
  // A reader made by the second constructor reads little beyond AOffset: what its caller will
  // not need is not copied.
  void SetReadUntil(int64_t AOffset) { FReadUntil = AOffset; }

  // Reading a FIFO or a device waits for its writer; while it waits, a set *AStop ends the wait
  // with EAbandoned. Regular files do not wait.
  void SetStopFlag(const std::atomic<bool> *AStop) { FStop = AStop; }

  // The line ends (LF, CR, or CR LF, each counted once) before byte AOffset, which may not lie
  // before the bytes read last. Reads a regular file again from its start.
  int64_t LineEndsBefore(int64_t AOffset);
  // Up to ACount bytes from AOffset on (fewer at the end of the file), from the bytes read last
  // or, in a regular file, from the file; empty when they are gone.
  std::string BytesAt(int64_t AOffset, std::size_t ACount);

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
  ssize_t ReadMore(char *ATo, std::size_t ACount);
  void WaitForInput();
  void CountDroppedLineEnds(std::size_t ACount);
  // True when at least one blank was skipped.
  bool SkipBlanks();

  int FHandle;
  bool FOwnsHandle = true;
  // Reads with pread at FBase + FEnd instead of read: a second reader of a regular file.
  bool FPositioned = false;
  std::unique_ptr<char[]> FBuffer;
  int64_t FBase = 0; // the position of FBuffer[0] in the file
  int64_t FReadUntil = -1;
  const std::atomic<bool> *FStop = nullptr;
  // A FIFO cannot be read again: the line ends of the bytes dropped from the buffer are counted.
  int64_t FDroppedLineEnds = 0;
  char FLastDroppedByte = 0;
  std::size_t FPos = 0;
  std::size_t FEnd = 0;
  bool FEndOfFile = false;
  int64_t FOpenedSize = -1;
};

} // namespace velloran
