/*
 * Draws an arrow head as two strokes running back from the tip, or as a filled shape when there is
 * a base length. Draw turns length and width into a half-angle and a slanted side, then rotates
 * offsets about the tip; the setters report only real changes.
 */
#include "chart/element/chart_arrow.h"

#include <array>
#include <cmath>

#include "chart/draw/drawer.h"
#include "chart/draw/geometry.h"

namespace velloran {

namespace {

TPoint Times(int32_t AFactor, TPoint APoint) { return {AFactor * APoint.X, AFactor * APoint.Y}; }

} // namespace

TChartArrow::TChartArrow(IChartElementOwner *AOwner) : TChartElement(AOwner) {}

void TChartArrow::SetBaseLength(TChartDistance AValue) { StoreAndReport(FBaseLength, AValue); }

void TChartArrow::SetLength(TChartDistance AValue) { StoreAndReport(FLength, AValue); }

void TChartArrow::SetWidth(TChartDistance AValue) { StoreAndReport(FWidth, AValue); }

void TChartArrow::SetInverted(bool AValue) { StoreAndReport(FInverted, AValue); }

void TChartArrow::Assign(const TChartElement &ASource) {
  if (const auto *source = dynamic_cast<const TChartArrow *>(&ASource)) {
    FBaseLength = source->FBaseLength;
    FLength = source->FLength;
    FWidth = source->FWidth;
  }
  TChartElement::Assign(ASource);
}

void TChartArrow::Draw(IChartDrawer &ADrawer, TPoint ATip, double AAngle, const TPen &APen) const {
  if (!Visible()) return;
  // atan2 rather than atan(Width / Length): a zero-sized head stays at the tip instead of
  // turning into a NaN angle.
  const double da = std::atan2(static_cast<double>(FWidth), static_cast<double>(FLength));
  const int32_t s = FInverted ? -1 : 1;
  // Length 10 and width 5 give a side of about 11.2, rounded to 11 before scaling, and a
  // half-angle of about 0.46 radians.
  const double side =
      std::sqrt(static_cast<double>(FLength) * FLength + static_cast<double>(FWidth) * FWidth);
  // Negative, so the ends lie behind the tip, against the line's direction; Inverted flips the
  // sign again and puts them beyond it.
  const int32_t r = -ADrawer.Scale(RoundToCoord(side));
  const TPoint p1 = ATip + Times(s, RotateXOffset(r, AAngle - da));
  const TPoint p2 = ATip + Times(s, RotateXOffset(r, AAngle + da));
  if (FBaseLength != 0) {
    // The base point lies on the line itself: nearer the tip than Length it notches the head,
    // farther away it makes a kite.
    const TPoint pb = ATip + Times(s, RotateXOffset(-ADrawer.Scale(FBaseLength), AAngle));
    ADrawer.SetBrushStyleColor(bsSolid, APen.Color());
    const std::array<TPoint, 4> head{p1, ATip, p2, pb};
    ADrawer.Polygon(head, 0, 4);
    return;
  }
  const std::array<TPoint, 3> head{p1, ATip, p2};
  ADrawer.Polyline(head, 0, 3);
}

} // namespace velloran
