// platform/number_text.h
#pragma once

#include <locale.h>
#include <string_view>

#include "platform/special_values.h"

namespace velloran {

// The pieces that every reader of numbers in text shares, whatever its grammar.

inline bool IsDigit(char AChar) { return AChar >= '0' && AChar <= '9'; }

// AWord in lower case; AText in any letter case.
inline bool EqualsIgnoringCase(std::string_view AText, std::string_view AWord) {
  if (AText.size() != AWord.size()) return false;
  for (std::size_t i = 0; i < AText.size(); ++i)
    if ((AText[i] | 0x20) != AWord[i]) return false;
  return true;
}

// "Inf" or "Nan" in any letter case, after a sign that has been read already.
inline bool TryInfinityOrNaN(std::string_view AUnsignedText, bool ANegative, double &AValue) {
  if (EqualsIgnoringCase(AUnsignedText, "inf")) {
    AValue = ANegative ? -kInfinity : kInfinity;
    return true;
  }
  if (EqualsIgnoringCase(AUnsignedText, "nan")) {
    AValue = kNaN;
    return true;
  }
  return false;
}

// The "C" locale, for conversions that must not depend on the user's.
inline locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

} // namespace velloran
