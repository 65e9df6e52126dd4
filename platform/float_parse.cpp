/*
 * Reads a real by first rewriting it into plain C notation and then leaving the conversion to
 * strtod_l. TryStrToFloat strips blanks and the sign, tries the infinity and NaN words, and lets
 * NormaliseDecimal check and copy what is left. StrToFloat turns a false result into an exception.
 */
#include "platform/float_parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "platform/exception.h"
#include "platform/number_text.h"

namespace velloran {

namespace {

// Copies the number in AText (after its sign) into AOut with '.' as the decimal point, or
// returns false when it is not digits, an optional fraction and an optional exponent.
bool NormaliseDecimal(std::string_view AText, char ASeparator, std::string &AOut) {
  std::size_t i = 0;
  int digits = 0;
  for (; i < AText.size() && IsDigit(AText[i]); ++i, ++digits) AOut += AText[i];
  if (i < AText.size() && AText[i] == ASeparator) {
    AOut += '.';
    for (++i; i < AText.size() && IsDigit(AText[i]); ++i, ++digits) AOut += AText[i];
  }
  // A lone separator or an empty text ends here, while "5." and ".5" pass with their one digit.
  if (digits == 0) return false;
  if (i < AText.size() && (AText[i] == 'e' || AText[i] == 'E')) {
    AOut += 'e';
    ++i;
    if (i < AText.size() && (AText[i] == '+' || AText[i] == '-')) AOut += AText[i++];
    const std::size_t exponentStart = i;
    for (; i < AText.size() && IsDigit(AText[i]); ++i) AOut += AText[i];
    if (i == exponentStart) return false;
  }
  // Leftover characters fail the whole text: with '.' as separator "1,234" is refused, not read as
  // 1.
  return i == AText.size();
}

} // namespace

bool TryStrToFloat(std::string_view AText, double &AValue, const TFormatSettings &ASettings) {
  std::size_t start = 0;
  while (start < AText.size() && (AText[start] == ' ' || AText[start] == '\t')) ++start;
  std::string_view text = AText.substr(start);
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (TryInfinityOrNaN(text, negative, AValue)) return true;
  std::string normalised;
  normalised.reserve(text.size() + 1);
  if (negative) normalised += '-';
  if (!NormaliseDecimal(text, ASettings.DecimalSeparator, normalised)) return false;
  errno = 0;
  const double value = strtod_l(normalised.c_str(), nullptr, CLocale());
  // Underflow can set ERANGE too, so the result must also be infinite: 1e999 fails, 1e-400 is
  // accepted.
  if (errno == ERANGE && std::isinf(value)) return false; // beyond the range of a double
  AValue = value;
  return true;
}

double StrToFloat(std::string_view AText, const TFormatSettings &ASettings) {
  double value = 0;
  if (!TryStrToFloat(AText, value, ASettings))
    throw EConvertError("\"" + std::string(AText) + "\" is an invalid float");
  return value;
}

} // namespace velloran
