#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <poll.h>
#include <unistd.h>

#include "platform/data_file_handle.h"
#include "platform/format.h"
#include "platform/number_text.h"
#include "platform/plain_decimal.h"

namespace velloran {

namespace {

constexpr std::size_t kMaxTokenLength = 255;
bool IsBlank(int AByte) { return AByte >= 0 && AByte <= 32 && AByte != 26; }

// Blanks are 0..32 and byte 26 ends the data, so every other byte belongs to a token.
bool IsTokenByte(char AByte) { return static_cast<unsigned char>(AByte) > 32; }

// The decimal digits of a number, kept as an integer while they fit in 19 digits.
struct TDecimalScan {
  uint64_t Mantissa = 0;
  int Significant = 0; // digits in Mantissa, leading zeros not counted
  int Exponent = 0;    // the value is Mantissa * 10^Exponent
  bool Exact = true;   // false when more than 19 significant digits were given
  bool Any = false;    // a digit or the point was seen

  void AddDigit(char ADigit, bool AInFraction) {
    if (Mantissa == 0 && ADigit == '0') {
      if (AInFraction) --Exponent;
      return;
    }
    if (Significant == 19) {
      Exact = false;
      return;
    }
    Mantissa = Mantissa * 10 + static_cast<uint64_t>(ADigit - '0');
    ++Significant;
    if (AInFraction) --Exponent;
  }
};

// Scans "digits[.digits][(e|E)[sign]digits]"; false when AText has another form.
bool ScanDecimal(std::string_view AText, TDecimalScan &AScan) {
  std::size_t i = 0;
  for (; i < AText.size() && IsDigit(AText[i]); ++i) {
    AScan.AddDigit(AText[i], false);
    AScan.Any = true;
  }
  if (i < AText.size() && AText[i] == '.') {
    AScan.Any = true;
    for (++i; i < AText.size() && IsDigit(AText[i]); ++i) AScan.AddDigit(AText[i], true);
  }
  if (!AScan.Any) return false;
  if (i < AText.size() && (AText[i] == 'e' || AText[i] == 'E')) {
    ++i;
    const bool negative = i < AText.size() && AText[i] == '-';
    if (i < AText.size() && (AText[i] == '+' || AText[i] == '-')) ++i;
    const std::size_t start = i;
    int exponent = 0;
    for (; i < AText.size() && IsDigit(AText[i]); ++i)
      if (exponent < 100000) exponent = exponent * 10 + (AText[i] - '0');
    if (i == start) return false;
    AScan.Exponent += negative ? -exponent : exponent;
  }
  return i == AText.size();
}

// AText is known to be a well-formed number with digits.
long double ConvertSlowly(std::string_view AText) {
  char text[kMaxTokenLength + 1];
  std::string copy;
  const char *terminated = text;
  if (AText.size() <= kMaxTokenLength) {
    AText.copy(text, AText.size());
    text[AText.size()] = '\0';
  } else {
    copy.assign(AText);
    terminated = copy.c_str();
  }
  // Out of the extended range: infinity or zero, which is what strtold_l gives (with ERANGE).
  return strtold_l(terminated, nullptr, CLocale());
}

} // namespace

EInOutError InOutErrorFromErrno(int AErrno) {
  switch (AErrno) {
  case ENOENT:
    return EInOutError(ioFileNotFound, "File not found");
  case ENOTDIR:
  case ENAMETOOLONG:
  case EINVAL:
  case ELOOP:
    return EInOutError(ioInvalidFilename, "Invalid filename");
  case EMFILE:
  case ENFILE:
    return EInOutError(ioTooManyOpenFiles, "Too many open files");
  case EACCES:
  case EPERM:
  case EISDIR: // a folder is there, but it cannot be read as a file
    return EInOutError(ioAccessDenied, "Access denied");
  case EBADF:
    return EInOutError(ioInvalidFileHandle, "Invalid file handle");
  case ENXIO:
  case ENODEV:
    return EInOutError(ioInvalidDrive, "Invalid drive specified");
  default:
    return EInOutError(AErrno, Format("Unknown Run-Time error : %3.3d", {int64_t{AErrno}}));
  }
}

bool TryTextToReal(std::string_view AToken, double &AValue) {
  const bool negative = !AToken.empty() && AToken[0] == '-';
  std::string_view unsignedText = AToken;
  if (!AToken.empty() && (AToken[0] == '-' || AToken[0] == '+')) unsignedText.remove_prefix(1);
  if (TryInfinityOrNaN(unsignedText, negative, AValue)) return true;
  TDecimalScan scan;
  if (!ScanDecimal(unsignedText, scan)) return false;
  long double value;
  if (scan.Exact && scan.Mantissa == 0) {
    value = 0; // also a lone point
  } else if (scan.Exact && scan.Exponent >= -plain_decimal::kMaxExactPower &&
             scan.Exponent <= plain_decimal::kMaxExactPower) {
    // Both operands are exact, so the one rounding of the product or quotient gives the same
    // extended value as a full conversion.
    const long double mantissa = static_cast<long double>(scan.Mantissa);
    value = scan.Exponent >= 0 ? mantissa * plain_decimal::kPowersOfTen.Values[scan.Exponent]
                               : mantissa / plain_decimal::kPowersOfTen.Values[-scan.Exponent];
  } else {
    value = ConvertSlowly(unsignedText);
  }
  AValue = static_cast<double>(negative ? -value : value);
  return true;
}

TTextFile::TTextFile(const std::string &AFileName)
    // The byte 26 after the data, and 8 bytes that the digit reader may look at beyond it.
    : FBuffer(std::make_unique<char[]>(kBlockSize + 1 + 8)) {
  // A FIFO stays non-blocking: a read that finds no data waits in poll(), where a stop flag can
  // end the wait.
  FHandle = OpenDataFile(AFileName, FOpenedSize, fiWaitInPoll);
  FBuffer[0] = kEndOfDataByte;
}

TTextFile::TTextFile(const TTextFile &AFile, int64_t AOffset)
    : FHandle(AFile.FHandle), FOwnsHandle(false), FPositioned(true),
      FBuffer(std::make_unique<char[]>(kBlockSize + 1 + 8)), FOpenedSize(AFile.FOpenedSize) {
  Seek(AOffset);
}

TTextFile::~TTextFile() {
  if (FOwnsHandle) ::close(FHandle);
}

void TTextFile::Seek(int64_t AOffset) {
  FBase = AOffset;
  FPos = 0;
  FEnd = 0;
  FEndOfFile = false;
  FBuffer[0] = kEndOfDataByte;
}

ssize_t TTextFile::ReadMore(char *ATo, std::size_t ACount) {
  if (!FPositioned) {
    for (;;) {
      const ssize_t count = ::read(FHandle, ATo, ACount);
      if (count >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return count;
      WaitForInput();
    }
  }
  const int64_t at = FBase + static_cast<int64_t>(FEnd);
  // A little past the point asked for, so that a token or line end that runs over it is whole.
  if (FReadUntil >= 0)
    ACount = std::min<std::size_t>(
        ACount, static_cast<std::size_t>(std::max<int64_t>(FReadUntil - at, 0)) + 4096);
  return ::pread(FHandle, ATo, ACount, at);
}

void TTextFile::WaitForInput() {
  pollfd input{FHandle, POLLIN, 0};
  for (;;) {
    if (FStop != nullptr && FStop->load(std::memory_order_relaxed)) throw EAbandoned();
    const int ready = ::poll(&input, 1, FStop != nullptr ? 50 : -1);
    if (ready > 0) return;                   // data, or the writer's end
    if (ready < 0 && errno != EINTR) return; // read() reports what is wrong
  }
}

namespace {

// The line ends in AText (LF, CR, or CR LF, each counted once), after ABefore, the byte before
// it; ABefore becomes AText's last byte.
int64_t CountLineEnds(const char *AText, std::size_t ACount, char &ABefore) {
  int64_t ends = 0;
  for (std::size_t i = 0; i < ACount; ++i) {
    ends += AText[i] == '\r' || (AText[i] == '\n' && ABefore != '\r');
    ABefore = AText[i];
  }
  return ends;
}

} // namespace

void TTextFile::CountDroppedLineEnds(std::size_t ACount) {
  FDroppedLineEnds += CountLineEnds(FBuffer.get(), ACount, FLastDroppedByte);
}

int64_t TTextFile::LineEndsBefore(int64_t AOffset) {
  if (FOpenedSize >= 0) {
    std::unique_ptr<char[]> block = std::make_unique<char[]>(kBlockSize);
    int64_t ends = 0;
    char before = 0;
    for (int64_t at = 0; at < AOffset;) {
      const ssize_t count =
          ::pread(FHandle, block.get(),
                  static_cast<std::size_t>(std::min<int64_t>(kBlockSize, AOffset - at)), at);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) break;
      ends += CountLineEnds(block.get(), static_cast<std::size_t>(count), before);
      at += count;
    }
    return ends;
  }
  char before = FLastDroppedByte;
  const int64_t inBuffer = std::clamp<int64_t>(AOffset - FBase, 0, static_cast<int64_t>(FEnd));
  return FDroppedLineEnds +
         CountLineEnds(FBuffer.get(), static_cast<std::size_t>(inBuffer), before);
}

std::string TTextFile::BytesAt(int64_t AOffset, std::size_t ACount) {
  if (AOffset >= FBase && AOffset <= FBase + static_cast<int64_t>(FEnd) &&
      (FOpenedSize < 0 ||
       FBase + static_cast<int64_t>(FEnd) - AOffset >= static_cast<int64_t>(ACount) ||
       FEndOfFile)) {
    const std::size_t from = static_cast<std::size_t>(AOffset - FBase);
    return std::string(FBuffer.get() + from, std::min(ACount, FEnd - from));
  }
  if (FOpenedSize < 0) return {};
  std::string bytes(ACount, '\0');
  ssize_t count;
  do {
    count = ::pread(FHandle, bytes.data(), ACount, AOffset);
  } while (count < 0 && errno == EINTR);
  bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  return bytes;
}

// Keeps the unread bytes, moved to the front, and appends what one read gives. A byte 26 stands
// after the last byte read, so that the scans stop there without a bounds check.
void TTextFile::Refill() {
  const std::size_t kept = FEnd - FPos;
  if (FOpenedSize < 0) CountDroppedLineEnds(FPos);
  std::memmove(FBuffer.get(), FBuffer.get() + FPos, kept);
  FBase += static_cast<int64_t>(FPos);
  FPos = 0;
  FEnd = kept;
  for (;;) {
    const ssize_t count = ReadMore(FBuffer.get() + FEnd, kBlockSize - FEnd);
    if (count > 0) {
      FEnd += static_cast<std::size_t>(count);
      break;
    }
    if (count == 0) {
      FEndOfFile = true;
      break;
    }
    if (errno != EINTR) throw InOutErrorFromErrno(errno);
  }
  FBuffer[FEnd] = kEndOfDataByte;
}

int TTextFile::PeekAfterRefill() {
  if (FEndOfFile) return -1;
  Refill();
  if (FPos == FEnd) return -1;
  const int byte = static_cast<unsigned char>(FBuffer[FPos]);
  return byte == kEndOfDataByte ? -1 : byte;
}

bool TTextFile::SkipBlanks() {
  bool skipped = false;
  for (;;) {
    const char *const start = FBuffer.get() + FPos;
    const char *p = start;
    while (IsBlank(static_cast<unsigned char>(*p))) ++p; // the byte 26 after the end stops it
    FPos += static_cast<std::size_t>(p - start);
    skipped = skipped || p != start;
    if (FPos < FEnd || FEndOfFile) return skipped;
    Refill();
  }
}

double TTextFile::ReadReal() {
  // Most tokens follow one blank, or none, well inside the buffer: no call for the blanks then.
  const bool oneBlank = IsBlank(static_cast<unsigned char>(FBuffer[FPos]));
  if (FEnd - FPos > kMaxTokenLength + 1 && IsTokenByte(FBuffer[FPos + oneBlank])) [[likely]] {
    FPos += oneBlank;
  } else {
    if (SkipBlanks() && Peek() < 0) return 0;
    // The whole token (at most 255 bytes) is read from the buffer in one piece. A token whose end
    // is there already needs no more: a FIFO's writer may not send more for a long time.
    while (FEnd - FPos <= kMaxTokenLength && !FEndOfFile &&
           std::none_of(FBuffer.get() + FPos, FBuffer.get() + FEnd,
                        [](char AByte) { return !IsTokenByte(AByte); }))
      Refill();
  }
  const char *const start = FBuffer.get() + FPos;
  double value = 0;
  std::size_t length = 0;
  if (!TryReadPlainDecimal(start, kMaxTokenLength, value, length)) {
    const std::size_t available = std::min(FEnd - FPos, kMaxTokenLength);
    while (length < available && IsTokenByte(start[length])) ++length;
    if (!TryTextToReal({start, length}, value)) throw EInOutError(ioInvalidInput, "Invalid input");
  }
  FPos += length;
  return value;
}

void TTextFile::SkipLine() {
  if (FPos < FEnd && FBuffer[FPos] == '\n') [[likely]] {
    ++FPos;
    return;
  }
  for (;;) {
    const char *const start = FBuffer.get() + FPos;
    const char *p = start;
    while (*p != '\n' && *p != '\r' && *p != kEndOfDataByte) ++p;
    FPos += static_cast<std::size_t>(p - start);
    if (FPos == FEnd) {
      if (FEndOfFile) return;
      Refill();
      continue;
    }
    if (*p == kEndOfDataByte) return;
    ++FPos;
    if (*p == '\r' && Peek() == '\n') ++FPos;
    return;
  }
}

} // namespace velloran
