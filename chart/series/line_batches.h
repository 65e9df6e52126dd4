// chart/series/line_batches.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "chart/data/chart_types.h"
#include "chart/series/line_walk.h"
#include "platform/geometry_types.h"

namespace velloran {

// The pixels of one level of a line series, gathered into batches: runs of connected pixels
// that are drawn with one polyline call each. A segment that stays within one pixel adds
// nothing, and a segment that starts where the last one ended continues its batch, until the
// batch holds more than the batch limit. The buffers are kept from one level (and one Draw) to
// the next.
class TLineBatches : public TLineWalk<TLineBatches> {
public:
  // Starts a new level of AGraphPointCount graph points, with room for one more point than
  // that. At most that many batches can begin (see AddSteps), but a line has few of them, so the
  // batch starts grow on demand instead of taking as much memory as the points.
  void Reset(int32_t AGraphPointCount, const TDoubleRect &AClipRect, int32_t ABatchLimit) {
    const size_t room = static_cast<size_t>(AGraphPointCount < 0 ? 0 : AGraphPointCount) + 1;
    if (FPoints.size() < room) FPoints.resize(room);
    FPointCount = 0;
    FBatchStarts.clear();
    FBatchLimit = static_cast<size_t>(ABatchLimit);
    StartWalk(AClipRect);
  }

  // Ends the walk: one more batch start, equal to the point count, closes the last batch.
  void Close() { FBatchStarts.push_back(FPointCount); }

  // The points in use; batch k is Points()[BatchStart(k)] .. Points()[BatchStart(k + 1) - 1].
  std::span<const TPoint> Points() const { return {FPoints.data(), FPointCount}; }
  // After Close: the number of batches (the closing entry not counted).
  int32_t BatchCount() const {
    return FBatchStarts.empty() ? 0 : static_cast<int32_t>(FBatchStarts.size()) - 1;
  }
  int32_t BatchStart(int32_t AIndex) const {
    return static_cast<int32_t>(FBatchStarts[static_cast<size_t>(AIndex)]);
  }
  int32_t BatchSize(int32_t AIndex) const { return BatchStart(AIndex + 1) - BatchStart(AIndex); }

  // The walk's segment from pixel APa to pixel APb, after clipping. Inlined into the walk: one
  // call per point would cost a quarter of it.
  [[gnu::always_inline]] void AddPixels(TPoint APa, TPoint APb) {
    if (FPointCount == 0 || FPoints[FPointCount - 1] != APa ||
        FPointCount - FBatchStarts.back() > FBatchLimit) [[unlikely]] {
      if (APa == APb) return;
      FBatchStarts.push_back(FPointCount);
      Reserve();
      FPoints[FPointCount++] = APa;
    }
    // Dense data stay within one pixel at random: instead of a branch that the processor
    // cannot predict, APb is always written and only counted when it is a new pixel.
    Reserve();
    FPoints[FPointCount] = APb;
    FPointCount += APa != APb ? 1 : 0;
  }

private:
  // Room for one more point; the buffer doubles when it is full.
  void Reserve() {
    if (FPointCount == FPoints.size()) [[unlikely]]
      FPoints.resize(2 * FPoints.size());
  }

  std::vector<TPoint> FPoints;
  std::vector<size_t> FBatchStarts;
  size_t FPointCount = 0;
  size_t FBatchLimit = 0;
};

} // namespace velloran
