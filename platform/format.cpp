/*
 * Turns a format text and typed arguments into a string. Format builds a TFormatter, whose Run
 * copies literal text and hands each percent item to AppendItem. That reads index, width and
 * precision, has AppendValue write the value at the end of the output, and pads that stretch last.
 * The digits come from std::to_chars, and the Append helpers add separators, signs and exponents.
 * FPos and FNextArg carry the state from item to item, so one formatter serves one Run.
 */
#include "platform/format.h"

#include <charconv>
#include <cmath>
#include <langinfo.h>
#include <locale.h>
#include <optional>

#include "platform/exception.h"

namespace velloran {

namespace {

// Larger indexes, widths and precisions are refused: they are typing errors, and a width of
// two billion would only exhaust memory.
constexpr int kMaxItemNumber = 1000000;
constexpr int kMaxRealPrecision = 18;
// Used when no precision is given: 1e16 still prints in full as 10000000000000000, and 1e17
// becomes "1E17".
constexpr int kShortestThreshold = 17;

bool IsSingleByte(const char *AText) { return AText && AText[0] != '\0' && AText[1] == '\0'; }

// A private locale object, so that reading the user's format changes no global state.
TFormatSettings ReadLocaleSettings() {
  TFormatSettings settings;
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  // The environment can name a locale that is not installed; the defaults '.' and ',' then stay.
  if (locale == static_cast<locale_t>(0)) return settings;
  const char *decimal = nl_langinfo_l(RADIXCHAR, locale);
  const char *thousands = nl_langinfo_l(THOUSEP, locale);
  if (IsSingleByte(decimal)) settings.DecimalSeparator = decimal[0];
  if (IsSingleByte(thousands)) settings.ThousandSeparator = thousands[0];
  // The texts from nl_langinfo_l belong to the locale, so their characters are copied out before
  // it is freed.
  freelocale(locale);
  return settings;
}

// The digits of a real in scientific form: Digits[0] is the digit before the point and
// Exponent the decimal exponent of that digit. Trailing zeros are removed (at least one digit
// stays).
struct TDecimalDigits {
  bool Negative = false;
  char Digits[32];
  int Count = 0;
  int Exponent = 0;
};

// APrecision < 0: the shortest digits that read back to the same double.
TDecimalDigits ScientificDigits(double AValue, int APrecision) {
  char text[64];
  // to_chars counts the digits after the point, hence the minus one. 1234.5 with precision 3 is
  // written "1.23e+03", which gives the digits 123 and the exponent 3.
  const std::to_chars_result written =
      APrecision < 0
          ? std::to_chars(text, text + sizeof text, AValue, std::chars_format::scientific)
          : std::to_chars(text, text + sizeof text, AValue, std::chars_format::scientific,
                          APrecision - 1);
  TDecimalDigits result;
  const char *p = text;
  if (*p == '-') {
    result.Negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p)
    if (*p != '.') result.Digits[result.Count++] = *p;
  ++p; // 'e'
  // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for it to read.
  std::from_chars(*p == '+' ? p + 1 : p, written.ptr, result.Exponent);
  while (result.Count > 1 && result.Digits[result.Count - 1] == '0') --result.Count;
  return result;
}

void AppendDigits(std::string &AOut, const char *ADigits, int ACount) {
  AOut.append(ADigits, ACount);
}

void AppendExponentDigits(std::string &AOut, int AExponent, int AMinDigits) {
  char text[16];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, AExponent);
  // Fills up with zeros in front: exponent 3 with at least 3 digits gives "003".
  for (int i = static_cast<int>(written.ptr - text); i < AMinDigits; ++i) AOut += '0';
  AOut.append(text, written.ptr);
}

bool AppendNonFinite(std::string &AOut, double AValue) {
  if (std::isnan(AValue)) {
    AOut += "Nan";
    return true;
  }
  if (std::isinf(AValue)) {
    AOut += AValue < 0 ? "-Inf" : "Inf";
    return true;
  }
  return false;
}

// A negative APrecision means that none was given and yields ADefault; other values are forced
// into AMin to kMaxRealPrecision.
int ClampPrecision(int APrecision, int ADefault, int AMin) {
  if (APrecision < 0) return ADefault;
  if (APrecision < AMin) return AMin;
  return APrecision > kMaxRealPrecision ? kMaxRealPrecision : APrecision;
}

void AppendGeneral(std::string &AOut, double AValue, int APrecision, char ASeparator) {
  if (AppendNonFinite(AOut, AValue)) return;
  if (AValue == 0) { // -0 too: a zero has no sign
    AOut += '0';
    return;
  }
  const int precision = APrecision < 0 ? -1 : ClampPrecision(APrecision, 0, 1);
  const TDecimalDigits d = ScientificDigits(AValue, precision);
  const int threshold = precision < 0 ? kShortestThreshold : precision;
  if (d.Negative) AOut += '-';
  // 0.00001234 has exponent -5 and stays in plain form, while 0.000001 has -6 and becomes "1E-6".
  // With precision 3, 1234 has exponent 3 and becomes "1.23E3".
  if (d.Exponent < -5 || d.Exponent >= threshold) {
    AOut += d.Digits[0];
    if (d.Count > 1) {
      AOut += ASeparator;
      AppendDigits(AOut, d.Digits + 1, d.Count - 1);
    }
    AOut += 'E';
    if (d.Exponent < 0) AOut += '-';
    AppendExponentDigits(AOut, std::abs(d.Exponent), 1);
    return;
  }
  if (d.Exponent < 0) {
    AOut += '0';
    AOut += ASeparator;
    // The zeros between the separator and the first digit: 0.05 has exponent -2 and gets one.
    AOut.append(-d.Exponent - 1, '0');
    AppendDigits(AOut, d.Digits, d.Count);
    return;
  }
  const int integerDigits = d.Exponent + 1;
  // No fraction is left, and the zeros that ScientificDigits dropped come back: 1200 arrives as
  // digits 12 with exponent 3, so two zeros follow.
  if (d.Count <= integerDigits) {
    AppendDigits(AOut, d.Digits, d.Count);
    AOut.append(integerDigits - d.Count, '0');
    return;
  }
  AppendDigits(AOut, d.Digits, integerDigits);
  AOut += ASeparator;
  AppendDigits(AOut, d.Digits + integerDigits, d.Count - integerDigits);
}

void AppendScientific(std::string &AOut, double AValue, int APrecision, char ASeparator) {
  if (AppendNonFinite(AOut, AValue)) return;
  const int precision = ClampPrecision(APrecision, 15, 1);
  char text[64];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, AValue, std::chars_format::scientific, precision - 1);
  const char *p = text;
  if (*p == '-') {
    // The leading digit of a nonzero value is never 0 in this form, so only -0 has to lose its
    // sign.
    if (AValue != 0) AOut += '-';
    ++p;
  }
  for (; *p != 'e'; ++p) AOut += *p == '.' ? ASeparator : *p;
  ++p; // 'e'
  AOut += 'E';
  AOut += *p++; // the exponent's sign is always written
  int exponent = 0;
  std::from_chars(p, written.ptr, exponent);
  AppendExponentDigits(AOut, exponent, 3);
}

// Fixed notation; AThousands == '\0' for none.
void AppendFixed(std::string &AOut, double AValue, int APrecision, char ASeparator,
                 char AThousands) {
  if (AppendNonFinite(AOut, AValue)) return;
  const int precision = ClampPrecision(APrecision, 2, 0);
  // 309 integer digits at most, a point, 18 decimals and a sign.
  char text[340];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, AValue, std::chars_format::fixed, precision);
  const char *p = text;
  const char *end = written.ptr;
  if (*p == '-') {
    ++p;
    // A value that rounds to zero is written without a sign.
    bool allZero = true;
    // The written digits decide, not AValue: -0.001 with two decimals comes out as "-0.00" and is
    // printed as "0.00".
    for (const char *q = p; q != end; ++q)
      if (*q >= '1' && *q <= '9') allZero = false;
    if (!allZero) AOut += '-';
  }
  const char *point = p;
  while (point != end && *point != '.') ++point;
  const int integerDigits = static_cast<int>(point - p);
  for (int i = 0; i < integerDigits; ++i) {
    // A separator goes in where the number of integer digits still to come is a multiple of three:
    // 1234567 gets one before the 2 and one before the 5.
    if (AThousands != '\0' && i > 0 && (integerDigits - i) % 3 == 0) AOut += AThousands;
    AOut += p[i];
  }
  // With precision 0 to_chars writes no point, so no separator may follow.
  if (point == end) return;
  AOut += ASeparator;
  AOut.append(point + 1, end);
}

// APrecision is the minimum number of digits, zeros in front.
void AppendUnsigned(std::string &AOut, uint64_t AValue, int APrecision, int ABase) {
  char text[24];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, AValue, ABase);
  const int count = static_cast<int>(written.ptr - text);
  // The caller has already written a sign, so the zeros fall between it and the digits: -5 with
  // precision 3 gives "-005".
  if (APrecision > count) AOut.append(APrecision - count, '0');
  for (const char *p = text; p != written.ptr; ++p)
    AOut += *p >= 'a' && *p <= 'f' ? static_cast<char>(*p - 'a' + 'A') : *p;
}

void AppendInteger(std::string &AOut, int64_t AValue, int APrecision) {
  if (AValue < 0) AOut += '-';
  // Negating as unsigned also covers the smallest int64_t, whose magnitude does not fit int64_t.
  const uint64_t magnitude =
      AValue < 0 ? uint64_t{0} - static_cast<uint64_t>(AValue) : static_cast<uint64_t>(AValue);
  AppendUnsigned(AOut, magnitude, APrecision, 10);
}

// UTF-8 bytes of the form 10xxxxxx continue a character; other bytes start one.
bool IsContinuationByte(char AByte) { return (static_cast<unsigned char>(AByte) & 0xC0) == 0x80; }

// Lengths of texts count characters, not the bytes of their UTF-8 form.
int CharacterCount(std::string_view AText) {
  int count = 0;
  for (char c : AText)
    if (!IsContinuationByte(c)) ++count;
  return count;
}

void AppendText(std::string &AOut, const std::string &AText, int AMaxLength) {
  if (AMaxLength < 0) {
    AOut += AText;
    return;
  }
  std::size_t end = 0;
  for (int kept = 0; end < AText.size(); ++end) {
    // Continuation bytes are passed before the limit is tested, so the cut never splits a
    // character: "aéb" limited to 2 keeps all three bytes of "aé".
    if (IsContinuationByte(AText[end])) continue;
    if (kept == AMaxLength) break;
    ++kept;
  }
  AOut.append(AText, 0, end);
}

class TFormatter {
public:
  TFormatter(std::string_view AFormat, std::span<const TFormatArg> AArgs,
             const TFormatSettings &ASettings)
      : FFormat(AFormat), FArgs(AArgs), FSettings(ASettings) {}

  std::string Run() {
    // No reserve: most results (axis labels) fit the string's own small buffer.
    std::string out;
    while (FPos < FFormat.size()) {
      const std::size_t percent = FFormat.find('%', FPos);
      if (percent == std::string_view::npos) {
        out.append(FFormat.substr(FPos));
        break;
      }
      out.append(FFormat.substr(FPos, percent - FPos));
      FPos = percent + 1;
      AppendItem(out);
    }
    return out;
  }

private:
  [[noreturn]] void InvalidFormat() const {
    throw EConvertError("Format '" + std::string(FFormat) +
                        "' invalid or incompatible with argument");
  }

  [[noreturn]] void MissingArgument() const {
    throw EConvertError("No argument for format '" + std::string(FFormat) + "'");
  }

  bool AtEnd() const { return FPos >= FFormat.size(); }
  char Current() const { return FFormat[FPos]; }

  const TFormatArg &NextArgument() {
    // An "index:" prefix can set FNextArg to a position past the arguments; it is caught here,
    // when the value is needed.
    if (FNextArg >= FArgs.size()) MissingArgument();
    return FArgs[FNextArg++];
  }

  // Digits, or "*" for the next argument, which must be an integer.
  std::optional<int> ReadNumber() {
    if (!AtEnd() && Current() == '*') {
      ++FPos;
      const int64_t *value = std::get_if<int64_t>(&NextArgument());
      if (!value || *value > kMaxItemNumber || *value < -kMaxItemNumber) InvalidFormat();
      return static_cast<int>(*value);
    }
    if (AtEnd() || Current() < '0' || Current() > '9') return std::nullopt;
    int value = 0;
    for (; !AtEnd() && Current() >= '0' && Current() <= '9'; ++FPos) {
      value = value * 10 + (Current() - '0');
      // Tested after each digit, so value cannot overflow an int however many digits follow.
      if (value > kMaxItemNumber) InvalidFormat();
    }
    return value;
  }

  // "%" is consumed; reads "[index:][-][width][.prec]type" or "%".
  void AppendItem(std::string &AOut) {
    if (AtEnd()) InvalidFormat();
    if (Current() == '%') {
      ++FPos;
      AOut += '%';
      return;
    }
    // The first number may be an index or a width, and only a following ':' tells which. In
    // "%1:8.2f" the 1 becomes the index and the 8 is read afterwards as the width.
    std::optional<int> width = ReadNumber();
    if (!AtEnd() && Current() == ':') {
      if (!width || *width < 0) InvalidFormat();
      ++FPos;
      FNextArg = static_cast<std::size_t>(*width); // later items go on from here
      width.reset();
    }
    bool leftAlign = false;
    // A number that was not an index is already the width, so '-' is accepted only in front of a
    // width: "%5-d" fails on '-' as its type letter.
    if (!width) {
      if (!AtEnd() && Current() == '-') {
        ++FPos;
        leftAlign = true;
      }
      width = ReadNumber();
    }
    if (width && *width < 0) { // a negative "*" width aligns left
      leftAlign = true;
      width = -*width;
    }
    // -1 means no precision and selects the default of the type, whereas a point without digits
    // means 0: "%.f" prints no decimals, "%f" prints two.
    int precision = -1;
    if (!AtEnd() && Current() == '.') {
      ++FPos;
      precision = ReadNumber().value_or(0); // a negative "*" precision counts as none
      if (precision < 0) precision = -1;
    }
    if (AtEnd()) InvalidFormat();
    const char type = static_cast<char>(Current() | 0x20); // the type letter in any case
    ++FPos;
    // Marks where this item's text begins, so that Pad measures and shifts only that.
    const std::size_t start = AOut.size();
    AppendValue(AOut, type, precision);
    Pad(AOut, start, width.value_or(0), leftAlign);
  }

  void AppendValue(std::string &AOut, char AType, int APrecision) {
    switch (AType) {
    case 'd':
      AppendInteger(AOut, IntegerArgument(), APrecision);
      return;
    case 'u':
      // The cast keeps the bits, so -1 prints as 18446744073709551615 here and as FFFFFFFFFFFFFFFF
      // under 'x'.
      AppendUnsigned(AOut, static_cast<uint64_t>(IntegerArgument()), APrecision, 10);
      return;
    case 'x':
      AppendUnsigned(AOut, static_cast<uint64_t>(IntegerArgument()), APrecision, 16);
      return;
    case 'e':
      AppendScientific(AOut, RealArgument(), APrecision, FSettings.DecimalSeparator);
      return;
    case 'f':
      AppendFixed(AOut, RealArgument(), APrecision, FSettings.DecimalSeparator, '\0');
      return;
    case 'g':
      AppendGeneral(AOut, RealArgument(), APrecision, FSettings.DecimalSeparator);
      return;
    case 'n':
    case 'm':
      AppendFixed(AOut, RealArgument(), APrecision, FSettings.DecimalSeparator,
                  FSettings.ThousandSeparator);
      return;
    case 's':
      AppendText(AOut, TextArgument(), APrecision);
      return;
    default:
      InvalidFormat();
    }
  }

  int64_t IntegerArgument() {
    const int64_t *value = std::get_if<int64_t>(&NextArgument());
    if (!value) InvalidFormat();
    return *value;
  }

  double RealArgument() {
    // Kinds are not converted: an integer argument for 'f' raises the format error, as does a real
    // for 'd'.
    const double *value = std::get_if<double>(&NextArgument());
    if (!value) InvalidFormat();
    return *value;
  }

  const std::string &TextArgument() {
    const std::string *value = std::get_if<std::string>(&NextArgument());
    if (!value) InvalidFormat();
    return *value;
  }

  static void Pad(std::string &AOut, std::size_t AStart, int AWidth, bool ALeftAlign) {
    if (AWidth <= 0) return;
    // Counted in characters so that columns line up: "né" has three bytes but gets three spaces at
    // width 5.
    const int length = CharacterCount(std::string_view(AOut).substr(AStart));
    if (length >= AWidth) return;
    if (ALeftAlign)
      AOut.append(AWidth - length, ' ');
    else
      AOut.insert(AStart, AWidth - length, ' ');
  }

  // The format, arguments and settings are borrowed, not copied, and must outlive the formatter;
  // Format ensures this by creating and running it in one expression.
  std::string_view FFormat;
  std::span<const TFormatArg> FArgs;
  const TFormatSettings &FSettings;
  std::size_t FPos = 0;
  std::size_t FNextArg = 0;
};

} // namespace

const TFormatSettings &DefaultFormatSettings() {
  // Initialised once, on the first call; later changes of the locale have no effect.
  static const TFormatSettings settings = ReadLocaleSettings();
  return settings;
}

std::string Format(std::string_view AFormat, std::span<const TFormatArg> AArgs,
                   const TFormatSettings &ASettings) {
  return TFormatter(AFormat, AArgs, ASettings).Run();
}

} // namespace velloran
