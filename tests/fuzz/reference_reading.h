// tests/fuzz/reference_reading.h
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The data file's grammar read the plain way, byte by byte, as a second opinion on the loader.
namespace velloran::fuzz {

inline locale_t ReferenceCLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

inline bool IsAsciiDigit(char AChar) { return AChar >= '0' && AChar <= '9'; }

// A number token: an optional sign, then "inf" or "nan" in any case, or digits with an optional
// '.' fraction (a digit or the point at least) and an optional exponent with digits. Converted
// to extended precision, then rounded to double; a lone point is 0.
inline bool ReferenceNumber(std::string_view AToken, double &AValue) {
  std::string_view text = AToken;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  std::string lower;
  for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (lower == "inf") {
    AValue = negative ? -std::numeric_limits<double>::infinity()
                      : std::numeric_limits<double>::infinity();
    return true;
  }
  if (lower == "nan") {
    AValue = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  size_t i = 0;
  bool digits = false;
  while (i < text.size() && IsAsciiDigit(text[i])) ++i, digits = true;
  bool point = false;
  if (i < text.size() && text[i] == '.') {
    point = true;
    ++i;
    while (i < text.size() && IsAsciiDigit(text[i])) ++i, digits = true;
  }
  if (!digits && !point) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t start = i;
    while (i < text.size() && IsAsciiDigit(text[i])) ++i;
    if (i == start) return false;
  }
  if (i != text.size()) return false;
  if (!digits) {
    AValue = negative ? -0.0 : 0.0;
    return true;
  }
  const std::string terminated(AToken);
  AValue = static_cast<double>(strtold_l(terminated.c_str(), nullptr, ReferenceCLocale()));
  return true;
}

struct TReferenceLoad {
  std::vector<std::pair<double, double>> Pairs;
  bool InvalidInput = false; // the load stops with "Invalid input" after Pairs
};

inline TReferenceLoad ReferenceLoad(const uint8_t *AData, size_t ASize) {
  constexpr size_t kMaxToken = 255;
  size_t end = 0;
  while (end < ASize && AData[end] != 26) ++end; // Ctrl-Z ends the data
  size_t pos = 0;
  const auto readReal = [&](double &AValue) {
    bool skipped = false;
    while (pos < end && AData[pos] <= 32) ++pos, skipped = true;
    if (pos == end && skipped) {
      AValue = 0;
      return true;
    }
    const size_t start = pos;
    while (pos < end && AData[pos] > 32 && pos - start < kMaxToken) ++pos;
    return ReferenceNumber(
        std::string_view(reinterpret_cast<const char *>(AData) + start, pos - start), AValue);
  };
  TReferenceLoad result;
  while (pos < end) {
    double x = 0;
    double y = 0;
    if (!readReal(x) || !readReal(y)) {
      result.InvalidInput = true;
      return result;
    }
    while (pos < end) {
      const uint8_t byte = AData[pos++];
      if (byte == '\n') break;
      if (byte == '\r') {
        if (pos < end && AData[pos] == '\n') ++pos;
        break;
      }
    }
    result.Pairs.emplace_back(x, y);
  }
  return result;
}

} // namespace velloran::fuzz
