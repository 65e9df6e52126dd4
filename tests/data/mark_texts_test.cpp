#include "chart/data/mark_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/format.h"

namespace velloran {
namespace {

struct TMarkRound {
  const char *Format;
  std::vector<double> Values;
};

// Rounds one after another on one instance: every text must be the one Format writes, whatever
// the rounds before left kept.
TEST(MarkTexts, WritesWhatFormatWritesRoundAfterRound) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TMarkRound rounds[] = {
      {"%0:.9g", {1, 2, 3}},
      {"%0:.9g", {1, 2, 3}},      // all kept
      {"%0:.9g", {1, 2.5, 3, 4}}, // one changed, one more
      {"%0:.9g", {2.5, 1}},       // the same values at other places
      {"%0:.9g", {7, 8, 9}},      // passes of a layout in turn
      {"%0:.9g", {2.5, 1}},
      {"%0:.9g", {7, 8, 9}},
      {"%0:.9g", {7, 9, 8}}, // a round that begins as another did
      {"%0:.9g", {10}},      // more rounds than are kept
      {"%0:.9g", {11}},
      {"%0:.9g", {12}},
      {"%0:.9g", {13}},
      {"%0:.9g", {2.5, 1}},
      {"%0:.3e", {2.5, 1}},                  // another format, the same values
      {"%0:.9g", {0.0, -0.0, nan, 1e-300}},  // zeros of both signs
      {"%0:.9g", {-0.0, 0.0, -nan, 1e-300}}, // their bits swapped
      {"x%0:.2f", {}},
      {"x%0:.2f", {1.005, 1.015}},
  };
  TMarkTexts texts;
  for (const TMarkRound &round : rounds) {
    texts.Begin(round.Format);
    for (size_t i = 0; i < round.Values.size(); ++i) {
      const std::array<TFormatArg, 5> args{round.Values[i], 0.0, std::string(), 0.0, 0.0};
      EXPECT_EQ(texts.Text(i, round.Values[i]), Format(round.Format, args))
          << round.Format << " #" << i;
    }
  }
}

} // namespace
} // namespace velloran
