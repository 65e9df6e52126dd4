// chart/series/column_reduced_line.h
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <emmintrin.h>
#include <span>
#include <utility>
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
  // AScale and AOffset: the affine part of the mapping that AddPolyline is given, pixel =
  // graph * scale + offset rounded in the current rounding mode, as TChart::GraphToPixel does.
  TColumnReducedLine(const TDoubleRect &AClipRect, TDoublePoint AScale, TDoublePoint AOffset,
                     int32_t ABatchLimit, bool AColumnsAlongX, std::vector<TPoint> &ABuffer,
                     const TDraw &ADraw)
      : FBatchLimit(static_cast<size_t>(ABatchLimit)), FAlongX(AColumnsAlongX), FScale(AScale),
        FOffset(AOffset), FPoints(ABuffer), FDraw(ADraw) {
    FPoints.clear();
    this->StartWalk(AClipRect);
    // Rounding graph * scale + offset keeps the order of graph values, so a pixel strictly
    // between the pixels of the clip rectangle's edges belongs only to points inside it. Those
    // edges are taken when they lie well inside the 32-bit range (not for NaN).
    const auto inner = [](double AScale, double AOffset, double AFrom, double ATo,
                          TInnerRange &ARange) {
      constexpr double bound = 1 << 30;
      const double a = AFrom * AScale + AOffset, b = ATo * AScale + AOffset;
      if (!(std::abs(a) < bound && std::abs(b) < bound)) return false;
      ARange = std::minmax(Round(a), Round(b));
      return true;
    };
    FInnerKnown = inner(AScale.X, AOffset.X, AClipRect.A.X, AClipRect.B.X, FInnerX) &&
                  inner(AScale.Y, AOffset.Y, AClipRect.A.Y, AClipRect.B.Y, FInnerY);
  }

  // Draws the last batch.
  void Close() { EndBatch(); }

  // The walk's polyline. Dense data are mostly long stretches of points inside the plot that stay
  // in the open run's column; those take a loop that holds the run in registers and has no branch
  // on whether a point repeats the pixel before. Every other point (a new column, clipping, a
  // missing point, the batch limit) goes through the general walk, and so do the few after it.
  template <class TMapping>
  void AddPolyline(std::span<const TDoublePoint> APoints, const TMapping &AMapping) {
    AddPolyline(
        APoints, [](TDoublePoint AP) { return AP; }, AMapping);
  }

  template <class TElement, class TProject, class TMapping>
  void AddPolyline(std::span<const TElement> AElements, const TProject &AProject,
                   const TMapping &AMapping) {
    size_t i = 0;
    while (i < AElements.size()) {
      if (InOpenRun())
        i = FAlongX ? StayInRun<true>(AElements, i, AProject, AMapping)
                    : StayInRun<false>(AElements, i, AProject, AMapping);
      if (i == AElements.size()) break;
      // A few points at a time: where the line leaves the plot or changes columns at every
      // point, one call per point would cost more than the general walk saves.
      const size_t n = std::min<size_t>(GeneralStretch, AElements.size() - i);
      Walk::AddPolyline(AElements.subspan(i, n), AProject, AMapping);
      i += n;
    }
  }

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
  using Walk = TLineWalk<TColumnReducedLine<TDraw>>;
  static constexpr size_t GeneralStretch = 16;

  struct TKept {
    int64_t Index;
    TPoint Pixel;
  };

  int32_t Key(TPoint AP) const { return FAlongX ? AP.X : AP.Y; }
  int32_t Value(TPoint AP) const { return FAlongX ? AP.Y : AP.X; }
  template <bool AAlongX> static int32_t KeyOf(TPoint AP) { return AAlongX ? AP.X : AP.Y; }
  template <bool AAlongX> static int32_t ValueOf(TPoint AP) { return AAlongX ? AP.Y : AP.X; }
  template <bool AAlongX> static TPoint PixelOf(int32_t AKey, int32_t AValue) {
    return AAlongX ? TPoint{AKey, AValue} : TPoint{AValue, AKey};
  }

  // The next point continues the open run of at least two pixels, from the pixel of the point
  // before.
  bool InOpenRun() const {
    return FInnerKnown && FOpen && FRunLength >= 2 && this->FPrevPresent && this->FPrevInside &&
           this->FPrevPixel == FLast;
  }

  static int32_t Round(double AValue) { return _mm_cvtsd_si32(_mm_set_sd(AValue)); }

  // Does what AddPixels does for the points from AFrom on while each lies inside the clip
  // rectangle, in the run's column and within the batch limit; returns the first point that
  // does not. A point on the pixel before changes nothing but the point before.
  // Not inlined: within the walk's loop its state would not stay in registers.
  template <bool AAlongX, class TElement, class TProject, class TMapping>
  [[gnu::noinline]] size_t StayInRun(std::span<const TElement> AElements, size_t AFrom,
                                     const TProject &AProject, const TMapping &AMapping) {
    const int32_t key = FRunKey;
    const TInnerRange keys = AAlongX ? FInnerX : FInnerY;
    if (key <= keys.first || key >= keys.second) return AFrom;
    const TInnerRange values = AAlongX ? FInnerY : FInnerX;
    // v inside the edges: v - first - 1 < second - first - 1, unsigned.
    const uint32_t valueBase = static_cast<uint32_t>(values.first) + 1;
    const uint32_t valueSpan = static_cast<uint32_t>(values.second) - valueBase;
    const TDoublePoint scale = FScale, offset = FOffset;
    // The batch grows by one point whenever the run does.
    const int64_t extra = static_cast<int64_t>(FCount) - FRunLength;
    const int64_t lengthLimit = static_cast<int64_t>(FBatchLimit) - extra;
    int64_t length = FRunLength;
    // As ExtendRun: a later point level with the run's first one is the turn to keep, so while
    // the first point is the lowest, a point level with it counts as lower (and as higher for
    // the highest). A repeated pixel never counts: it is the run's last, no lower than the
    // lowest, and when level with it the lowest is no longer the first.
    int64_t minIndex = FMin.Index, maxIndex = FMax.Index;
    int32_t minBar = ValueOf<AAlongX>(FMin.Pixel) + (minIndex == 0 ? 1 : 0);
    int32_t maxBar = ValueOf<AAlongX>(FMax.Pixel) - (maxIndex == 0 ? 1 : 0);
    // The indices of the run's last two pixels are its length less one and two.
    const int32_t lastBefore = ValueOf<AAlongX>(FLastOfRun.Pixel);
    int32_t last = lastBefore;
    // The run grows by at most one pixel a point: up to here it stays within the batch limit.
    if (length > lengthLimit) return AFrom;
    const size_t end =
        std::min(AElements.size(), AFrom + static_cast<size_t>(lengthLimit - length + 1));
    // Both coordinates at once, each lane as TChart::GraphToPixel computes it.
    const __m128d scales = _mm_set_pd(scale.Y, scale.X), offsets = _mm_set_pd(offset.Y, offset.X);
    // A coordinate that is NaN, infinite or far outside converts to INT32_MIN, outside.
    const auto pixelOf = [&](const TElement &AElement) {
      const TDoublePoint g = AProject(AElement);
      const __m128i pixel =
          _mm_cvtpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_set_pd(g.Y, g.X), scales), offsets));
      const auto xy = static_cast<uint64_t>(_mm_cvtsi128_si64(pixel));
      return TPoint{static_cast<int32_t>(xy), static_cast<int32_t>(xy >> 32)};
    };
    size_t i = AFrom;
    for (; i < end; ++i) {
      const TPoint p = pixelOf(AElements[i]);
      const int32_t v = ValueOf<AAlongX>(p);
      if ((KeyOf<AAlongX>(p) != key) | (static_cast<uint32_t>(v) - valueBase >= valueSpan)) break;
      if (v < minBar) [[unlikely]] {
        minBar = v;
        minIndex = length;
      }
      if (v > maxBar) [[unlikely]] {
        maxBar = v;
        maxIndex = length;
      }
      // Whether a point repeats the pixel before is random in dense data: no branch on it.
      length += v != last;
      last = v;
    }
    (void)AMapping;
    if (i == AFrom) return i;
    // The pixel before the last: the latest point of the stretch on another pixel; failing
    // that, the last pixel before the stretch when the stretch moved off it.
    int32_t beforeLast = last == lastBefore ? ValueOf<AAlongX>(FBeforeLast.Pixel) : lastBefore;
    for (size_t j = i; j-- > AFrom;) {
      const int32_t w = ValueOf<AAlongX>(pixelOf(AElements[j]));
      if (w != last) {
        beforeLast = w;
        break;
      }
    }
    FCount = static_cast<size_t>(length + extra);
    FRunLength = length;
    FMin = {minIndex, PixelOf<AAlongX>(key, minBar - (minIndex == 0 ? 1 : 0))};
    FMax = {maxIndex, PixelOf<AAlongX>(key, maxBar + (maxIndex == 0 ? 1 : 0))};
    FBeforeLast = {length - 2, PixelOf<AAlongX>(key, beforeLast)};
    FLastOfRun = {length - 1, PixelOf<AAlongX>(key, last)};
    FLast = FLastOfRun.Pixel;
    this->FPrev = AProject(AElements[i - 1]);
    this->FPrevPixel = FLast;
    return i;
  }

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
  TDoublePoint FScale, FOffset;
  // The pixels of the clip rectangle's edges, least first, when FInnerKnown.
  using TInnerRange = std::pair<int32_t, int32_t>;
  TInnerRange FInnerX, FInnerY;
  bool FInnerKnown = false;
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
