// chart/draw/polygon_predicates.cpp
#include "chart/draw/polygon_predicates.h"

#include <algorithm>
#include <cstdlib>

#include "chart/draw/numeric_helpers.h"

namespace velloran {

namespace {

int Sign(int64_t AValue) { return (AValue > 0) - (AValue < 0); }

// The crossings an edge adds on the ray from AP to the right (AP not on the edge). A vertex
// on the ray counts only for an edge whose other end has the greater Y, so the outline passing
// through the ray at a vertex counts once and merely touching it counts twice or not at all.
int RayCrossings(TPoint AP, TPoint APrev, TPoint ACur) {
  const int sPrev = Sign(int64_t{APrev.Y} - AP.Y);
  const int sCur = Sign(int64_t{ACur.Y} - AP.Y);
  if (sPrev * sCur == -1)
    return Orientation(AP, APrev, ACur) == Sign(int64_t{APrev.Y} - ACur.Y) ? 1 : 0;
  if (sPrev == 0 && sCur == 1) return APrev.X >= AP.X ? 1 : 0;
  if (sCur == 0 && sPrev == 1) return ACur.X >= AP.X ? 1 : 0;
  return 0;
}

} // namespace

int Orientation(TPoint AP, TPoint AA, TPoint AB) {
  // Differences of 32-bit coordinates take 33 bits and their products up to 65 bits, one more
  // than 64-bit arithmetic holds: compare the products in 128 bits.
  const __int128 lhs = static_cast<__int128>(int64_t{AP.X} - AA.X) * (int64_t{AB.Y} - AA.Y);
  const __int128 rhs = static_cast<__int128>(int64_t{AP.Y} - AA.Y) * (int64_t{AB.X} - AA.X);
  return (lhs > rhs) - (lhs < rhs);
}

bool PointInSegmentBox(TPoint AP, TPoint AA, TPoint AB) {
  return InRangeNaNSafe(AP.X, AA.X, AB.X) && InRangeNaNSafe(AP.Y, AA.Y, AB.Y);
}

bool PointInOutline(TPoint AP, const TPointArray &APolygon) {
  if (APolygon.empty()) return false;
  int crossings = 0;
  TPoint prev = APolygon.back();
  for (const TPoint cur : APolygon) {
    if (PointInSegmentBox(AP, prev, cur) && Orientation(AP, prev, cur) == 0) return true;
    crossings += RayCrossings(AP, prev, cur);
    prev = cur;
  }
  return crossings % 2 == 1;
}

bool SegmentsCross(TPoint AA1, TPoint AA2, TPoint AB1, TPoint AB2) {
  const int o1 = Orientation(AA1, AB1, AB2);
  const int o2 = Orientation(AA2, AB1, AB2);
  if (o1 != 0 || o2 != 0) {
    const int o3 = Orientation(AB1, AA1, AA2);
    const int o4 = Orientation(AB2, AA1, AA2);
    return !(o1 * o2 > 0 || o3 * o4 > 0);
  }
  // Every point lies on a zero-length AB1-AB2: it meets AA1-AA2 only if it lies on its line.
  if (Orientation(AB1, AA1, AA2) != 0) return false;
  return PointInSegmentBox(AA1, AB1, AB2) || PointInSegmentBox(AA2, AB1, AB2) ||
         PointInSegmentBox(AB1, AA1, AA2) || PointInSegmentBox(AB2, AA1, AA2);
}

bool OutlinesOverlap(const TPointArray &APolygon1, const TPointArray &APolygon2) {
  if (APolygon1.empty() || APolygon2.empty()) return false;
  if (PointInOutline(APolygon1.front(), APolygon2)) return true;
  if (PointInOutline(APolygon2.front(), APolygon1)) return true;
  const size_t n1 = APolygon1.size();
  const size_t n2 = APolygon2.size();
  for (size_t i = 0; i < n1; ++i) {
    const TPoint a1 = APolygon1[i];
    const TPoint a2 = APolygon1[(i + 1) % n1];
    for (size_t j = 0; j < n2; ++j)
      if (SegmentsCross(a1, a2, APolygon2[j], APolygon2[(j + 1) % n2])) return true;
  }
  return false;
}

int32_t PixelDistSquared(TPoint AA, TPoint AB) {
  constexpr uint64_t kLimit = 2147483647;
  // A difference takes 33 bits, so its square can exceed the signed 64-bit range.
  const uint64_t dx = static_cast<uint64_t>(std::abs(int64_t{AA.X} - AB.X));
  const uint64_t dy = static_cast<uint64_t>(std::abs(int64_t{AA.Y} - AB.Y));
  const uint64_t sum = std::min(dx * dx, kLimit) + std::min(dy * dy, kLimit);
  return static_cast<int32_t>(std::min(sum, kLimit));
}

} // namespace velloran
