#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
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
  FHandle = OpenDataFile(AFileName, FOpenedSize);
  FBuffer[0] = kEndOfDataByte;
}

TTextFile::~TTextFile() { ::close(FHandle); }

// Keeps the unread bytes, moved to the front, and appends what one read gives. A byte 26 stands
// after the last byte read, so that the scans stop there without a bounds check.
void TTextFile::Refill() {
  const std::size_t kept = FEnd - FPos;
  std::memmove(FBuffer.get(), FBuffer.get() + FPos, kept);
  FPos = 0;
  FEnd = kept;
  for (;;) {
    const ssize_t count = ::read(FHandle, FBuffer.get() + FEnd, kBlockSize - FEnd);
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
    // The whole token (at most 255 bytes) is read from the buffer in one piece.
    while (FEnd - FPos <= kMaxTokenLength && !FEndOfFile) Refill();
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
