// chart/series/line_batches.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "chart/data/chart_types.h"
#include "chart/draw/geometry.h"
#include "platform/geometry_types.h"

namespace velloran {

// The pixels of one level of a line series, gathered into batches: runs of connected pixels
// that are drawn with one polyline call each. Segments are clipped to the plot in graph values
// before they are converted, a segment that stays within one pixel adds nothing, and a segment
// that starts where the last one ended continues its batch, until the batch holds more than the
// batch limit.
//
// The walk over millions of points runs through AddSegment, so everything on that road is
// inline, allocates nothing once the buffers have grown, and converts each shared end point
// once. The buffers are kept from one level (and one Draw) to the next.
class TLineBatches {
public:
  // Starts a new level of AGraphPointCount graph points, with room for one more point than
  // that. At most that many batches can begin (see AddStep), but a line has few of them, so the
  // batch starts grow on demand instead of taking as much memory as the points.
  void Reset(int32_t AGraphPointCount, const TDoubleRect &AClipRect, int32_t ABatchLimit) {
    const size_t room = static_cast<size_t>(AGraphPointCount < 0 ? 0 : AGraphPointCount) + 1;
    if (FPoints.size() < room) FPoints.resize(room);
    FPointCount = 0;
    FBatchCount = 0;
    FClipRect = AClipRect;
    FBatchLimit = static_cast<size_t>(ABatchLimit);
    FHasLastEnd = false;
  }

  // AMapping(TDoublePoint) -> TPoint is the chart's graph-to-pixel conversion.
  // Inlined into the walk: one call per point would cost as much as the work itself.
  template <class TMapping>
  [[gnu::always_inline]] void AddSegment(TDoublePoint AA, TDoublePoint AB,
                                         const TMapping &AMapping) {
    if (!ClipSegment(AA, AB, FClipRect)) return;
    // The start of a segment is usually the end of the one before: convert it once.
    const TPoint pa = FHasLastEnd && AA == FLastEnd ? FLastEndPixel : AMapping(AA);
    const TPoint pb = AMapping(AB);
    FLastEnd = AB;
    FLastEndPixel = pb;
    FHasLastEnd = true;
    if (FPointCount == 0 || FPoints[FPointCount - 1] != pa ||
        FPointCount - FBatchStarts[FBatchCount - 1] > FBatchLimit) [[unlikely]] {
      if (pa == pb) return;
      BeginBatch(pa);
    }
    // Dense data stay within one pixel at random: instead of a branch that the processor
    // cannot predict, pb is always written and only counted when it is a new pixel.
    Reserve(1);
    FPoints[FPointCount] = pb;
    FPointCount += pa != pb ? 1 : 0;
  }

  // A step from AA to AB through its corner: first along X when AXFirst, else first along Y.
  // When the corner lies outside the clip rectangle, one of the two axis-parallel segments lies
  // wholly beyond an edge and adds nothing, so a step begins at most one batch.
  template <class TMapping>
  void AddStep(TDoublePoint AA, TDoublePoint AB, bool AXFirst, const TMapping &AMapping) {
    const TDoublePoint corner = AXFirst ? TDoublePoint{AB.X, AA.Y} : TDoublePoint{AA.X, AB.Y};
    AddSegment(AA, corner, AMapping);
    AddSegment(corner, AB, AMapping);
  }

  // Ends the walk: one more batch start, equal to the point count, closes the last batch.
  void Close() { PushBatchStart(FPointCount); }

  // The points in use; batch k is Points()[BatchStart(k)] .. Points()[BatchStart(k + 1) - 1].
  std::span<const TPoint> Points() const { return {FPoints.data(), FPointCount}; }
  // After Close: the number of batches (the closing entry not counted).
  int32_t BatchCount() const { return FBatchCount > 0 ? static_cast<int32_t>(FBatchCount) - 1 : 0; }
  int32_t BatchStart(int32_t AIndex) const {
    return static_cast<int32_t>(FBatchStarts[static_cast<size_t>(AIndex)]);
  }
  int32_t BatchSize(int32_t AIndex) const { return BatchStart(AIndex + 1) - BatchStart(AIndex); }

private:
  void BeginBatch(TPoint AFirst) {
    PushBatchStart(FPointCount);
    Append(AFirst);
  }

  void PushBatchStart(size_t AStart) {
    if (FBatchCount == FBatchStarts.size()) FBatchStarts.resize(2 * FBatchCount + 16);
    FBatchStarts[FBatchCount++] = AStart;
  }

  // Room for ACount more points; the buffer doubles when it is full.
  void Reserve(size_t ACount) {
    if (FPointCount + ACount > FPoints.size()) [[unlikely]]
      FPoints.resize(2 * FPoints.size() + ACount);
  }

  void Append(TPoint APoint) {
    Reserve(1);
    FPoints[FPointCount++] = APoint;
  }

  std::vector<TPoint> FPoints;
  std::vector<size_t> FBatchStarts;
  size_t FPointCount = 0;
  size_t FBatchCount = 0;
  TDoubleRect FClipRect;
  size_t FBatchLimit = 0;
  TDoublePoint FLastEnd;
  TPoint FLastEndPixel;
  bool FHasLastEnd = false;
};

} // namespace velloran
