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

// The user's number format, read from the locale (LC_NUMERIC) on first use; '.' and ',' where
// the locale gives none or a separator of more than one byte.
const TFormatSettings &DefaultFormatSettings();

// One argument of Format: a real, an integer or a text.
using TFormatArg = std::variant<double, int64_t, std::string>;

// The argument-indexed format: "%[index:][-][width][.prec]type" and "%%"; index, width and prec
// may also be "*" (taken from the next integer argument). Without an index an item takes the
// argument after the last one used. Width pads with spaces on the left ("-": on the right).
//   d u x  integers (x upper-case hexadecimal); prec is the minimum number of digits.
//   e      scientific, prec significant digits (default 15), "1.00000000000000E+003".
//   f n m  fixed, prec decimals (default 2); n and m with thousand separators.
//   g      general: at most prec significant digits, trailing zeros dropped, exponent form
//          ("1E-7", "1.5E20") when the decimal exponent is below -5 or at least prec. Without
//          prec: the shortest digits that read back to the same double (at most 17), and the
//          exponent form when the decimal exponent is below -5 or at least 17.
//   s      text; prec is the maximum length. Lengths and widths count UTF-8 characters.
// Reals are rounded correctly (an exact tie to even), print "Nan", "Inf" and "-Inf", and a value
// that prints as zero has no sign ("-0" would be a wrong axis label). Precision is
// limited to 1..18 for e and g, 0..18 for f, n and m. Raises EConvertError on a bad format, an
// argument of the wrong kind or a missing argument.
std::string Format(std::string_view AFormat, std::span<const TFormatArg> AArgs,
                   const TFormatSettings &ASettings = DefaultFormatSettings());
inline std::string Format(std::string_view AFormat, std::initializer_list<TFormatArg> AArgs,
                          const TFormatSettings &ASettings = DefaultFormatSettings()) {
  return Format(AFormat, std::span<const TFormatArg>(AArgs.begin(), AArgs.size()), ASettings);
}

} // namespace velloran
