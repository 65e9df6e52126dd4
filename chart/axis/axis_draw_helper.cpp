/*
 * Turns the graph values of an axis's marks into pixels and draws their grid lines, ticks and
 * labels, the stripe bands between grid lines, and the axis line with its arrow. The base class
 * decides what is drawn and in which order, while the X and Y kinds supply the mapping, the clip
 * range and which image coordinate runs along the axis. With the pass set, BeginDrawing comes
 * first, then DrawMark for each mark, then EndDrawing for the band left over. FLastGridCoord and
 * FStripeCounter pass from mark to mark, so the bands join up only when the marks come in order
 * from the starting edge.
 */
#include "chart/axis/axis_draw_helper.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "chart/axis/chart_basic_axis.h"
#include "chart/axis/chart_styles.h"
#include "chart/axis/coord_transformer.h"
#include "chart/draw/drawer.h"
#include "chart/draw/geometry.h"
#include "chart/draw/numeric_helpers.h"
#include "chart/element/chart_arrow.h"

namespace velloran {

namespace {

// Graph values may miss the axis ends by rounding; this many doubles outside still count.
constexpr uint16_t kRangeUlps = 2;

} // namespace

void TAxisDrawHelper::BeginDrawing() {
  FInnerTickPixels = FDrawer->Scale(FAxis->TickInnerLength());
  FOuterTickPixels = FDrawer->Scale(FAxis->TickLength());
  FHasRepeatableGridLine = false;
  // A grid line may be skipped only if repeating it alters nothing. Stripes rule that out, because
  // each grid line then also advances the stripe counter and so picks the style of the next band.
  FGridRepeatsSkippable = FDrawer->RepeatedLineChangesNothing() && FAxis->Grid().Mode() == pmCopy &&
                          FAxis->Marks().Stripes() == nullptr;
}

std::unique_ptr<TAxisDrawHelper> TAxisDrawHelper::Clone() const {
  std::unique_ptr<TAxisDrawHelper> result = NewOfSameKind();
  // Only the TAxisDrawPass part is copied. The clone shares the drawer and the clip rectangle, but
  // its tick lengths are 0 until its own BeginDrawing runs, and FClipInset and FAtDataOnly are
  // back at their defaults.
  result->SetPass(*this);
  return result;
}

bool TAxisDrawHelper::WithinClipRange(int32_t ACoord) const {
  int32_t lo = 0, hi = 0;
  ClipRangeOf(lo, hi);
  // Widened to 64 bits so that the inset can't overflow at extreme clip ends. A clip range of 10
  // to 110 with inset 1 accepts 11 to 109.
  return static_cast<int64_t>(lo) + FClipInset <= ACoord &&
         ACoord <= static_cast<int64_t>(hi) - FClipInset;
}

void TAxisDrawHelper::DrawMark(int32_t AFixedCoord, const std::string &AText, double AGraph) {
  const int32_t coord = GraphToPixel(AGraph);
  if (!WithinClipRange(coord)) return;
  double graphLo = FGraphLow;
  double graphHi = FGraphHigh;
  // The graph value at the high end of the axis can be the smaller one, so the ends are put in
  // order first. FMarksLow and FMarksHigh are used as they come and have to be ascending already.
  if (graphLo > graphHi) std::swap(graphLo, graphHi);
  if (!InRangeWithinUlps(AGraph, graphLo, graphHi, kRangeUlps)) return;
  if (!InRangeWithinUlps(AGraph, FMarksLow, FMarksHigh, kRangeUlps)) return;

  if (FAxis->Grid().Visible()) {
    FDrawer->SetPen(&FAxis->Grid());
    FDrawer->SetBrushStyleColor(bsClear, ChartColorNone);
    if (!(FHasRepeatableGridLine && FRepeatableGridCoord == coord)) GridLine(coord);
    // Updated only after GridLine, which reads the old value as the start of its band: on a
    // horizontal axis, lines at 50 and then 80 fill from 51 to 80.
    FLastGridCoord = coord;
    FHasRepeatableGridLine = FGridRepeatsSkippable;
    FRepeatableGridCoord = coord;
  }
  if (FAxis->Marks().Visible()) {
    FDrawer->UseThinPen(FAxis->TickColor());
    // The tick is drawn again after every grid line it follows, so it stays on top either way.
    DrawTickAndLabel(coord, AFixedCoord, AText);
    // A label painted over the grid line means that the next mark on this pixel has to draw the
    // line again.
    if (FHasRepeatableGridLine && LastLabelMayCoverGridLine()) ForgetRepeatableGridLine();
  }
}

bool TAxisDrawHelper::LastLabelMayCoverGridLine() const {
  if (FLastLabelOutline.empty()) return false;
  // The box starts at the first point and grows over the others, so it holds the outline whatever
  // its shape or point order.
  TRect label(FLastLabelOutline[0].X, FLastLabelOutline[0].Y, FLastLabelOutline[0].X,
              FLastLabelOutline[0].Y);
  for (const TPoint &p : FLastLabelOutline) {
    label.Left = std::min(label.Left, p.X);
    label.Top = std::min(label.Top, p.Y);
    label.Right = std::max(label.Right, p.X);
    label.Bottom = std::max(label.Bottom, p.Y);
  }
  // Text of an odd width reaches a pixel past its box, glyphs a little further, a frame by
  // its width.
  const auto &marks = FAxis->Marks();
  // With a frame 2 pixels wide after scaling, the bleed is 3 + 2 = 5 pixels on each side.
  const int32_t bleed = 3 + (marks.HasBox() ? FDrawer->Scale(marks.Frame().Width()) : 0);
  const TRect grid = GridLineBounds(FRepeatableGridCoord);
  // Touching edges count as covering. A needless yes costs one repeated line, while a wrong no
  // would leave the grid line hidden under the label.
  return label.Left - bleed <= grid.Right && grid.Left <= label.Right + bleed &&
         label.Top - bleed <= grid.Bottom && grid.Top <= label.Bottom + bleed;
}

void TAxisDrawHelper::DrawLineWithArrow(const TChartPen &APen, TPoint AStart, double AAngle,
                                        TPoint AEnd) {
  const TChartArrow &arrow = FAxis->Arrow();
  // Either part can be shown alone: with a hidden pen the arrow is still drawn.
  if (!APen.Visible() && !arrow.Visible()) return;
  FDrawer->SetPen(&APen);
  if (APen.Visible()) ShiftedLine(AStart, AEnd);
  if (!arrow.Visible()) return;
  const int32_t length = FDrawer->Scale(arrow.Length());
  TPoint tip;
  // The line passed in already includes the arrow's length, and AAngle is the same for both ends,
  // so only the tip point moves. For a horizontal axis over 10 to 110 and an arrow of 20, the tip
  // is at 130, or 110 if inverted; reversed, the line starts at -10 and the tip is at 10, or -10
  // if inverted.
  if (FAxis->IsReversed()) {
    tip = Shifted(AStart);
    if (!arrow.Inverted()) tip = tip + RotateXOffset(length, AAngle);
  } else {
    tip = Shifted(AEnd);
    if (arrow.Inverted()) tip = tip + RotateXOffset(-length, AAngle);
  }
  arrow.Draw(*FDrawer, tip, AAngle, APen);
}

void TAxisDrawHelper::TickAndLabel(int32_t ACoord, int32_t AFixedCoord, const std::string &AText,
                                   int32_t ALabelOffset, bool AOutsideBefore) {
  int32_t in = FInnerTickPixels;
  int32_t out = FOuterTickPixels;
  int32_t d = out + ALabelOffset;
  // Mirrors the layout for top and left axes. With inner tick 0, outer tick 4, label offset 10 and
  // the axis at 100, the tick runs from 100 to 104 with the label centred at 114; mirrored, it
  // runs from 96 to 100 with the label at 86.
  if (AOutsideBefore) {
    d = -d;
    std::swap(in, out);
  }
  ShiftedLine(AxisPoint(ACoord, AFixedCoord - in), AxisPoint(ACoord, AFixedCoord + out));
  const TPoint center = Shifted(AxisPoint(ACoord, AFixedCoord + d));
  FAxis->Marks().DrawLabel(*FDrawer, center, center, AText, FLastLabelOutline);
}

void TAxisDrawHelper::AxisLine(const TChartPen &APen, int32_t AFixedCoord, int32_t AClipStart,
                               int32_t AClipEnd, int32_t ADirection, double AAngle) {
  // The line grows by the arrow at the end the arrow points to.
  const TChartArrow &arrow = FAxis->Arrow();
  const int32_t extension = arrow.Visible() ? ADirection * FDrawer->Scale(arrow.Length()) : 0;
  int32_t start, end;
  if (!FAxis->IsReversed()) {
    start = FAtDataOnly ? GraphToPixel(FMarksLow) : AClipStart;
    end = FAtDataOnly ? GraphToPixel(FMarksHigh) : AClipEnd;
    end += extension;
  } else {
    // On a reversed axis the high value lies at the starting edge, so the data ends change places
    // and the arrow lengthens the start instead.
    start = FAtDataOnly ? GraphToPixel(FMarksHigh) : AClipStart;
    end = FAtDataOnly ? GraphToPixel(FMarksLow) : AClipEnd;
    start -= extension;
  }
  DrawLineWithArrow(APen, AxisPoint(start, AFixedCoord), AAngle, AxisPoint(end, AFixedCoord));
}

void TAxisDrawHelper::ShiftedLine(TPoint AP1, TPoint AP2) {
  FDrawer->Line(Shifted(AP1), Shifted(AP2));
}

void TAxisDrawHelper::FillShifted(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
  FDrawer->FillRect(AX1 + FDepthShift.X, AY1 + FDepthShift.Y, AX2 + FDepthShift.X,
                    AY2 + FDepthShift.Y);
}

bool TAxisDrawHelper::ApplyNextStripe() {
  TChartStyles *stripes = FAxis->Marks().Stripes();
  if (!stripes) return false;
  stripes->Apply(*FDrawer, FStripeCounter);
  // Every successful call uses up one style, so call this exactly once per band.
  ++FStripeCounter;
  return true;
}

// --- X: horizontal axes -------------------------------------------------------------------

std::unique_ptr<TAxisDrawHelper> TAxisDrawHelperX::NewOfSameKind() const {
  return std::make_unique<TAxisDrawHelperX>();
}

void TAxisDrawHelperX::BeginDrawing() {
  TAxisDrawHelper::BeginDrawing();
  FLastGridCoord = FClipRect->Left;
}

void TAxisDrawHelperX::ClipRangeOf(int32_t &ALo, int32_t &AHi) const {
  ALo = FClipRect->Left;
  AHi = FClipRect->Right;
}

int32_t TAxisDrawHelperX::GraphToPixel(double AGraph) const {
  return FMapper->GraphXToPixel(AGraph);
}

TPoint TAxisDrawHelperX::AxisPoint(int32_t AAlong, int32_t AAcross) const {
  return {AAlong, AAcross};
}

void TAxisDrawHelperX::DrawTickAndLabel(int32_t ACoord, int32_t AFixedCoord,
                                        const std::string &AText) {
  TickAndLabel(ACoord, AFixedCoord, AText, FAxis->Marks().MarkOffset(*FDrawer, AText).Y,
               FAxis->Alignment() == calTop);
}

TRect TAxisDrawHelperX::GridLineBounds(int32_t ACoord) const {
  const TRect &clip = *FClipRect;
  // Half the pen width, rounded up: a scaled width of 3 gives 2 pixels on either side.
  const int32_t w = (FDrawer->Scale(FAxis->Grid().Width()) + 1) / 2;
  const TPoint lo = Shifted({ACoord, clip.Top});
  const TPoint hi = Shifted({ACoord, clip.Bottom});
  return TRect(lo.X - w, lo.Y - w, hi.X + w, hi.Y + w);
}

void TAxisDrawHelperX::GridLine(int32_t ACoord) {
  const TRect &clip = *FClipRect;
  // The band is filled before the line is drawn, so the line stays on top of it.
  if (ApplyNextStripe()) FillShifted(FLastGridCoord + 1, clip.Top + 1, ACoord, clip.Bottom);
  ShiftedLine({ACoord, clip.Top}, {ACoord, clip.Bottom});
}

void TAxisDrawHelperX::EndDrawing() {
  // With the grid hidden DrawMark fills no bands, and without this test the last style would flood
  // the whole plot area.
  if (!FAxis->Grid().Visible()) return;
  const TRect &clip = *FClipRect;
  if (ApplyNextStripe()) FillShifted(FLastGridCoord + 1, clip.Top + 1, clip.Right, clip.Bottom);
}

void TAxisDrawHelperX::DrawAxisLine(const TChartPen &APen, int32_t AFixedCoord) {
  AxisLine(APen, AFixedCoord, FClipRect->Left, FClipRect->Right, +1, 0);
}

// --- Y: vertical axes ---------------------------------------------------------------------

std::unique_ptr<TAxisDrawHelper> TAxisDrawHelperY::NewOfSameKind() const {
  return std::make_unique<TAxisDrawHelperY>();
}

void TAxisDrawHelperY::BeginDrawing() {
  TAxisDrawHelper::BeginDrawing();
  // Image Y grows downwards, so the bands start at the bottom edge and climb.
  FLastGridCoord = FClipRect->Bottom;
}

void TAxisDrawHelperY::ClipRangeOf(int32_t &ALo, int32_t &AHi) const {
  ALo = FClipRect->Top;
  AHi = FClipRect->Bottom;
}

int32_t TAxisDrawHelperY::GraphToPixel(double AGraph) const {
  return FMapper->GraphYToPixel(AGraph);
}

TPoint TAxisDrawHelperY::AxisPoint(int32_t AAlong, int32_t AAcross) const {
  return {AAcross, AAlong};
}

void TAxisDrawHelperY::DrawTickAndLabel(int32_t ACoord, int32_t AFixedCoord,
                                        const std::string &AText) {
  TickAndLabel(ACoord, AFixedCoord, AText, FAxis->Marks().MarkOffset(*FDrawer, AText).X,
               FAxis->Alignment() == calLeft);
}

TRect TAxisDrawHelperY::GridLineBounds(int32_t ACoord) const {
  const TRect &clip = *FClipRect;
  const int32_t w = (FDrawer->Scale(FAxis->Grid().Width()) + 1) / 2;
  const TPoint lo = Shifted({clip.Left, ACoord});
  const TPoint hi = Shifted({clip.Right, ACoord});
  return TRect(lo.X - w, lo.Y - w, hi.X + w, hi.Y + w);
}

void TAxisDrawHelperY::GridLine(int32_t ACoord) {
  const TRect &clip = *FClipRect;
  // As marks climb, FLastGridCoord is the larger Y, so FillRect gets the lower edge first.
  if (ApplyNextStripe()) FillShifted(clip.Left + 1, FLastGridCoord, clip.Right, ACoord);
  ShiftedLine({clip.Left, ACoord}, {clip.Right, ACoord});
}

void TAxisDrawHelperY::EndDrawing() {
  if (!FAxis->Grid().Visible()) return;
  const TRect &clip = *FClipRect;
  // The remaining band lies above the last grid line, up to the clip top.
  if (ApplyNextStripe()) FillShifted(clip.Left + 1, clip.Top + 1, clip.Right, FLastGridCoord);
}

void TAxisDrawHelperY::DrawAxisLine(const TChartPen &APen, int32_t AFixedCoord) {
  // Upwards on the screen.
  AxisLine(APen, AFixedCoord, FClipRect->Bottom, FClipRect->Top, -1, -std::numbers::pi * 0.5);
}

} // namespace velloran
