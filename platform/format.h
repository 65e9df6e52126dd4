// platform/format.h
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace velloran {

// Number format settings: which characters separate decimals and thousands.
struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
};

// The user's number format, read from the locale on first use.
const TFormatSettings &DefaultFormatSettings();

// One argument of Format: a real, an integer or a text.
using TFormatArg = std::variant<double, int64_t, std::string>;

// The argument-indexed format: "%[index:][-][width][.prec]type" with the types d u e f g n m x s,
// and "%%". Raises EConvertError on a bad format or an argument of the wrong kind.
std::string Format(std::string_view AFormat, std::span<const TFormatArg> AArgs,
                   const TFormatSettings &ASettings = DefaultFormatSettings());
inline std::string Format(std::string_view AFormat, std::initializer_list<TFormatArg> AArgs,
                          const TFormatSettings &ASettings = DefaultFormatSettings()) {
  return Format(AFormat, std::span<const TFormatArg>(AArgs.begin(), AArgs.size()), ASettings);
}

} // namespace velloran
