// chart/draw/polygon_predicates.h
#pragma once

#include <cstdint>

#include "platform/geometry_types.h"

namespace velloran {

// Exact integer tests on pixel polygons, used to hide mark labels that overlap. Boundaries
// count: a point on an edge is inside, and touching segments or outlines meet.

// The side of the line AA-AB on which AP lies: -1, 0 (on the line) or +1, the sign of
// (AP - AA) x (AB - AA). Exact for all 32-bit coordinates.
int Orientation(TPoint AP, TPoint AA, TPoint AB);

// AP lies in the bounding box of AA and AB (given in either order).
bool PointInSegmentBox(TPoint AP, TPoint AA, TPoint AB);

// AP lies inside the polygon or on its boundary (even-odd rule; the last vertex joins the
// first). An empty polygon contains nothing.
bool PointInOutline(TPoint AP, const TPointArray &APolygon);

// The closed segments AA1-AA2 and AB1-AB2 have a point in common.
bool SegmentsCross(TPoint AA1, TPoint AA2, TPoint AB1, TPoint AB2);

// The closed polygons share a point: one contains the other's first vertex or an edge of one
// crosses an edge of the other. An empty polygon overlaps nothing.
bool OutlinesOverlap(const TPointArray &APolygon1, const TPointArray &APolygon2);

// The squared distance, limited to 2147483647.
int32_t PixelDistSquared(TPoint AA, TPoint AB);

} // namespace velloran
