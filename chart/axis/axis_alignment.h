// chart/axis/axis_alignment.h
#pragma once

namespace velloran {

// The side of the plot area an axis sits on. The values index the sides of a TRect (Left, Top,
// Right, Bottom), and the opposite side is (alignment + 2) mod 4.
enum TChartAxisAlignment { calLeft, calTop, calRight, calBottom };

constexpr bool IsVerticalAlignment(TChartAxisAlignment AValue) {
  return AValue == calLeft || AValue == calRight;
}

constexpr TChartAxisAlignment OppositeSide(TChartAxisAlignment AValue) {
  return static_cast<TChartAxisAlignment>((AValue + 2) % 4);
}

} // namespace velloran
