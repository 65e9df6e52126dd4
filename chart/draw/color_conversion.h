// chart/draw/color_conversion.h
#pragma once

#include <cstdint>

#include "chart/data/chart_types.h"
#include "platform/color.h"

namespace velloran {

// Widens each channel by 257 (0..255 onto 0..65535 exactly); bits above bit 23 are ignored, so
// ChartColorNone converts like black. The result is opaque.
constexpr TWideColor ChartColorToWideColor(TChartColor AColor) {
  const auto c = static_cast<uint32_t>(AColor);
  return {static_cast<uint16_t>((c & 0xFF) * 257), static_cast<uint16_t>(((c >> 8) & 0xFF) * 257),
          static_cast<uint16_t>(((c >> 16) & 0xFF) * 257), 0xFFFF};
}

// Keeps the high byte of each channel and drops the alpha.
constexpr TChartColor WideColorToChartColor(TWideColor AColor) {
  return static_cast<TChartColor>(static_cast<uint32_t>(AColor.Red >> 8) |
                                  (static_cast<uint32_t>(AColor.Green >> 8) << 8) |
                                  (static_cast<uint32_t>(AColor.Blue >> 8) << 16));
}

} // namespace velloran
