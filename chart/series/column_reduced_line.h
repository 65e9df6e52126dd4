// chart/series/column_reduced_line.h
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "chart/series/line_walk.h"
#include "platform/geometry_types.h"

namespace velloran {

// The batches of one line, as TLineBatches forms them (the same breaks at missing points, at
// clipping and at the batch limit, counted in the points TLineBatches would hold), but each
// handed to ADraw(std::span<const TPoint>) as soon as it is complete, and with every run of
// consecutive points in one pixel column cut down to the points that decide the pixels the
// polyline covers there: the first and the last point of the run, the one after the first and
// the one before the last, the lowest and the highest. With columns running along Y instead
// (a rotated series), the same holds for pixel rows.
//
// Memory: the points of the open batch after reduction, at most six per run; for a line in X
// order, six per pixel column of the plot.
template <class TDraw> class TColumnReducedLine : public TLineWalk<TColumnReducedLine<TDraw>> {
public:
  TColumnReducedLine(const TDoubleRect &AClipRect, int32_t ABatchLimit, bool AColumnsAlongX,
                     std::vector<TPoint> &ABuffer, const TDraw &ADraw)
      : FBatchLimit(static_cast<size_t>(ABatchLimit)), FAlongX(AColumnsAlongX), FPoints(ABuffer),
        FDraw(ADraw) {
    FPoints.clear();
    this->StartWalk(AClipRect);
  }

  // Draws the last batch.
  void Close() { EndBatch(); }

  // The walk's segment from pixel APa to pixel APb, after clipping.
  [[gnu::always_inline]] void AddPixels(TPoint APa, TPoint APb) {
    // A segment within one pixel adds nothing, whether it would continue the batch or not;
    // dense data are mostly such segments.
    if (APa == APb) return;
    if (!FOpen || FLast != APa || FCount > FBatchLimit) [[unlikely]] {
      EndBatch();
      FOpen = true;
      FCount = 1;
      StartRun(APa);
      FLast = APa;
    }
    ++FCount;
    FLast = APb;
    if (Key(APb) == FRunKey) [[likely]]
      ExtendRun(APb);
    else {
      EndRun();
      StartRun(APb);
    }
  }

private:
  struct TKept {
    int64_t Index;
    TPoint Pixel;
  };

  int32_t Key(TPoint AP) const { return FAlongX ? AP.X : AP.Y; }
  int32_t Value(TPoint AP) const { return FAlongX ? AP.Y : AP.X; }

  void StartRun(TPoint AP) {
    FRunKey = Key(AP);
    FRunLength = 1;
    FFirst = FSecond = FMin = FMax = FBeforeLast = FLastOfRun = {0, AP};
  }

  void ExtendRun(TPoint AP) {
    const TKept kept{FRunLength++, AP};
    if (kept.Index == 1) FSecond = kept;
    // An extreme that the line turns back at inside the run covers its pixel differently from
    // one it only enters or leaves the column at: such a turn is kept when there is one.
    const int32_t v = Value(AP);
    if (v < Value(FMin.Pixel) || (v == Value(FMin.Pixel) && FMin.Index == 0)) FMin = kept;
    if (v > Value(FMax.Pixel) || (v == Value(FMax.Pixel) && FMax.Index == 0)) FMax = kept;
    FBeforeLast = FLastOfRun;
    FLastOfRun = kept;
  }

  // The kept points of the run in their order, each once.
  void EndRun() {
    TKept kept[] = {FFirst, FSecond, FMin, FMax, FBeforeLast, FLastOfRun};
    std::sort(std::begin(kept), std::end(kept),
              [](const TKept &AA, const TKept &AB) { return AA.Index < AB.Index; });
    int64_t lastIndex = -1;
    for (const TKept &k : kept) {
      if (k.Index == lastIndex) continue;
      lastIndex = k.Index;
      if (!FPoints.empty() && FPoints.back() == k.Pixel) continue;
      FPoints.push_back(k.Pixel);
    }
  }

  void EndBatch() {
    if (!FOpen) return;
    EndRun();
    FDraw(std::span<const TPoint>(FPoints));
    FPoints.clear();
    FOpen = false;
  }

  size_t FBatchLimit;
  bool FAlongX;
  std::vector<TPoint> &FPoints;
  const TDraw &FDraw;
  // The open batch: its last pixel and how many points TLineBatches would hold in it.
  bool FOpen = false;
  TPoint FLast;
  size_t FCount = 0;
  // The open run of pixels in one column.
  int32_t FRunKey = 0;
  int64_t FRunLength = 0;
  TKept FFirst, FSecond, FMin, FMax, FBeforeLast, FLastOfRun;
};

} // namespace velloran
