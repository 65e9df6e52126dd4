// bench/wave_data.h
#pragma once

#include <cmath>
#include <cstdint>

#include "chart/data/list_source.h"

namespace velloran {

// Appends APoints points to ASource in one update: twenty periods of a wave of amplitude 1 over
// ascending X 0, 1, 2, ..., with a little noise (about 1 % of the height), so that most
// consecutive points land on different pixels, as measured data do.
inline void AddNoisyWave(TListChartSource &ASource, int32_t APoints) {
  ASource.BeginUpdate();
  uint32_t noise = 12345;
  for (int32_t i = 0; i < APoints; ++i) {
    noise = noise * 1664525u + 1013904223u;
    const double wave = std::sin(i * (40.0 / APoints) * 3.14159);
    ASource.Add(i, wave + (noise >> 8) * (0.02 / (1 << 24)));
  }
  ASource.EndUpdate();
}

} // namespace velloran
