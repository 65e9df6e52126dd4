// chart/draw/outlines.h
#pragma once

#include <cstdint>

#include "platform/geometry_types.h"

namespace velloran {

// Polygons of label shapes. Curved parts are split until no edge is longer than AStep pixels
// (at least one pixel: a smaller step is taken as 1); every quarter point of an ellipse that
// lies on an arc is a vertex. Consecutive equal points are merged. A closed outline ends on its
// first point again, or next to it where rounding splits a half pixel differently at the end
// angle. Only the result is allocated.

// The ellipse inscribed in ARect, counter-clockwise on screen from its rightmost point.
TPointArray EllipseOutline(const TRect &ARect, int32_t AStep);

// ARect with circular corners of radius ARadius (a negative radius counts as 0), starting at
// (Right, Bottom - ARadius) and running counter-clockwise on screen. Empty when the smaller
// side of ARect is shorter than 2 x ARadius.
TPointArray RoundRectOutline(const TRect &ARect, int32_t ARadius, int32_t AStep);

// APolygon with a wedge towards ATarget (a data point), for a label centred at ACenter.
// The wedge leaves from the edge where the line from ACenter to ATarget last crosses the
// outline: its apex is ATarget, and its base lies on that edge, centred on the crossing point
// and as wide as an apex angle of AAngle radians asks for, cut at the ends of the edge. An
// angle of pi or more spans the whole edge. The polygon comes back unchanged when it has fewer
// than three points, contains ATarget, is not crossed by that line, or AAngle is not positive.
TPointArray CalloutOutline(const TPointArray &APolygon, TPoint ACenter, TPoint ATarget,
                           double AAngle);

} // namespace velloran
