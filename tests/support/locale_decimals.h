// tests/support/locale_decimals.h
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/format.h"

namespace velloran::test {

// AText with every '.' written as the user's decimal separator: what the default format
// settings make of a number that reads AText with a point.
inline std::string WithLocaleDecimals(std::string_view AText) {
  std::string result(AText);
  for (char &c : result)
    if (c == '.') c = DefaultFormatSettings().DecimalSeparator;
  return result;
}

inline std::vector<std::string> WithLocaleDecimals(const std::vector<std::string> &ATexts) {
  std::vector<std::string> result;
  for (const std::string &text : ATexts) result.push_back(WithLocaleDecimals(text));
  return result;
}

} // namespace velloran::test
