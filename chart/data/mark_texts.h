// chart/data/mark_texts.h
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

// The texts an interval source wrote for its marks in the last few rounds, by the mark's place.
// An axis asks for the same marks again at every paint (its layout's passes may each ask for
// other ones), and formatting ten thousand crowded marks each time was a tenth of the paint. A
// text is taken again only for the same format and the same value, bit for bit: Format is a
// function of the two.
class TMarkTexts {
public:
  // A round of marks in AFormat begins; texts of another format are dropped.
  void Begin(std::string_view AFormat);
  // The text of AValue, the mark at AIndex of the round (the marks come in order from 0), as
  // Format writes an interval mark: AValue the only argument that is not zero or empty.
  const std::string &Text(size_t AIndex, double AValue);

private:
  struct TKept {
    uint64_t Bits; // of the value
    std::string Text;
  };
  // A round is told by its first mark; the rounds of a layout's passes start at different ones.
  static constexpr size_t kRounds = 4;
  std::string FFormat;
  std::array<std::vector<TKept>, kRounds> FRounds; // the latest used first
  std::string FLatest;                             // the text of a mark not kept
};

} // namespace velloran
