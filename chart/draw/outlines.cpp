// chart/draw/outlines.cpp
#include "chart/draw/outlines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "chart/data/chart_types.h"
#include "chart/draw/geometry.h"
#include "chart/draw/polygon_predicates.h"
#include "platform/special_values.h"

namespace velloran {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kQuarter = kPi / 2;

struct TEllipse {
  TDoublePoint Center;
  TDoublePoint Radius;

  // Minus in Y: angles run counter-clockwise on screen.
  TPoint PointAt(double AAngle) const {
    return RoundPoint(
        {Center.X + Radius.X * std::cos(AAngle), Center.Y - Radius.Y * std::sin(AAngle)});
  }
};

// Collects polygon points, merging each with its predecessor when equal. Arcs remember the
// angle of their last point so that a too-long piece can be halved.
class TPolygonBuilder {
public:
  explicit TPolygonBuilder(int32_t AStep) {
    const int64_t step = std::max<int64_t>(AStep, 1); // no edge between pixels is shorter
    FMaxDistSquared = step * step;
  }

  void AddPoint(TPoint APoint) {
    if (!FPoints.empty() && FPoints.back() == APoint) return;
    if (FPoints.size() == FPoints.capacity())
      FPoints.reserve(std::max<size_t>(16, 2 * FPoints.size()));
    FPoints.push_back(APoint);
  }

  void AddPoint(TDoublePoint APoint) { AddPoint(RoundPoint(APoint)); }

  // The arc of AEllipse from AStart over ALength, with every quarter point on it as a vertex.
  void AddArc(const TEllipse &AEllipse, double AStart, double ALength) {
    const double end = AStart + ALength;
    AddArcPoint(AEllipse.PointAt(AStart), AStart);
    if (AEllipse.Radius.X >= 1 && AEllipse.Radius.Y >= 1) {
      for (double t = std::ceil(AStart / kQuarter) * kQuarter; t < end; t += kQuarter)
        AddArcPiece(AEllipse, t);
      AddArcPiece(AEllipse, end);
    }
    AddArcPoint(AEllipse.PointAt(end), end);
  }

  TPointArray Done() { return std::move(FPoints); }

private:
  // The angle moves on even when the point merges with the last one: the last point then lies
  // at both angles, and halving from the old angle again would never end.
  void AddArcPoint(TPoint APoint, double AAngle) {
    AddPoint(APoint);
    FLastAngle = AAngle;
  }

  // Runs the arc on from the last angle to AAngle, halving the piece while its chord is longer
  // than the step. A piece too short to halve (a pixel corner met within the resolution of a
  // double) is taken as it is.
  void AddArcPiece(const TEllipse &AEllipse, double AAngle) {
    const TPoint p = AEllipse.PointAt(AAngle);
    if (PixelDistSquared(FPoints.back(), p) > FMaxDistSquared) {
      const double middle = (FLastAngle + AAngle) / 2;
      if (middle != FLastAngle && middle != AAngle) {
        AddArcPiece(AEllipse, middle);
        AddArcPiece(AEllipse, AAngle);
        return;
      }
    }
    AddArcPoint(p, AAngle);
  }

  TPointArray FPoints;
  double FLastAngle = 0;
  int64_t FMaxDistSquared;
};

TEllipse Circle(double AX, double AY, double ARadius) { return {{AX, AY}, {ARadius, ARadius}}; }

double Cross(TDoublePoint AA, TDoublePoint AB) { return AA.X * AB.Y - AA.Y * AB.X; }

TDoublePoint ToDouble(TPoint APoint) { return {double(APoint.X), double(APoint.Y)}; }

TDoublePoint Lerp(TDoublePoint AA, TDoublePoint AB, double AT) {
  return {AA.X + (AB.X - AA.X) * AT, AA.Y + (AB.Y - AA.Y) * AT};
}

// Where the segment from ACenter to ATarget leaves APolygon for the last time: the index of
// the edge's end vertex and the position of the crossing along the edge (0 .. 1).
struct TCrossing {
  size_t EdgeEnd;
  double U;
};

std::optional<TCrossing> LastCrossing(const TPointArray &APolygon, TPoint ACenter, TPoint ATarget) {
  const TDoublePoint center = ToDouble(ACenter);
  const TDoublePoint direction{double(ATarget.X) - ACenter.X, double(ATarget.Y) - ACenter.Y};
  std::optional<TCrossing> result;
  double lastS = -1; // the crossing's position along the segment
  const size_t n = APolygon.size();
  for (size_t i = 0; i < n; ++i) {
    const TPoint prev = APolygon[i == 0 ? n - 1 : i - 1];
    const TPoint cur = APolygon[i];
    const TDoublePoint edge{double(cur.X) - prev.X, double(cur.Y) - prev.Y};
    const double denom = Cross(direction, edge);
    // An edge along the segment is skipped: the edges next to it hold its ends.
    if (denom == 0 || !SegmentsCross(ACenter, ATarget, prev, cur)) continue;
    const TDoublePoint offset{prev.X - center.X, prev.Y - center.Y};
    const double s = Cross(offset, edge) / denom;
    if (s <= lastS) continue;
    lastS = s;
    result = TCrossing{i, std::clamp(Cross(offset, direction) / denom, 0.0, 1.0)};
  }
  return result;
}

} // namespace

TPointArray EllipseOutline(const TRect &ARect, int32_t AStep) {
  const double left = ARect.Left, top = ARect.Top, right = ARect.Right, bottom = ARect.Bottom;
  const TEllipse ellipse{{(left + right) / 2, (top + bottom) / 2},
                         {std::abs(right - left) / 2, std::abs(bottom - top) / 2}};
  TPolygonBuilder builder(AStep);
  builder.AddArc(ellipse, 0, 2 * kPi);
  return builder.Done();
}

TPointArray RoundRectOutline(const TRect &ARect, int32_t ARadius, int32_t AStep) {
  const int64_t radius = std::max(ARadius, 0);
  const int64_t width = int64_t{ARect.Right} - ARect.Left;
  const int64_t height = int64_t{ARect.Bottom} - ARect.Top;
  if (std::min(width, height) < 2 * radius) return {};

  const double left = ARect.Left, top = ARect.Top, right = ARect.Right, bottom = ARect.Bottom;
  const double r = static_cast<double>(radius);
  TPolygonBuilder builder(AStep);
  builder.AddPoint(TDoublePoint{right, bottom - r});
  builder.AddPoint(TDoublePoint{right, top + r});
  builder.AddArc(Circle(right - r, top + r, r), 0, kQuarter);
  builder.AddPoint(TDoublePoint{right - r, top});
  builder.AddPoint(TDoublePoint{left + r, top});
  builder.AddArc(Circle(left + r, top + r, r), kQuarter, kQuarter);
  builder.AddPoint(TDoublePoint{left, top + r});
  builder.AddPoint(TDoublePoint{left, bottom - r});
  builder.AddArc(Circle(left + r, bottom - r, r), kPi, kQuarter);
  builder.AddPoint(TDoublePoint{left + r, bottom});
  builder.AddPoint(TDoublePoint{right - r, bottom});
  builder.AddArc(Circle(right - r, bottom - r, r), 3 * kQuarter, kQuarter);
  return builder.Done();
}

TPointArray CalloutOutline(const TPointArray &APolygon, TPoint ACenter, TPoint ATarget,
                           double AAngle) {
  if (APolygon.size() < 3 || !(AAngle > 0) || PointInOutline(ATarget, APolygon)) return APolygon;
  const std::optional<TCrossing> crossing = LastCrossing(APolygon, ACenter, ATarget);
  if (!crossing) return APolygon;

  // The base is centred on the crossing and as wide as the apex angle asks, cut at the ends of
  // the edge. Its half width is measured in lengths of the edge.
  const size_t n = APolygon.size();
  const size_t end = crossing->EdgeEnd;
  const TPoint edgeStart = APolygon[end == 0 ? n - 1 : end - 1];
  const TPoint edgeEnd = APolygon[end];
  const TDoublePoint from = ToDouble(edgeStart);
  const TDoublePoint to = ToDouble(edgeEnd);
  const TDoublePoint onEdge = Lerp(from, to, crossing->U);
  const double height = std::hypot(ATarget.X - onEdge.X, ATarget.Y - onEdge.Y);
  const double halfSpan =
      AAngle >= kPi ? kInfinity
                    : height * std::tan(AAngle / 2) / std::hypot(to.X - from.X, to.Y - from.Y);
  const TPoint base1 = RoundPoint(Lerp(from, to, std::max(crossing->U - halfSpan, 0.0)));
  const TPoint base2 = RoundPoint(Lerp(from, to, std::min(crossing->U + halfSpan, 1.0)));

  TPointArray result;
  result.reserve(n + 3);
  result.insert(result.end(), APolygon.begin(), APolygon.begin() + end);
  if (base1 != edgeStart) result.push_back(base1);
  result.push_back(ATarget);
  if (base2 != edgeEnd) result.push_back(base2);
  result.insert(result.end(), APolygon.begin() + end, APolygon.end());
  return result;
}

} // namespace velloran
