/*
 * Checks the conversion between packed 24-bit colours and colours of four 16-bit channels, in each
 * direction from a table and then there and back for 256 colours.
 */
#include "chart/draw/color_conversion.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

struct ToWideCase {
  const char *name;
  TChartColor color;
  TWideColor wide;
};

// The wide channels stand in the order red, green, blue, alpha. For 0x804020 the low byte 0x20 is
// red and becomes 0x20 * 257 = 0x2020; alpha comes out as 0xFFFF.
const ToWideCase kToWideCases[] = {
    {"black", 0x000000, {0, 0, 0, 0xFFFF}},
    {"red is the low byte", 0x0000FF, {0xFFFF, 0, 0, 0xFFFF}},
    {"each channel times 257", 0x804020, {0x2020, 0x4040, 0x8080, 0xFFFF}},
    {"bits above 23 are ignored",
     static_cast<TChartColor>(0xFF123456),
     {0x5656, 0x3434, 0x1212, 0xFFFF}},
    {"no colour converts like black", ChartColorNone, {0, 0, 0, 0xFFFF}},
};

TEST(ChartColorToWideColor, WidensEachChannelExactly) {
  for (const auto &c : kToWideCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChartColorToWideColor(c.color), c.wide);
  }
}

struct ToChartCase {
  const char *name;
  TWideColor wide;
  TChartColor color;
};

// The low byte is cut off, not rounded: 0x00FF gives 0x00 and 0x0100 gives 0x01.
const ToChartCase kToChartCases[] = {
    {"the high byte of each channel", {0xFFFF, 0x00FF, 0x0100, 0xFFFF}, 0x0100FF},
    {"alpha is dropped", {0x8000, 0x4000, 0x2000, 0}, 0x204080},
};

TEST(WideColorToChartColor, KeepsTheHighBytes) {
  for (const auto &c : kToChartCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WideColorToChartColor(c.wide), c.color);
  }
}

TEST(ColorConversion, RoundTripsEveryChannelValue) {
  for (int v = 0; v < 256; ++v) {
    // The three channels are different for each v, so a swap would show, and each runs through all
    // 256 values: v = 1 gives 0x5BFE01.
    const TChartColor c = v | (255 - v) << 8 | (v ^ 0x5A) << 16;
    EXPECT_EQ(WideColorToChartColor(ChartColorToWideColor(c)), c) << v;
  }
}

} // namespace
} // namespace velloran
