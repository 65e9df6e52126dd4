#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <locale.h>
#include <unistd.h>

#include "platform/format.h"
#include "platform/number_text.h"

namespace velloran {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kMaxTokenLength = 255;
constexpr int kEndOfDataByte = 26;

bool IsBlank(int AByte) { return AByte >= 0 && AByte <= 32 && AByte != kEndOfDataByte; }

// Blanks are 0..32 and byte 26 ends the data, so every other byte belongs to a token.
bool IsTokenByte(char AByte) { return static_cast<unsigned char>(AByte) > 32; }

// Powers of ten that an extended real holds exactly (5^27 < 2^64).
constexpr int kMaxExactPower = 27;
constexpr auto kPowersOfTen = [] {
  struct {
    long double Values[kMaxExactPower + 1];
  } table{};
  table.Values[0] = 1;
  for (int i = 1; i <= kMaxExactPower; ++i) table.Values[i] = table.Values[i - 1] * 10;
  return table;
}();
static_assert(std::numeric_limits<long double>::digits >= 64);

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
  } else if (scan.Exact && scan.Exponent >= -kMaxExactPower && scan.Exponent <= kMaxExactPower) {
    // Both operands are exact, so the one rounding of the product or quotient gives the same
    // extended value as a full conversion.
    const long double mantissa = static_cast<long double>(scan.Mantissa);
    value = scan.Exponent >= 0 ? mantissa * kPowersOfTen.Values[scan.Exponent]
                               : mantissa / kPowersOfTen.Values[-scan.Exponent];
  } else {
    value = ConvertSlowly(unsignedText);
  }
  AValue = static_cast<double>(negative ? -value : value);
  return true;
}

TTextFile::TTextFile(const std::string &AFileName)
    : FBuffer(std::make_unique_for_overwrite<char[]>(kBufferSize)) {
  // A NUL inside the name would silently open another file.
  if (AFileName.find('\0') != std::string::npos) throw InOutErrorFromErrno(EINVAL);
  do {
    FHandle = ::open(AFileName.c_str(), O_RDONLY | O_CLOEXEC);
  } while (FHandle < 0 && errno == EINTR);
  if (FHandle < 0) throw InOutErrorFromErrno(errno);
}

TTextFile::~TTextFile() { ::close(FHandle); }

void TTextFile::Refill() {
  FPos = 0;
  FEnd = 0;
  for (;;) {
    const ssize_t count = ::read(FHandle, FBuffer.get(), kBufferSize);
    if (count > 0) {
      FEnd = static_cast<std::size_t>(count);
      return;
    }
    if (count == 0) {
      FEndOfFile = true;
      return;
    }
    if (errno != EINTR) throw InOutErrorFromErrno(errno);
  }
}

int TTextFile::Peek() {
  if (FPos == FEnd) [[unlikely]] {
    if (FEndOfFile) return -1;
    Refill();
    if (FPos == FEnd) return -1;
  }
  const int byte = static_cast<unsigned char>(FBuffer[FPos]);
  return byte == kEndOfDataByte ? -1 : byte;
}

bool TTextFile::AtEndOfData() { return Peek() < 0; }

double TTextFile::ReadReal() {
  bool skipped = false;
  int byte = Peek();
  for (; IsBlank(byte); byte = Peek()) {
    ++FPos;
    skipped = true;
  }
  if (byte < 0 && skipped) return 0;
  char copy[kMaxTokenLength];
  double value = 0;
  if (!TryTextToReal(ReadToken(copy), value)) throw EInOutError(ioInvalidInput, "Invalid input");
  return value;
}

std::string_view TTextFile::ReadToken(char *ACopy) {
  const char *start = FBuffer.get() + FPos;
  const std::size_t available = std::min(FEnd - FPos, kMaxTokenLength);
  std::size_t length = 0;
  while (length < available && IsTokenByte(start[length])) ++length;
  FPos += length;
  if (length == kMaxTokenLength || FPos < FEnd) return {start, length};
  // The block ends inside the token (or right after it): go on across refills in a copy.
  std::memcpy(ACopy, start, length);
  for (; length < kMaxTokenLength; ++length, ++FPos) {
    const int byte = Peek();
    if (byte < 0 || IsBlank(byte)) break;
    ACopy[length] = static_cast<char>(byte);
  }
  return {ACopy, length};
}

void TTextFile::SkipLine() {
  for (int byte = Peek(); byte >= 0; byte = Peek()) {
    ++FPos;
    if (byte == '\n') return;
    if (byte == '\r') {
      if (Peek() == '\n') ++FPos;
      return;
    }
  }
}

} // namespace velloran
