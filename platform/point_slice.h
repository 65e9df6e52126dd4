// platform/point_slice.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/exception.h"
#include "platform/geometry_types.h"

namespace velloran {

// How many points a request for ANumPts points from AStartIndex means: ANumPts, or for a
// negative ANumPts every point from AStartIndex to the end (negative past the end).
inline int64_t SliceLength(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) {
  return ANumPts < 0 ? static_cast<int64_t>(APoints.size()) - AStartIndex : int64_t{ANumPts};
}

// The points [AStartIndex, AStartIndex + ACount) of APoints; ERangeError when they do not lie
// within the array.
inline std::span<const TPoint> PointSlice(std::span<const TPoint> APoints, int32_t AStartIndex,
                                          int64_t ACount) {
  if (AStartIndex < 0 || ACount < 0 || AStartIndex + ACount > static_cast<int64_t>(APoints.size()))
    throw ERangeError();
  return APoints.subspan(static_cast<size_t>(AStartIndex), static_cast<size_t>(ACount));
}

} // namespace velloran
