/*
 * These tests write text through the builder that TextOut() returns and compare the lines the log
 * drawer recorded with expected positions. A table covers alignment, free width and rotation, and
 * two further tests cover the builder's starting state and its need for Done. Every test makes its
 * own drawer, so the recorded lines come from one chain of calls.
 */
#include "chart/draw/text_out.h"

#include <gtest/gtest.h>

#include "support/log_drawer.h"

namespace velloran {
namespace {

using testing::TLogDrawer;
using Lines = std::vector<TLogDrawer::TTextLine>;

// Lines of the test drawer: 10 pixels per character, 12 high.
constexpr int32_t kLineHeight = 12;

struct BuilderCase {
  const char *name;
  int32_t orientation;
  TAlignment alignment;
  int32_t width;
  std::string text;
  Lines written; // 10 pixels per character, 12 per line; Pos is (100, 200)
};

// Right alignment shifts by the whole free room: 101 - 40 = 61 gives x 161, and 101 - 20 = 81
// gives 181. At 900 the same shifts are taken off y, so the centred 30 and 40 turn 200 into 170
// and 160. At 1800 they are taken off x, 100 - 61 = 39, and the next line goes up to 200 - 14 =
// 186.
const BuilderCase kBuilderCases[] = {
    {"a single line ignores alignment and width", 0, taCenter, 101, "abcd", {{{100, 200}, "abcd"}}},
    {"a single line at an angle is not shifted either",
     900,
     taRightJustify,
     101,
     "abcd",
     {{{100, 200}, "abcd"}}},
    {"left: lines advance by height + 2",
     0,
     taLeftJustify,
     101,
     "abcd\r\nab",
     {{{100, 200}, "abcd"}, {{100, 214}, "ab"}}},
    {"centre: (101 - 40) div 2 = 30, (101 - 20) div 2 = 40",
     0,
     taCenter,
     101,
     "abcd\r\nab",
     {{{130, 200}, "abcd"}, {{140, 214}, "ab"}}},
    {"right: the free room",
     0,
     taRightJustify,
     101,
     "abcd\r\nab",
     {{{161, 200}, "abcd"}, {{181, 214}, "ab"}}},
    {"centre truncates a negative room towards zero",
     0,
     taCenter,
     0,
     "abc\r\na",
     {{{85, 200}, "abc"}, {{95, 214}, "a"}}},
    {"empty lines take their height",
     0,
     taLeftJustify,
     0,
     "a\r\n\r\nb",
     {{{100, 200}, "a"}, {{100, 214}, ""}, {{100, 228}, "b"}}},
    {"90 degrees: lines advance along +X",
     900,
     taLeftJustify,
     101,
     "abcd\r\nab",
     {{{100, 200}, "abcd"}, {{114, 200}, "ab"}}},
    {"90 degrees: alignment moves up the text's direction",
     900,
     taCenter,
     101,
     "abcd\r\nab",
     {{{100, 170}, "abcd"}, {{114, 160}, "ab"}}},
    {"180 degrees: lines advance upwards, alignment to the left",
     1800,
     taRightJustify,
     101,
     "abcd\r\nab",
     {{{39, 200}, "abcd"}, {{19, 186}, "ab"}}},
};

TEST(ChartTextOut, WritesLinesAlignedAndRotated) {
  for (const auto &c : kBuilderCases) {
    SCOPED_TRACE(c.name);
    TLogDrawer drawer(kLineHeight);
    drawer.Orientation = c.orientation;
    drawer.TextOut().Pos(100, 200).Alignment(c.alignment).Width(c.width).Text(c.text).Done();
    EXPECT_EQ(drawer.Written, c.written);
  }
}

// Alignment and Width are left out on purpose; the second line keeps x 5 and lands at 6 + 12 + 2 =
// 20.
TEST(ChartTextOut, StartsLeftJustifiedWithNoWidth) {
  TLogDrawer drawer(kLineHeight);
  drawer.TextOut().Pos(TPoint{5, 6}).Text("abcd\r\nab").Done();
  EXPECT_EQ(drawer.Written, (Lines{{{5, 6}, "abcd"}, {{5, 20}, "ab"}}));
}

// The chain up to Text only collects settings; Done is the call that writes.
TEST(ChartTextOut, WritesNothingWithoutDone) {
  TLogDrawer drawer(kLineHeight);
  drawer.TextOut().Pos(1, 1).Text("abc");
  EXPECT_TRUE(drawer.Written.empty());
}

} // namespace
} // namespace velloran
