// chart/data/mark_texts.cpp
#include "chart/data/mark_texts.h"

#include <array>
#include <bit>

#include "platform/format.h"

namespace velloran {

namespace {

// More marks than an interval source makes (10000, and the one beyond each end).
constexpr size_t kMaxKept = 1 << 14;

} // namespace

void TMarkTexts::Begin(std::string_view AFormat) {
  if (AFormat == FFormat) return;
  FFormat = AFormat;
  FKept.clear();
}

const std::string &TMarkTexts::Text(size_t AIndex, double AValue) {
  const uint64_t bits = std::bit_cast<uint64_t>(AValue);
  if (AIndex < FKept.size() && FKept[AIndex].Bits == bits) return FKept[AIndex].Text;
  const std::array<TFormatArg, 5> args{AValue, 0.0, std::string(), 0.0, 0.0};
  std::string text = Format(FFormat, args);
  // The kept texts have no gaps: a mark after one not kept is not kept either.
  if (AIndex < FKept.size()) {
    FKept[AIndex] = {bits, std::move(text)};
    return FKept[AIndex].Text;
  }
  if (AIndex == FKept.size() && AIndex < kMaxKept) {
    FKept.push_back({bits, std::move(text)});
    return FKept.back().Text;
  }
  FLatest = std::move(text);
  return FLatest;
}

} // namespace velloran
