/*
 * Checks the behaviour a drawer gets from its base: measuring text of several lines, the
 * parallelogram of a depth line, the initial state with its setters, and the text builder. The
 * tests run on TLogDrawer, which records polygons and written text instead of painting, so results
 * are compared as plain data. Its fixed character size makes the expected extents simple
 * arithmetic.
 */
#include "chart/draw/basic_drawer.h"

#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/strings.h"
#include "support/log_drawer.h"

namespace velloran {
namespace {

using testing::TLogDrawer;

// Lines of the test drawer: 10 pixels per character, 12 high.
constexpr int32_t kLineHeight = 12;

struct ExtentCase {
  const char *name;
  std::string text;
  TPoint extent; // 10 pixels per character, 12 per line
};

// The width is that of the widest line and the height is 12 per line plus 2 between lines: three
// lines give 3 * 12 + 2 * 2 = 40. Without a CR LF the text is not split, so "abcd\nab" counts as 7
// characters, 70 wide.
const ExtentCase kExtentCases[] = {
    {"one line", "abc", {30, 12}},
    {"empty text is one line", "", {0, 12}},
    {"CR LF: the wider line, both heights and 2 between", "abcd\r\nab", {40, 26}},
    {"a bare LF is a character of one line", "abcd\nab", {70, 12}},
    {"a bare CR is a character of one line", "ab\rcd", {50, 12}},
    {"a final line end adds no line", "ab\r\nabcd\r\n", {40, 26}},
    {"once split, a bare LF splits too", "a\r\nb\nc", {10, 40}},
    {"an empty line in the middle counts", "a\r\n\r\nb", {10, 40}},
};

TEST(BasicDrawerTextExtent, SplitsOnlyTextWithCrLf) {
  TLogDrawer drawer(kLineHeight);
  for (const auto &c : kExtentCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(drawer.TextExtent(c.text), c.extent);
  }
}

TEST(BasicDrawerTextExtent, StacksListLinesTwoPixelsApart) {
  TLogDrawer drawer(kLineHeight);
  // The gap is counted once less than the lines, so no lines at all give 0 * 12 - 2 = -2 rather
  // than 0.
  EXPECT_EQ(drawer.TextExtent(TStringList{}), (TPoint{0, -2}));
  EXPECT_EQ(drawer.TextExtent(TStringList{"ab"}), (TPoint{20, 12}));
  EXPECT_EQ(drawer.TextExtent(TStringList{"ab", "abcde", "a"}), (TPoint{50, 40}));
}

TEST(BasicDrawerTextExtent, IgnoresTheFontOrientation) {
  TLogDrawer drawer(kLineHeight);
  drawer.Orientation = 900;
  EXPECT_EQ(drawer.TextExtent("abcd\r\nab"), (TPoint{40, 26}));
}

TEST(BasicDrawerDepthLine, DrawsTheParallelogramBehindTheLine) {
  TLogDrawer drawer(kLineHeight);
  drawer.DrawDepthLine(TPoint{0, 10}, TPoint{20, 10}, 5);
  drawer.DrawDepthLine(0, 10, 20, 10, 5);
  drawer.DrawDepthLine(TPoint{3, 4}, TPoint{3, 9}, -2);
  // The far corners are the line's ends moved by (+depth, -depth): with 5, (0, 10) becomes (5, 5).
  // A negative depth moves them left and down, so with -2 (3, 4) becomes (1, 6).
  const TPointArray expected = {{0, 10}, {5, 5}, {25, 5}, {20, 10}};
  ASSERT_EQ(drawer.Polygons.size(), 3u);
  EXPECT_EQ(drawer.Polygons[0], expected);
  EXPECT_EQ(drawer.Polygons[1], expected);
  EXPECT_EQ(drawer.Polygons[2], (TPointArray{{3, 4}, {1, 6}, {1, 11}, {3, 9}}));
}

TEST(BasicDrawerState, StartsWithoutOverridesAndStoresWhatItIsGiven) {
  TLogDrawer drawer(kLineHeight);
  EXPECT_EQ(drawer.MonochromeColor(), ChartColorNone);
  EXPECT_FALSE(drawer.GetRightToLeft());
  EXPECT_EQ(drawer.Transparency(), 0);
  EXPECT_FALSE(drawer.XorMode());
  EXPECT_TRUE(drawer.ScalingFlags().Empty());
  EXPECT_EQ(drawer.Scale(7), 7);
  // Red sits in the low byte of a colour, and each 8-bit channel is widened so that 0xFF becomes
  // 0xFFFF.
  EXPECT_EQ(drawer.ColorConverter()(0x0000FF), (TWideColor{0xFFFF, 0, 0, 0xFFFF}));
  TFont font;
  font.SetOrientation(900);
  // Until a query is set, the answer is 0 even for a font turned by 900.
  EXPECT_EQ(drawer.FontOrientationQuery()(font), 0);

  drawer.SetMonochromeColor(0x123456);
  drawer.SetRightToLeft(true);
  drawer.SetXorMode(true);
  drawer.SetFontOrientationQuery([](const TFont &AFont) { return AFont.Orientation(); });
  EXPECT_EQ(drawer.MonochromeColor(), 0x123456);
  EXPECT_TRUE(drawer.GetRightToLeft());
  EXPECT_TRUE(drawer.XorMode());
  EXPECT_EQ(drawer.FontOrientationQuery()(font), 900);
}

TEST(BasicDrawerTextOut, TheBuilderKeepsItsDrawerAliveUntilDone) {
  std::vector<TLogDrawer::TTextLine> written;
  auto drawer = std::make_shared<TLogDrawer>(kLineHeight);
  // The lines go to a vector outside the drawer, because the drawer is gone by the time they are
  // checked.
  drawer->Sink = &written;
  std::weak_ptr<TLogDrawer> watch = drawer;
  TChartTextOut builder = drawer->TextOut();
  drawer.reset();
  // After the reset only the builder can still hold the drawer; Done then has to let it go.
  ASSERT_FALSE(watch.expired());
  builder.Pos(1, 2).Text("ab").Done();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(written, (std::vector<TLogDrawer::TTextLine>{{{1, 2}, "ab"}}));
  builder.Done(); // a second Done has nothing left to write with
  EXPECT_EQ(written.size(), 1u);
}

TEST(BasicDrawerTextOut, WorksForADrawerThatNoSharedPointerOwns) {
  // A drawer on the stack has no shared pointer to extend its life, so it must outlive its
  // builder, as it does within this one expression.
  TLogDrawer drawer(kLineHeight);
  drawer.TextOut().Pos(3, 4).Text("x").Done();
  EXPECT_EQ(drawer.Written, (std::vector<TLogDrawer::TTextLine>{{{3, 4}, "x"}}));
}

} // namespace
} // namespace velloran
