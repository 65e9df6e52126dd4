// chart/series/line_batches.h
#pragma once

#include <cmath>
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
// The walks take the graph points of one level; a point is missing when a coordinate is NaN.
// AMapping(TDoublePoint) -> TPoint is the chart's graph-to-pixel conversion. Millions of points
// run through AddPolyline, so everything on that road is inline, allocates nothing once the
// buffers have grown, and converts each point once. The buffers are kept from one level (and
// one Draw) to the next.
class TLineBatches {
public:
  // Starts a new level of AGraphPointCount graph points, with room for one more point than
  // that. At most that many batches can begin (see AddSteps), but a line has few of them, so the
  // batch starts grow on demand instead of taking as much memory as the points.
  void Reset(int32_t AGraphPointCount, const TDoubleRect &AClipRect, int32_t ABatchLimit) {
    const size_t room = static_cast<size_t>(AGraphPointCount < 0 ? 0 : AGraphPointCount) + 1;
    if (FPoints.size() < room) FPoints.resize(room);
    FPointCount = 0;
    FBatchStarts.clear();
    FClipRect = AClipRect;
    FBatchLimit = static_cast<size_t>(ABatchLimit);
    FHasLastEnd = false;
  }

  // A segment from every point to the next one when both are present: a missing point ends the
  // line, and it starts again at the next point that is present. The same as AddSegment for
  // each such pair, but the common case, both points inside the clip rectangle, takes a short
  // road: each point is tested and converted once, and a segment starts at the pixel of the
  // point before.
  template <class TMapping>
  void AddPolyline(std::span<const TDoublePoint> APoints, const TMapping &AMapping) {
    TDoublePoint prev{};
    bool prevPresent = false;
    bool prevInside = false;
    TPoint prevPixel{}; // valid while prevInside
    for (const TDoublePoint g : APoints) {
      if (IsMissing(g)) [[unlikely]] {
        prevPresent = false;
        continue;
      }
      const bool inside = Contains(g);
      if (prevPresent & prevInside & inside) [[likely]] {
        const TPoint pixel = AMapping(g);
        AddPixels(prevPixel, pixel);
        prevPixel = pixel;
      } else {
        if (prevPresent) AddSegment(prev, g, AMapping);
        // A point inside is never moved by clipping.
        if (inside) prevPixel = AMapping(g);
      }
      prev = g;
      prevPresent = true;
      prevInside = inside;
    }
  }

  // A segment from AOrigin to every point that is present, the origin converted once when it
  // lies inside the clip rectangle.
  template <class TMapping>
  void AddFan(TDoublePoint AOrigin, std::span<const TDoublePoint> APoints,
              const TMapping &AMapping) {
    const bool originInside = Contains(AOrigin);
    const TPoint originPixel = originInside ? AMapping(AOrigin) : TPoint{};
    for (const TDoublePoint g : APoints) {
      if (IsMissing(g)) continue;
      if (originInside && Contains(g))
        AddPixels(originPixel, AMapping(g));
      else
        AddSegment(AOrigin, g, AMapping);
    }
  }

  // A step from every point to the next one when both are present, through its corner: first
  // along X when AXFirst, else first along Y. When the corner lies outside the clip rectangle,
  // one of the two axis-parallel segments lies wholly beyond an edge and adds nothing, so a
  // step begins at most one batch.
  template <class TMapping>
  void AddSteps(std::span<const TDoublePoint> APoints, bool AXFirst, const TMapping &AMapping) {
    for (size_t i = 1; i < APoints.size(); ++i) {
      const TDoublePoint a = APoints[i - 1];
      const TDoublePoint b = APoints[i];
      if (IsMissing(a) || IsMissing(b)) continue;
      const TDoublePoint corner = AXFirst ? TDoublePoint{b.X, a.Y} : TDoublePoint{a.X, b.Y};
      AddSegment(a, corner, AMapping);
      AddSegment(corner, b, AMapping);
    }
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

private:
  static bool IsMissing(TDoublePoint AP) { return std::isnan(AP.X) || std::isnan(AP.Y); }

  // Edges included; false for a NaN coordinate.
  bool Contains(TDoublePoint AP) const {
    return (AP.X >= FClipRect.A.X) & (AP.X <= FClipRect.B.X) & (AP.Y >= FClipRect.A.Y) &
           (AP.Y <= FClipRect.B.Y);
  }

  template <class TMapping>
  void AddSegment(TDoublePoint AA, TDoublePoint AB, const TMapping &AMapping) {
    if (!ClipSegment(AA, AB, FClipRect)) return;
    // The start of a segment is often the end of the one before (the corner of a step).
    const TPoint pa = FHasLastEnd && AA == FLastEnd ? FLastEndPixel : AMapping(AA);
    const TPoint pb = AMapping(AB);
    FLastEnd = AB;
    FLastEndPixel = pb;
    FHasLastEnd = true;
    AddPixels(pa, pb);
  }

  // The segment from pixel APa to pixel APb, after clipping. Inlined into the walk: one call
  // per point would cost a quarter of it.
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

  // Room for one more point; the buffer doubles when it is full.
  void Reserve() {
    if (FPointCount == FPoints.size()) [[unlikely]]
      FPoints.resize(2 * FPoints.size());
  }

  std::vector<TPoint> FPoints;
  std::vector<size_t> FBatchStarts;
  size_t FPointCount = 0;
  TDoubleRect FClipRect;
  size_t FBatchLimit = 0;
  // The end of the last segment added, and its pixel.
  TDoublePoint FLastEnd;
  TPoint FLastEndPixel;
  bool FHasLastEnd = false;
};

} // namespace velloran
