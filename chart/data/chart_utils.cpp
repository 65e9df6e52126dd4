/*
 * Reads numbers written with a dot or in the local format, and splits text at a delimiter. Both
 * Split() forms share one loop and differ only in where the pieces go.
 */
#include "chart/data/chart_utils.h"

#include "platform/float_parse.h"
#include "platform/strings.h"

namespace velloran {

// Built once at the first call; later changes to the default settings do not reach this copy.
const TFormatSettings &DotFormatSettings() {
  static const TFormatSettings settings = [] {
    TFormatSettings s = DefaultFormatSettings();
    s.DecimalSeparator = '.';
    return s;
  }();
  return settings;
}

double StrToFloatDotOrLocal(std::string_view AText) {
  double value = 0;
  // The dot form goes first, so that stored texts such as "0.5" read the same under every locale.
  if (TryStrToFloat(AText, value, DotFormatSettings())) return value;
  if (TryStrToFloat(AText, value, DefaultFormatSettings())) return value;
  return 0;
}

namespace {
// Empty pieces are kept: "a||b" gives three pieces, and an empty text gives one empty piece.
template <typename Visit> void ForEachPiece(std::string_view AText, char ADelimiter, Visit AVisit) {
  for (;;) {
    const size_t end = AText.find(ADelimiter);
    AVisit(AText.substr(0, end));
    if (end == std::string_view::npos) return;
    AText.remove_prefix(end + 1);
  }
}
} // namespace

// Without ADest a new list is returned, which the caller must free. ADest is cleared before AText
// is read, so AText must not point into its strings.
TStrings *Split(std::string_view AText, TStrings *ADest, char ADelimiter) {
  TStrings *dest = ADest != nullptr ? ADest : new TStringList;
  dest->Clear();
  ForEachPiece(AText, ADelimiter,
               [dest](std::string_view APiece) { dest->Add(std::string(APiece)); });
  return dest;
}

std::vector<std::string> Split(std::string_view AText, char ADelimiter) {
  std::vector<std::string> pieces;
  ForEachPiece(AText, ADelimiter,
               [&pieces](std::string_view APiece) { pieces.emplace_back(APiece); });
  return pieces;
}

} // namespace velloran
