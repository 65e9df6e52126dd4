/*
 * Parses the --columns list by cutting it at commas and each item at its first colon. The whole
 * list is refused on the first bad item, so a result is never empty or partial.
 */
#include "app/loader/column_pairs.h"

#include <charconv>

#include "platform/exception.h"

namespace velloran {

namespace {

// More columns than any file of measurements holds; keeps a typo from asking for a billion.
constexpr int kMaxColumn = 1000;

bool ReadColumn(std::string_view AText, int &AColumn) {
  const char *end = AText.data() + AText.size();
  const auto [stop, error] = std::from_chars(AText.data(), end, AColumn);
  // Requiring stop == end refuses trailing characters, as in "2x" or the "2:3" left from "1:2:3".
  // A number too large for int sets error.
  return error == std::errc() && stop == end && AColumn >= 1 && AColumn <= kMaxColumn;
}

} // namespace

std::vector<TColumnPair> ParseColumnPairs(const std::string &AText) {
  std::vector<TColumnPair> pairs;
  const std::string_view text(AText);
  size_t start = 0;
  while (true) {
    // Without a further comma the item runs to the end. After "1:2," one more, empty item follows
    // and is refused.
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    const size_t colon = item.find(':');
    TColumnPair pair;
    if (colon == std::string_view::npos || !ReadColumn(item.substr(0, colon), pair.X) ||
        !ReadColumn(item.substr(colon + 1), pair.Y))
      throw Exception("--columns wants pairs X:Y of column numbers from 1 to " +
                      std::to_string(kMaxColumn) + " separated by commas, e.g. 1:2,1:3, not '" +
                      AText + "'");
    pairs.push_back(pair);
    if (comma == text.size()) break;
    start = comma + 1;
  }
  return pairs;
}

} // namespace velloran
