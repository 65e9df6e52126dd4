// chart/series/column_reduced_line.h
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <emmintrin.h>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "chart/series/line_walk.h"
#include "platform/geometry_types.h"

namespace velloran {

// The batches of one line, as TLineBatches forms them (the same breaks at missing points and at
// clipping), but each handed to ADraw(std::span<const TPoint>) as soon as it is complete, and
// with every run of consecutive points in one pixel column cut down to the points that decide
// the pixels the polyline covers there: the first and the last point of the run, the one after
// the first and the one before the last, the lowest and the highest. With columns running along
// Y instead (a rotated series), the same holds for pixel rows.
//
// The batch limit counts the points handed to ADraw: a batch that holds more than the limit
// ends at its last point, and the next one goes on from there.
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
    FClipOrdered = AClipRect.A.X <= AClipRect.B.X && AClipRect.A.Y <= AClipRect.B.Y;
    FClipRect = AClipRect;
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
      else if (FClipOrdered && this->FPrevPresent && !this->FPrevInside)
        i = SkipBeyondEdge(AElements, i, AProject);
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
    if (!FOpen || FLast != APa) [[unlikely]] {
      EndBatch();
      FOpen = true;
      StartRun(APa);
      FLast = APa;
    }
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
  // rectangle and in the run's column; returns the first point that does not. A point on the pixel
  // before changes nothing but the point before. Not inlined: within the walk's loop its state
  // would not stay in registers.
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
    const size_t end = AElements.size();
    // Both coordinates at once, each lane as TChart::GraphToPixel computes it.
    const __m128d scales = _mm_set_pd(scale.Y, scale.X), offsets = _mm_set_pd(offset.Y, offset.X);
    // The pixel's X and Y in the two low lanes. A coordinate that is NaN, infinite or far
    // outside converts to INT32_MIN, outside.
    const auto pixelsOf = [&](const TElement &AElement) {
      const TDoublePoint g = AProject(AElement);
      return _mm_cvtpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_set_pd(g.Y, g.X), scales), offsets));
    };
    const auto pixelOf = [&](const TElement &AElement) {
      const auto xy = static_cast<uint64_t>(_mm_cvtsi128_si64(pixelsOf(AElement)));
      return TPoint{static_cast<int32_t>(xy), static_cast<int32_t>(xy >> 32)};
    };
    size_t i = AFrom;
    // One point as the loop of four below does it, for the points it leaves; false at the
    // first point that does not stay.
    const auto stay = [&](const TPoint AP) {
      const int32_t v = ValueOf<AAlongX>(AP);
      if ((KeyOf<AAlongX>(AP) != key) | (static_cast<uint32_t>(v) - valueBase >= valueSpan))
        return false;
      if (v < minBar) {
        minBar = v;
        minIndex = length;
      }
      if (v > maxBar) {
        maxBar = v;
        maxIndex = length;
      }
      // Whether a point repeats the pixel before is random in dense data: no branch on it.
      length += v != last;
      last = v;
      return true;
    };
    // Four points at a time while none of them leaves the column or the plot or passes an
    // extreme: then only the count of new pixels and the last pixel change, and both stay in
    // vectors until the loop leaves. A block that does any of those goes point by point.
    const __m128i bias = _mm_set1_epi32(INT32_MIN);
    const __m128i keys4 = _mm_set1_epi32(key);
    bool left = false;
    while (!left && i + 4 <= end) {
      // A point stays in the fast loop when its value lies strictly inside the edges and
      // between the bars: (v - low) <= (high - low), unsigned.
      const int32_t low = std::max(minBar, values.first + 1);
      const int32_t high = std::min(maxBar, values.second - 1);
      const __m128i low4 = _mm_set1_epi32(low);
      const __m128i span4 = _mm_set1_epi32(static_cast<int32_t>(
          (static_cast<uint32_t>(high) - static_cast<uint32_t>(low)) ^ 0x80000000u));
      // The last pixel in lane 0; per lane, the points that repeat the pixel before, negated.
      __m128i last4 = _mm_cvtsi32_si128(last), repeats4 = _mm_setzero_si128();
      const size_t from = i;
      for (; low <= high && i + 4 <= end; i += 4) {
        const __m128i p01 = _mm_unpacklo_epi64(pixelsOf(AElements[i]), pixelsOf(AElements[i + 1]));
        const __m128i p23 =
            _mm_unpacklo_epi64(pixelsOf(AElements[i + 2]), pixelsOf(AElements[i + 3]));
        const __m128 even =
            _mm_shuffle_ps(_mm_castsi128_ps(p01), _mm_castsi128_ps(p23), _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 odd =
            _mm_shuffle_ps(_mm_castsi128_ps(p01), _mm_castsi128_ps(p23), _MM_SHUFFLE(3, 1, 3, 1));
        const __m128i k = _mm_castps_si128(AAlongX ? even : odd);
        const __m128i v = _mm_castps_si128(AAlongX ? odd : even);
        const __m128i beyond = _mm_cmpgt_epi32(_mm_xor_si128(_mm_sub_epi32(v, low4), bias), span4);
        const __m128i stays = _mm_andnot_si128(beyond, _mm_cmpeq_epi32(k, keys4));
        if (_mm_movemask_epi8(stays) != 0xFFFF) [[unlikely]]
          break;
        // Each point against the one before it: the last so far, then the block's own.
        const __m128i before = _mm_or_si128(_mm_slli_si128(v, 4), last4);
        repeats4 = _mm_sub_epi32(repeats4, _mm_cmpeq_epi32(v, before));
        last4 = _mm_srli_si128(v, 12);
      }
      repeats4 = _mm_add_epi32(repeats4, _mm_shuffle_epi32(repeats4, _MM_SHUFFLE(1, 0, 3, 2)));
      repeats4 = _mm_add_epi32(repeats4, _mm_shuffle_epi32(repeats4, _MM_SHUFFLE(2, 3, 0, 1)));
      length += static_cast<int64_t>(i - from) - _mm_cvtsi128_si32(repeats4);
      last = _mm_cvtsi128_si32(last4);
      if (i + 4 > end) break;
      // The block that did not stay (or all blocks while level with the first point counts as
      // a new extreme), point by point.
      for (const size_t blockEnd = i + 4; i < blockEnd; ++i)
        if (!stay(pixelOf(AElements[i]))) {
          left = true;
          break;
        }
    }
    if (!left)
      for (; i < end; ++i)
        if (!stay(pixelOf(AElements[i]))) break;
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

  // Passes over the points from AFrom on while each lies beyond the same edge of the clip
  // rectangle as the point before; returns the first that does not. A segment between two such
  // points is dropped by the clipping without a trace (beyond the top or bottom edge only when
  // both lie between the left and right edges, which are clipped first), so the walk would add
  // nothing for them: only the point before changes.
  template <class TElement, class TProject>
  [[gnu::noinline]] size_t SkipBeyondEdge(std::span<const TElement> AElements, size_t AFrom,
                                          const TProject &AProject) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const TDoublePoint prev = this->FPrev;
    const TDoubleRect &clip = FClipRect;
    // The region beyond the edge the point before lies beyond, edges included; NaN is in none.
    TDoubleRect beyond{{-inf, -inf}, {inf, inf}};
    if (prev.X < clip.A.X)
      beyond.B.X = std::nextafter(clip.A.X, -inf);
    else if (prev.X > clip.B.X)
      beyond.A.X = std::nextafter(clip.B.X, inf);
    else {
      beyond.A.X = clip.A.X;
      beyond.B.X = clip.B.X;
      if (prev.Y < clip.A.Y)
        beyond.B.Y = std::nextafter(clip.A.Y, -inf);
      else
        beyond.A.Y = std::nextafter(clip.B.Y, inf);
    }
    const __m128d low = _mm_set_pd(beyond.A.Y, beyond.A.X);
    const __m128d high = _mm_set_pd(beyond.B.Y, beyond.B.X);
    const auto isBeyond = [&](const TElement &AElement) {
      const TDoublePoint g = AProject(AElement);
      const __m128d p = _mm_set_pd(g.Y, g.X);
      return _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(p, low), _mm_cmple_pd(p, high))) == 3;
    };
    size_t i = AFrom;
    while (i < AElements.size() && isBeyond(AElements[i])) ++i;
    if (i > AFrom) this->FPrev = AProject(AElements[i - 1]);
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
      if (FPoints.size() > FBatchLimit) {
        // The same path, in two polyline calls.
        const TPoint joint = FPoints.back();
        FDraw(std::span<const TPoint>(FPoints));
        FPoints.assign(1, joint);
      }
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
  TDoubleRect FClipRect;
  bool FClipOrdered = false;
  std::vector<TPoint> &FPoints;
  const TDraw &FDraw;
  // The open batch and its last pixel.
  bool FOpen = false;
  TPoint FLast;
  // The open run of pixels in one column.
  int32_t FRunKey = 0;
  int64_t FRunLength = 0;
  TKept FFirst, FSecond, FMin, FMax, FBeforeLast, FLastOfRun;
};

} // namespace velloran
