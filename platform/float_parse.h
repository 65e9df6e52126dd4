// platform/float_parse.h
#pragma once

#include <string_view>

#include "platform/format.h"

namespace velloran {

// Reads a real written with the separators of ASettings: leading spaces and tabs, an optional
// sign, then either "Inf" or "Nan" in any letter case, or digits with an optional fraction after
// ASettings.DecimalSeparator (at least one digit in all) and an optional exponent ("e" or "E",
// an optional sign, digits). Nothing may follow. Thousand separators are not accepted. A value
// beyond the range of a double fails; one below it becomes 0 or a denormal.
bool TryStrToFloat(std::string_view AText, double &AValue, const TFormatSettings &ASettings);

// As TryStrToFloat, raising EConvertError "\"<text>\" is an invalid float" on failure.
double StrToFloat(std::string_view AText, const TFormatSettings &ASettings);

} // namespace velloran
