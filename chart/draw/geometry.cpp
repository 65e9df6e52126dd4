// chart/draw/geometry.cpp
#include "chart/draw/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace velloran {

namespace {

// Intersects [ALo, AHi] with [AFixedLo, AFixedHi] in place; both are ordered first.
bool IntersectInterval(double &ALo, double &AHi, double AFixedLo, double AFixedHi) {
  if (ALo > AHi) std::swap(ALo, AHi);
  if (AFixedLo > AFixedHi) std::swap(AFixedLo, AFixedHi);
  // Written so that a comparison a NaN makes false picks AFixed's end.
  ALo = ALo > AFixedLo ? ALo : AFixedLo;
  AHi = AHi < AFixedHi ? AHi : AFixedHi;
  return ALo <= AHi;
}

struct TExtendedPoint {
  long double X;
  long double Y;
};

TExtendedPoint Rotate(long double AX, long double AY, double AAngle) {
  const long double c = std::cos(static_cast<long double>(AAngle));
  const long double s = std::sin(static_cast<long double>(AAngle));
  return {AX * c - AY * s, AX * s + AY * c};
}

TPoint RoundExtended(TExtendedPoint APoint) {
  return {RoundToCoord(APoint.X), RoundToCoord(APoint.Y)};
}

// abs(AValue) as a coordinate: the magnitude of the lowest 32-bit integer does not fit.
int32_t AbsCoord(int32_t AValue) {
  if (AValue == std::numeric_limits<int32_t>::min()) RaiseRangeError();
  return std::abs(AValue);
}

} // namespace

bool IntersectRectInPlace(TDoubleRect &ARect, TDoubleRect AFixed) {
  if (!IntersectInterval(ARect.A.X, ARect.B.X, AFixed.A.X, AFixed.B.X)) return false;
  return IntersectInterval(ARect.A.Y, ARect.B.Y, AFixed.A.Y, AFixed.B.Y);
}

TPoint RotatePixel(TPoint APoint, double AAngle) {
  // Unturned labels are the rule: cos 0 = 1 and sin 0 = 0 give back the point exactly.
  if (AAngle == 0) return APoint;
  return RoundExtended(Rotate(APoint.X, APoint.Y, AAngle));
}

TPoint RotateXOffset(double AX, double AAngle) { return RoundExtended(Rotate(AX, 0, AAngle)); }

TDoublePoint RotateDoublePoint(TDoublePoint APoint, double AAngle) {
  const TExtendedPoint p = Rotate(APoint.X, APoint.Y, AAngle);
  return {static_cast<double>(p.X), static_cast<double>(p.Y)};
}

TPoint RotatedBoxSize(TPoint ASize, double AAngle) {
  // Unturned, both corners have the size's own magnitudes; spares the extended precision below
  // for the thousands of labels of a crowded axis.
  if (AAngle == 0) return {AbsCoord(ASize.X), AbsCoord(ASize.Y)};
  const TPoint p = RotatePixel(ASize, AAngle);
  // Negated in extended precision: -ASize.Y may not fit 32 bits.
  const long double negatedY = -static_cast<long double>(ASize.Y);
  const TPoint q = RoundExtended(Rotate(ASize.X, negatedY, AAngle));
  return {std::max(AbsCoord(p.X), AbsCoord(q.X)), std::max(AbsCoord(p.Y), AbsCoord(q.Y))};
}

TPointArray RectCorners(const TRect &ARect) {
  return {{ARect.Left, ARect.Top},
          {ARect.Left, ARect.Bottom},
          {ARect.Right, ARect.Bottom},
          {ARect.Right, ARect.Top}};
}

} // namespace velloran
