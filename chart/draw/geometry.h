// chart/draw/geometry.h
#pragma once

#include <utility>

#include "chart/data/chart_types.h"
#include "chart/draw/numeric_helpers.h"
#include "platform/geometry_types.h"

namespace velloran {

// Point and rectangle helpers shared by layout, axes, labels, the drawer and the series.
// Conversions to pixels round to the nearest integer (ties to even) and raise ERangeError when
// the result does not fit 32 bits. Angles are in radians, counter-clockwise.

namespace geometry_detail {

// One edge of ClipSegment. Along is the coordinate the edge bounds, Across the other one;
// Below tells whether the outside lies below the bound (left, minimum Y) or above it.
template <double TDoublePoint::*Along, double TDoublePoint::*Across, bool Below>
inline bool ClipAgainstEdge(TDoublePoint &AA, TDoublePoint &AB, double ABound) {
  // A NaN coordinate is never outside: both comparisons are false.
  const bool outsideA = Below ? AA.*Along < ABound : AA.*Along > ABound;
  const bool outsideB = Below ? AB.*Along < ABound : AB.*Along > ABound;
  if (outsideA == outsideB) return !outsideA; // both beyond the edge, or nothing to clip
  TDoublePoint &p = outsideA ? AA : AB;
  const double d = AB.*Along - AA.*Along;
  // An infinite point cannot be interpolated: it only moves onto the edge.
  if (!IsInfinite(d) && !IsInfinite(p.*Across))
    p.*Across = p.*Across + (AB.*Across - AA.*Across) / d * (ABound - p.*Along);
  p.*Along = ABound;
  return true;
}

} // namespace geometry_detail

// Clips the segment AA-AB to ARect (A the minimum corner, B the maximum one; not normalised
// here) against the left, right, minimum-Y and maximum-Y edges in turn. Returns false as soon
// as both points lie beyond one edge; the points may have been moved by then. Points on an
// edge are inside, a NaN coordinate never lies beyond an edge (callers drop NaN points first),
// and a point with an infinite coordinate lands on the edge it lies beyond with its other
// coordinate kept: a point that a logarithm sends to -infinity ends on the minimum-Y edge.
inline bool ClipSegment(TDoublePoint &AA, TDoublePoint &AB, const TDoubleRect &ARect) {
  using namespace geometry_detail;
  // Most segments of a chart lie wholly inside: one test instead of four passes.
  const bool inside = (AA.X >= ARect.A.X) & (AB.X >= ARect.A.X) & (AA.X <= ARect.B.X) &
                      (AB.X <= ARect.B.X) & (AA.Y >= ARect.A.Y) & (AB.Y >= ARect.A.Y) &
                      (AA.Y <= ARect.B.Y) & (AB.Y <= ARect.B.Y);
  if (inside) return true;
  return ClipAgainstEdge<&TDoublePoint::X, &TDoublePoint::Y, true>(AA, AB, ARect.A.X) &&
         ClipAgainstEdge<&TDoublePoint::X, &TDoublePoint::Y, false>(AA, AB, ARect.B.X) &&
         ClipAgainstEdge<&TDoublePoint::Y, &TDoublePoint::X, true>(AA, AB, ARect.A.Y) &&
         ClipAgainstEdge<&TDoublePoint::Y, &TDoublePoint::X, false>(AA, AB, ARect.B.Y);
}

inline void OrderCorners(TRect &ARect) {
  if (ARect.Right < ARect.Left) std::swap(ARect.Left, ARect.Right);
  if (ARect.Bottom < ARect.Top) std::swap(ARect.Top, ARect.Bottom);
}

// Makes A the minimum corner; a NaN leaves its pair of coordinates as they are.
inline void OrderCorners(TDoubleRect &ARect) {
  if (ARect.A.X > ARect.B.X) std::swap(ARect.A.X, ARect.B.X);
  if (ARect.A.Y > ARect.B.Y) std::swap(ARect.A.Y, ARect.B.Y);
}

// Replaces ARect with its intersection with AFixed, X first, then Y; both are ordered first.
// Returns whether the intersection is non-empty (a shared edge counts). When the X intervals
// do not meet, Y is left untouched. Where a NaN leaves a comparison undecided, AFixed's end
// is taken.
bool IntersectRectInPlace(TDoubleRect &ARect, TDoubleRect AFixed);

inline TPoint RoundPoint(TDoublePoint APoint) {
  return {RoundToCoord(APoint.X), RoundToCoord(APoint.Y)};
}

// Rotation about the origin, computed in extended precision and then rounded.
TPoint RotatePixel(TPoint APoint, double AAngle);
// The point (AX, 0) rotated, without first rounding AX.
TPoint RotateXOffset(double AX, double AAngle);
TDoublePoint RotateDoublePoint(TDoublePoint APoint, double AAngle);

// The width and height of the bounding box of an ASize.X x ASize.Y rectangle rotated by
// AAngle about its centre.
TPoint RotatedBoxSize(TPoint ASize, double AAngle);

// (Left, Top), (Left, Bottom), (Right, Bottom), (Right, Top).
TPointArray RectCorners(const TRect &ARect);

} // namespace velloran
