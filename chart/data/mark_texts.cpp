// chart/data/mark_texts.cpp
#include "chart/data/mark_texts.h"

#include <algorithm>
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
  for (std::vector<TKept> &round : FRounds) round.clear();
}

const std::string &TMarkTexts::Text(size_t AIndex, double AValue) {
  const uint64_t bits = std::bit_cast<uint64_t>(AValue);
  if (AIndex == 0) {
    // The round that began with this mark, else the one used longest ago, made the latest.
    auto same = std::find_if(FRounds.begin(), FRounds.end(), [&](const std::vector<TKept> &ARound) {
      return !ARound.empty() && ARound.front().Bits == bits;
    });
    if (same == FRounds.end()) {
      same = FRounds.end() - 1;
      same->clear();
    }
    std::rotate(FRounds.begin(), same, same + 1);
  }
  std::vector<TKept> &kept = FRounds.front();
  if (AIndex < kept.size() && kept[AIndex].Bits == bits) return kept[AIndex].Text;
  const std::array<TFormatArg, 5> args{AValue, 0.0, std::string(), 0.0, 0.0};
  std::string text = Format(FFormat, args);
  // The kept texts have no gaps: a mark after one not kept is not kept either.
  if (AIndex < kept.size()) {
    kept[AIndex] = {bits, std::move(text)};
    return kept[AIndex].Text;
  }
  if (AIndex == kept.size() && AIndex < kMaxKept) {
    kept.push_back({bits, std::move(text)});
    return kept.back().Text;
  }
  FLatest = std::move(text);
  return FLatest;
}

} // namespace velloran
