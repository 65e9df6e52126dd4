// chart/series/line_walk.h
#pragma once

#include <cmath>
#include <span>

#include "chart/data/chart_types.h"
#include "chart/draw/geometry.h"
#include "platform/geometry_types.h"

namespace velloran {

// The walk of one level of a line series over its graph points: segments are clipped to the
// plot in graph values, converted to pixels and handed to TSink::AddPixels(pa, pb), which
// gathers them into batches. A point is missing when a coordinate is NaN.
//
// AMapping(TDoublePoint) -> TPoint is the chart's graph-to-pixel conversion. Millions of points
// run through AddPolyline, so everything on that road is inline, allocates nothing and converts
// each point once. AddPolyline may be called several times in a row with consecutive slices of
// one line: the point before a slice is remembered.
template <class TSink> class TLineWalk {
public:
  // Starts a walk clipped to AClipRect, with no point before it.
  void StartWalk(const TDoubleRect &AClipRect) {
    FClipRect = AClipRect;
    FHasLastEnd = false;
    FPrevPresent = false;
  }

  // A segment from every point to the next one when both are present: a missing point ends the
  // line, and it starts again at the next point that is present. The same as AddSegment for
  // each such pair, but the common case, both points inside the clip rectangle, takes a short
  // road: each point is tested and converted once, and a segment starts at the pixel of the
  // point before. AProject(element) -> TDoublePoint gives the graph point of an element.
  template <class TElement, class TProject, class TMapping>
  void AddPolyline(std::span<const TElement> AElements, const TProject &AProject,
                   const TMapping &AMapping) {
    TSink &sink = static_cast<TSink &>(*this);
    TDoublePoint prev = FPrev;
    bool prevPresent = FPrevPresent;
    bool prevInside = FPrevInside;
    TPoint prevPixel = FPrevPixel; // valid while prevInside
    for (const TElement &element : AElements) {
      const TDoublePoint g = AProject(element);
      if (IsMissing(g)) [[unlikely]] {
        prevPresent = false;
        continue;
      }
      const bool inside = Contains(g);
      if (prevPresent & prevInside & inside) [[likely]] {
        const TPoint pixel = AMapping(g);
        sink.AddPixels(prevPixel, pixel);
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
    FPrev = prev;
    FPrevPresent = prevPresent;
    FPrevInside = prevInside;
    FPrevPixel = prevPixel;
  }

  template <class TMapping>
  void AddPolyline(std::span<const TDoublePoint> APoints, const TMapping &AMapping) {
    AddPolyline(
        APoints, [](TDoublePoint AP) { return AP; }, AMapping);
  }

  // A segment from AOrigin to every point that is present, the origin converted once when it
  // lies inside the clip rectangle.
  template <class TMapping>
  void AddFan(TDoublePoint AOrigin, std::span<const TDoublePoint> APoints,
              const TMapping &AMapping) {
    TSink &sink = static_cast<TSink &>(*this);
    const bool originInside = Contains(AOrigin);
    const TPoint originPixel = originInside ? AMapping(AOrigin) : TPoint{};
    for (const TDoublePoint g : APoints) {
      if (IsMissing(g)) continue;
      if (originInside && Contains(g))
        sink.AddPixels(originPixel, AMapping(g));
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

protected:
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
    static_cast<TSink &>(*this).AddPixels(pa, pb);
  }

private:
  TDoubleRect FClipRect;
  // The end of the last segment added, and its pixel.
  TDoublePoint FLastEnd;
  TPoint FLastEndPixel;
  bool FHasLastEnd = false;

protected:
  // The last point of the polyline so far; a sink with a shorter road of its own for some
  // points keeps them up to date.
  TDoublePoint FPrev;
  TPoint FPrevPixel;
  bool FPrevPresent = false;
  bool FPrevInside = false;
};

} // namespace velloran
