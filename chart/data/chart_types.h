// chart/data/chart_types.h
#pragma once

#include <cstdint>

#include "platform/enum_set.h"
#include "platform/geometry_types.h"
#include "platform/special_values.h"

namespace velloran {

struct TDoublePoint {
  double X = 0;
  double Y = 0;

  friend constexpr bool operator==(TDoublePoint A, TDoublePoint B) {
    return A.X == B.X && A.Y == B.Y;
  }
};

// Two corners; as an extent, A holds the minima and B the maxima. Coord(i) reads the corners as
// four values in the order A.X, A.Y, B.X, B.Y.
struct TDoubleRect {
  TDoublePoint A;
  TDoublePoint B;

  constexpr double &Coord(int AIndex) {
    return AIndex == 0 ? A.X : AIndex == 1 ? A.Y : AIndex == 2 ? B.X : B.Y;
  }
  constexpr double Coord(int AIndex) const {
    return AIndex == 0 ? A.X : AIndex == 1 ? A.Y : AIndex == 2 ? B.X : B.Y;
  }

  friend constexpr bool operator==(const TDoubleRect &L, const TDoubleRect &R) {
    return L.A == R.A && L.B == R.B;
  }
};

// The starting value of every extent computation: widening it with a point gives that point.
constexpr TDoubleRect EmptyExtent{{kInfinity, kInfinity}, {-kInfinity, -kInfinity}};

struct TDoubleInterval {
  double FStart = 0;
  double FEnd = 0;
};

// A colour in the layout 00BBGGRR (red in the low byte).
using TChartColor = int32_t;
// The item has no colour of its own: whoever draws it uses its own default colour.
constexpr TChartColor ChartColorNone = 0x20000000;

using TChartDistance = int32_t;     // pixels, never negative
using TChartTransparency = uint8_t; // 0 opaque .. 255 invisible
using TPercent = uint8_t;

enum TChartUnits { cuPercent, cuAxis, cuGraph, cuPixel };

enum TSeriesMarksStyle {
  smsCustom,
  smsNone,
  smsValue,
  smsPercent,
  smsLabel,
  smsLabelPercent,
  smsLabelValue,
  smsLegend,
  smsPercentTotal,
  smsLabelPercentTotal,
  smsXValue
};

enum TOverrideColor { ocBrush, ocPen };
using TOverrideColors = TEnumSet<TOverrideColor>;

enum TNearestPointTarget { nptPoint, nptXList, nptYList, nptCustom };
using TNearestPointTargets = TEnumSet<TNearestPointTarget>;

} // namespace velloran
