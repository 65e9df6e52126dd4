// Format and the readers of numbers: the shortest general form of a double reads back to the
// same double, every reader takes any text without failing in another way than documented,
// and the readers agree with each other and with a plain reading of their grammar.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "chart/data/chart_utils.h"
#include "fuzz_support.h"
#include "platform/exception.h"
#include "platform/float_parse.h"
#include "platform/format.h"
#include "platform/text_file.h"
#include "reference_reading.h"

using namespace velloran;
using namespace velloran::fuzz;

namespace {

const TFormatSettings kDot{'.', ','};
const TFormatSettings kComma{',', '.'};

int SignificantDigits(std::string_view AText) {
  const size_t exponent = AText.find('E');
  std::string_view mantissa = AText.substr(0, exponent);
  std::string digits;
  for (char c : mantissa)
    if (IsAsciiDigit(c)) digits += c;
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 1;
  const size_t last = digits.find_last_not_of('0');
  // Trailing zeros of a whole number without a point are places, not digits.
  return static_cast<int>(last - first + 1);
}

// The decimal exponent of the first significant digit of a finite, non-zero general form.
int DecimalExponent(std::string_view AText) {
  const size_t e = AText.find('E');
  if (e != std::string_view::npos) return std::atoi(std::string(AText.substr(e + 1)).c_str());
  if (AText[0] == '-') AText.remove_prefix(1);
  const size_t point = AText.find('.');
  const std::string_view whole = AText.substr(0, point);
  if (whole != "0") return static_cast<int>(whole.size()) - 1;
  const size_t first = AText.find_first_not_of('0', point + 1);
  return -static_cast<int>(first - point);
}

void CheckGeneralForm(double AValue) {
  const std::string text = Format("%g", {AValue}, kDot);
  double back = 0;
  FUZZ_CHECK(TryStrToFloat(text, back, kDot), "\"" + text + "\" for " + Bits(AValue));
  if (std::isnan(AValue)) {
    FUZZ_CHECK(text == "Nan", text);
    return;
  }
  if (AValue == 0) { // a zero is written without a sign
    FUZZ_CHECK(text == "0", text);
    return;
  }
  FUZZ_CHECK(SameDouble(back, AValue),
             "\"" + text + "\" reads " + Bits(back) + " for " + Bits(AValue));
  if (std::isinf(AValue)) return;

  // The shortest: one digit fewer, rounded correctly, no longer reads back.
  const int digits = SignificantDigits(text);
  FUZZ_CHECK(digits <= 17, text);
  if (digits > 1) {
    const std::string shorter = Format("%.*g", {int64_t{digits - 1}, AValue}, kDot);
    double shorterBack = 0;
    // Near the largest double the shorter text may lie beyond the range and not read at all.
    const bool read = TryStrToFloat(shorter, shorterBack, kDot);
    FUZZ_CHECK(!read || !SameDouble(shorterBack, AValue),
               "\"" + shorter + "\" is shorter than \"" + text + "\" and reads back too");
  }
  // The layout: exponent form exactly outside 1E-5 .. 1E17, no superfluous characters.
  const int exponent = DecimalExponent(text);
  const bool scientific = text.find('E') != std::string::npos;
  FUZZ_CHECK(scientific == (exponent < -5 || exponent >= 17), text);
  const std::string_view mantissa = std::string_view(text).substr(0, text.find('E'));
  if (mantissa.find('.') != std::string_view::npos)
    FUZZ_CHECK(mantissa.back() != '0' && mantissa.back() != '.', text);
  if (scientific) {
    const std::string_view power = std::string_view(text).substr(text.find('E') + 1);
    const std::string_view magnitude = power[0] == '-' ? power.substr(1) : power;
    FUZZ_CHECK(!magnitude.empty() && magnitude[0] != '0' && magnitude[0] != '+', text);
  }
  // Seventeen digits always read back.
  const std::string full = Format("%.17g", {AValue}, kDot);
  FUZZ_CHECK(TryStrToFloat(full, back, kDot) && SameDouble(back, AValue), full);
  // The loader's reader gives what the grammar's plain reading gives, bit for bit.
  double loaded = 0;
  double expected = 0;
  FUZZ_CHECK(TryTextToReal(text, loaded) && ReferenceNumber(text, expected), text);
  FUZZ_CHECK(SameDouble(loaded, expected), text + ": " + Bits(loaded) + " vs " + Bits(expected));
}

// Blanks, a sign, inf or nan or decimal digits (one at least) with ASeparator, an exponent.
bool FloatGrammar(std::string_view AText, char ASeparator) {
  size_t i = 0;
  while (i < AText.size() && (AText[i] == ' ' || AText[i] == '\t')) ++i;
  if (i < AText.size() && (AText[i] == '+' || AText[i] == '-')) ++i;
  std::string rest;
  for (char c : AText.substr(i)) rest += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (rest == "inf" || rest == "nan") return true;
  size_t j = 0;
  int digits = 0;
  while (j < rest.size() && IsAsciiDigit(rest[j])) ++j, ++digits;
  if (j < rest.size() && rest[j] == ASeparator)
    for (++j; j < rest.size() && IsAsciiDigit(rest[j]); ++j) ++digits;
  if (digits == 0) return false;
  if (j < rest.size() && rest[j] == 'e') {
    ++j;
    if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) ++j;
    const size_t start = j;
    while (j < rest.size() && IsAsciiDigit(rest[j])) ++j;
    if (j == start) return false;
  }
  return j == rest.size();
}

void CheckReaders(std::string_view AText) {
  double dot = 0;
  const bool dotOk = TryStrToFloat(AText, dot, kDot);
  FUZZ_CHECK(!dotOk || FloatGrammar(AText, '.'), "accepted \"" + std::string(AText) + "\"");
  if (FloatGrammar(AText, '.') && AText.find('\0') == std::string_view::npos) {
    const std::string terminated(AText);
    errno = 0;
    const double value = strtod_l(terminated.c_str(), nullptr, ReferenceCLocale());
    const bool overflow = errno == ERANGE && std::isinf(value);
    FUZZ_CHECK(dotOk == !overflow, "\"" + terminated + "\"");
    if (dotOk) FUZZ_CHECK(SameDouble(dot, value), terminated + ": " + Bits(dot));
  }

  // The comma reader reads what the dot reader reads with the separators exchanged.
  std::string swapped(AText);
  for (char &c : swapped) c = c == ',' ? '.' : c == '.' ? ',' : c;
  double comma = 0;
  const bool commaOk = TryStrToFloat(swapped, comma, kComma);
  FUZZ_CHECK(commaOk == dotOk && (!dotOk || SameDouble(comma, dot)), swapped);

  try {
    const double strict = StrToFloat(AText, kDot);
    FUZZ_CHECK(dotOk && SameDouble(strict, dot), "StrToFloat accepted what TryStrToFloat refused");
  } catch (const EConvertError &) {
    FUZZ_CHECK(!dotOk, "StrToFloat refused what TryStrToFloat accepted");
  }
  const double lenient = StrToFloatDotOrLocal(AText);
  if (dotOk) FUZZ_CHECK(SameDouble(lenient, dot), "StrToFloatDotOrLocal differs");

  double token = 0;
  double expected = 0;
  const bool tokenOk = TryTextToReal(AText, token);
  FUZZ_CHECK(tokenOk == ReferenceNumber(AText, expected), "token \"" + std::string(AText) + "\"");
  if (tokenOk) FUZZ_CHECK(SameDouble(token, expected), std::string(AText) + ": " + Bits(token));
}

// Any format text over the five mark arguments: a text, or EConvertError.
void CheckFormat(std::string_view AFormat, double AValue, int64_t AInteger) {
  const TFormatArg args[] = {AValue, AInteger, std::string("text"), -AValue, int64_t{7}};
  try {
    (void)Format(AFormat, args, kDot);
  } catch (const EConvertError &) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
  const std::string_view text(reinterpret_cast<const char *>(AData), ASize);
  double value = 0;
  int64_t integer = 0;
  if (ASize >= sizeof value) {
    std::memcpy(&value, AData, sizeof value);
    CheckGeneralForm(value);
  }
  if (ASize >= sizeof value + sizeof integer)
    std::memcpy(&integer, AData + sizeof value, sizeof integer);
  CheckReaders(text);
  CheckFormat(text, value, integer % 4096);
  return 0;
}
