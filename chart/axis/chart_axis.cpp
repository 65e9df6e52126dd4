/*
 * Turns the chart's plot extent into mark values, room requests, a title position and finally
 * drawing calls. Measure writes the extent into the draw helper, ComputeMarkValues converts it to
 * axis units and fills FMarkValues, and the remaining steps raise the fields of the shared
 * TChartAxisGroup. Draw and DrawTitle reuse FMarkValues and FTitlePos from that last measurement
 * instead of computing them again, so a pass must measure before it draws. Between passes, setters
 * report changes through ElementChanged, which hands them to the chart when there is one.
 */
#include "chart/axis/chart_axis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "chart/axis/axis_draw_helper.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/axis/coord_transformer.h"
#include "chart/data/chart_error.h"
#include "chart/data/custom_chart_source.h"
#include "chart/draw/drawer.h"
#include "chart/draw/numeric_helpers.h"
#include "chart/element/chart_arrow.h"
#include "chart/element/chart_range.h"
#include "chart/element/custom_chart.h"
#include "chart/transform/axis_transformations.h"
#include "platform/class_name.h"
#include "platform/exception.h"
#include "platform/font.h"
#include "platform/special_values.h"

namespace velloran {

namespace {

constexpr int32_t kMajorTickLength = 4;
// Image coordinates this far out are off any image, yet far from overflowing.
constexpr int32_t kFarOffCoord = 1 << 30;

// Takes the list as an argument rather than reading FCollection, because the constructor needs the
// owner for the base class, which is initialised before any member of TChartAxis. A null list
// gives a null owner.
IChartElementOwner *ElementOwnerOf(const TChartAxisList *ACollection) {
  return ACollection ? ACollection->Chart() : nullptr;
}

// The integer half, truncated towards zero, of a sum that might not fit 32 bits.
int32_t Midpoint(int32_t A, int32_t B) {
  return static_cast<int32_t>((static_cast<int64_t>(A) + B) / 2);
}

} // namespace

// The base class receives a TChartAxisMarks here, and Marks() relies on that for its cast. The
// listener is given the address of FTransformations, so that pointer can be cleared from outside
// the setter when the chain dies.
TChartAxis::TChartAxis(TChartAxisList *ACollection)
    : TChartBasicAxis(ElementOwnerOf(ACollection),
                      std::make_unique<TChartAxisMarks>(ElementOwnerOf(ACollection)),
                      kMajorTickLength),
      FCollection(ACollection), FAxisPen(std::make_unique<TChartAxisPen>()),
      FMinors(std::make_unique<TChartMinorAxisList>(*this)),
      FRange(std::make_unique<TChartRange>(ElementOwnerOf(ACollection))),
      FTitle(std::make_unique<TChartAxisTitle>(ElementOwnerOf(ACollection))),
      FListener(&FTransformations, ChangeHandler()) {
  FAxisPen->SetOnChange(ChangeHandler());
}

// Defined here because the header only forward-declares TAxisDrawHelper and TChartRange, and
// unique_ptr needs the complete types to delete them.
TChartAxis::~TChartAxis() = default;

int32_t TChartAxis::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TChartAxis::SetAlignment(TChartAxisAlignment AValue) { StoreAndReport(FAlignment, AValue); }

void TChartAxis::SetAtDataOnly(bool AValue) { StoreAndReport(FAtDataOnly, AValue); }

void TChartAxis::SetAxisPen(const TChartPen &AValue) {
  FAxisPen->Assign(AValue);
  ElementChanged(this);
}

void TChartAxis::SetGroup(int32_t AValue) { StoreAndReport(FGroup, AValue); }

// The arrow gets IsReversed() rather than AValue: on a horizontal axis of a right-to-left chart
// the two differ. FInverted must be stored first, since IsReversed() reads it.
void TChartAxis::SetInverted(bool AValue) {
  if (FInverted == AValue) return;
  FInverted = AValue;
  Arrow().SetInverted(IsReversed());
  ElementChanged(this);
}

void TChartAxis::SetLabelSize(int32_t AValue) {
  // Negative sizes must not be stored: Measure tests for a size above 0 and MeasureMarks for
  // exactly 0, so a negative one would measure the major labels but leave out the minor ones.
  AValue = std::max(AValue, 0);
  StoreAndReport(FLabelSize, AValue);
}

void TChartAxis::SetMargin(TChartDistance AValue) { StoreAndReport(FMargin, AValue); }

void TChartAxis::SetMarginsForMarks(bool AValue) { StoreAndReport(FMarginsForMarks, AValue); }

// The static cast is valid because the constructor passes the base class a TChartAxisMarks.
TChartAxisMarks &TChartAxis::Marks() const {
  return static_cast<TChartAxisMarks &>(TChartBasicAxis::Marks());
}

void TChartAxis::SetMarks(const TChartAxisMarks &AValue) {
  Marks().Assign(AValue);
  ElementChanged(this);
}

void TChartAxis::SetMinors(const TChartMinorAxisList &AValue) { FMinors->Assign(AValue); }

void TChartAxis::SetPosition(double AValue) { StoreAndReport(FPosition, AValue); }

void TChartAxis::SetPositionUnits(TChartUnits AValue) { StoreAndReport(FPositionUnits, AValue); }

void TChartAxis::SetRange(const TChartRange &AValue) {
  FRange->Assign(AValue);
  ElementChanged(FRange.get());
}

void TChartAxis::SetTitle(const TChartAxisTitle &AValue) {
  FTitle->Assign(AValue);
  ElementChanged(this);
}

// Moves the listener from the old chain to the new one; the axis owns neither. Naming the chain
// already in use does nothing, so it is not subscribed twice. A new chain is passed on as the
// sender, which is how ElementChanged knows that the zoom has to be reset.
void TChartAxis::SetTransformations(TChartAxisTransformations *AValue) {
  if (FTransformations == AValue) return;
  // Unsubscribing clears FTransformations, so the new chain is stored after it.
  if (FListener.IsSubscribed()) FListener.Broadcaster()->Unsubscribe(&FListener);
  FTransformations = AValue;
  if (AValue) AValue->Broadcaster()->Subscribe(&FListener);
  if (AValue)
    ElementChanged(AValue);
  else
    ElementChanged(this);
}

void TChartAxis::SetZPosition(TChartDistance AValue) { StoreAndReport(FZPosition, AValue); }

void TChartAxis::SetOnMarkToText(const TChartAxisMarkToTextEvent &AValue) {
  StoreAndReport(FOnMarkToText, AValue);
}

TChartAxisTransformations &TChartAxis::EffectiveChain() const {
  return FTransformations ? *FTransformations : IdentityTransformations();
}

// The two reasons to reverse cancel each other: an inverted horizontal axis in a right-to-left
// chart runs left to right again. Vertical axes and axes without a chart depend on FInverted
// alone.
bool TChartAxis::IsReversed() const {
  const TCustomChart *chart = GetChart();
  const bool mirrored = !IsVertical() && chart && chart->IsRightToLeft();
  return FInverted != mirrored;
}

// Starts from the rectangle's side that the axis is aligned to and moves away from it as the units
// say. Only cuAxis and cuGraph need the draw helper, and they raise EChartError before the first
// NewDrawHelper; the other units work from ARect alone.
int32_t TChartAxis::CalcPosition(const TRect &ARect) const {
  const int32_t own = ARect.Side(FAlignment);
  if (IsDefaultPosition()) return own;
  switch (FPositionUnits) {
  case cuPercent: {
    // Interpolates from the axis's own side to the opposite one. For a left axis with Left 100,
    // Right 500 and position 25, f is 0.25 and the line lies at 0.75 * 100 + 0.25 * 500 = 200.
    // Values below 0 or above 100 put the line outside the rectangle.
    const double f = FPosition / 100;
    return RoundToCoord((1 - f) * own + f * ARect.Side(OppositeSide(FAlignment)));
  }
  case cuAxis: // a graph coordinate of the other direction, untransformed
  case cuGraph: {
    const ICoordTransformer &mapper = *CheckedHelper().FMapper;
    const int32_t line =
        IsVertical() ? mapper.GraphXToPixel(FPosition) : mapper.GraphYToPixel(FPosition);
    // A far-off position may come back clamped to the ends of the 32-bit range; the ticks,
    // labels and title beside the line need room before those ends.
    return std::clamp(line, -kFarOffCoord, kFarOffCoord);
  }
  case cuPixel: {
    // Positive pixels lead into the rectangle from any side: 10 gives 110 for a left axis at 100,
    // but 490 for a right axis at 500. The sum is formed in 64 bits so that a result outside 32
    // bits is detected and raises ERangeError instead of overflowing.
    const int64_t inward = RoundToCoord(FPosition);
    const bool growing = FAlignment == calLeft || FAlignment == calTop;
    const int64_t result = own + (growing ? inward : -inward);
    if (result < std::numeric_limits<int32_t>::min() ||
        result > std::numeric_limits<int32_t>::max())
      throw ERangeError();
    return static_cast<int32_t>(result);
  }
  }
  return own;
}

// Builds a fresh helper, so nothing from an earlier pass survives. The helper keeps the address of
// ATransf as well as that of AClipRect, so both must outlive its use. The depth is capped at
// AMaxZPosition and becomes a shift to the left and down by the same amount.
void TChartAxis::NewDrawHelper(IChartDrawer &ADrawer, const ICoordTransformer &ATransf,
                               const TRect &AClipRect, int32_t AMaxZPosition) {
  std::unique_ptr<TAxisDrawHelper> helper;
  if (IsVertical())
    helper = std::make_unique<TAxisDrawHelperY>();
  else
    helper = std::make_unique<TAxisDrawHelperX>();
  const int32_t z = std::min(FZPosition, AMaxZPosition);
  // The marks range starts out empty, with low at plus infinity and high at minus infinity, so
  // that the first ComputeMarkValues replaces both bounds whatever their values are.
  helper->SetPass({.FAxis = this,
                   .FAxisMapping = {this, &TChartAxis::ChainAxisToGraph},
                   .FClipRect = &AClipRect,
                   .FDrawer = SharedDrawer(ADrawer),
                   .FMapper = &ATransf,
                   .FMarksHigh = -kInfinity,
                   .FMarksLow = kInfinity,
                   .FDepthShift = {-z, z}});
  helper->FAtDataOnly = FAtDataOnly;
  FHelper = std::move(helper);
}

double TChartAxis::ChainAxisToGraph(double AX) const { return EffectiveChain().AxisToGraph(AX); }

TAxisDrawHelper &TChartAxis::CheckedHelper() const {
  if (!FHelper) throw EChartError("Axis used before NewDrawHelper");
  return *FHelper;
}

// The delegates and the Intervals pointer refer to the chain, the draw helper, the drawer and this
// axis, so the request must be used up before any of them goes away. ComputeMarkValues uses it
// within a single call.
TValuesInRangeParams TChartAxis::FillRangeParams(double AMin, double AMax) const {
  const TAxisDrawHelper &helper = CheckedHelper();
  const TChartAxisTransformations &chain = EffectiveChain();
  TValuesInRangeParams params;
  params.AxisToGraph = {&chain, &TChartAxisTransformations::AxisToGraph};
  params.Format = Marks().Format();
  params.GraphToAxis = {&chain, &TChartAxisTransformations::GraphToAxis};
  params.GraphToPixel = {&helper, &TAxisDrawHelper::GraphToPixel};
  params.Intervals = &Intervals();
  params.Min = AMin;
  params.Max = AMax;
  params.SmallestStep = 0;
  params.Scale = {helper.FDrawer.get(), &IChartDrawer::Scale};
  params.UseY = IsVertical();
  return params;
}

// Bounds are settled in order of rank: the data range reported by the chart, then the axis bounds
// for a side that is still infinite, and finally the fixed Range bounds in use, which override
// both. Without a chart or an answer from it, both sides start infinite and so fall back to the
// axis bounds.
void TChartAxis::RestrictToData(TValuesInRangeParams &P, double AAxisMin, double AAxisMax) {
  double lo = kInfinity;
  double hi = -kInfinity;
  if (TCustomChart *chart = GetChart())
    if (const auto bounds = chart->QueryChartData(cdqAxisDataBounds, this)) {
      lo = bounds->FStart;
      hi = bounds->FEnd;
    }
  if (IsInfinite(lo)) lo = AAxisMin;
  if (IsInfinite(hi)) hi = AAxisMax;
  if (FRange->UseMin()) lo = FRange->Min();
  if (FRange->UseMax()) hi = FRange->Max();
  // The request should not carry NaN or an empty interval. A NaN on either side replaces both
  // bounds with 0 .. 1, and a single data value such as 5 becomes 5 .. 6.
  if (IsNaN(lo) || IsNaN(hi)) {
    lo = 0;
    hi = 1;
  } else if (lo == hi) {
    hi = lo + 1;
  }
  P.Min = lo;
  P.Max = hi;
}

// Converts the helper's graph bounds to axis units, narrows them to the marks' own range, asks the
// mark source for values and writes the bounds back in graph units. Because it overwrites its own
// input, Measure sets the graph bounds anew before each call. The OnMarkToText event runs last, so
// measuring and drawing both see the rewritten texts.
void TChartAxis::ComputeMarkValues() {
  TAxisDrawHelper &helper = CheckedHelper();
  const TChartAxisTransformations &chain = EffectiveChain();
  double axisMin = chain.GraphToAxis(helper.FGraphLow);
  double axisMax = chain.GraphToAxis(helper.FGraphHigh);
  if (axisMin > axisMax) std::swap(axisMin, axisMax); // a decreasing chain
  Marks().Range().Intersect(axisMin, axisMax);

  TValuesInRangeParams params = FillRangeParams(axisMin, axisMax);
  FMarkValues.clear(); // keeps its capacity for the next round of the layout
  if (Marks().AtDataOnly()) RestrictToData(params, axisMin, axisMax);
  Marks().MarkSourceInUse().ValuesInRange(params, FMarkValues);

  // A decreasing chain needs the swaps below. With a chain that negates, graph bounds -10 .. -2
  // become 10 and 2, swapped to 2 .. 10; mapping back gives -2 and -10, swapped to -10 .. -2. The
  // marks range needs the same swap, or the next round would compare its low bound with a high
  // one.
  helper.FGraphLow = chain.AxisToGraph(axisMin);
  helper.FGraphHigh = chain.AxisToGraph(axisMax);
  // The marks range only grows over the rounds of one pass; a NaN on the new side wins.
  const double marksLow = chain.AxisToGraph(params.Min);
  const double marksHigh = chain.AxisToGraph(params.Max);
  helper.FMarksLow = helper.FMarksLow < marksLow ? helper.FMarksLow : marksLow;
  helper.FMarksHigh = helper.FMarksHigh > marksHigh ? helper.FMarksHigh : marksHigh;
  if (helper.FGraphLow > helper.FGraphHigh) std::swap(helper.FGraphLow, helper.FGraphHigh);
  if (helper.FMarksLow > helper.FMarksHigh) std::swap(helper.FMarksLow, helper.FMarksHigh);

  if (FOnMarkToText)
    for (TChartValueText &mark : FMarkValues) FOnMarkToText(mark.Text, mark.Value);
}

// A title centred on its anchor point reaches only half its size outwards, so a text 20 high with
// a scaled distance of 4 asks for 14 rather than 24. The result 0 means that this axis has no
// title to place.
int32_t TChartAxis::TitleSize(IChartDrawer &ADrawer) const {
  if (!FTitle->Visible() || FTitle->Caption().empty()) return 0;
  const TPoint size = FTitle->MeasureLabel(ADrawer, FTitle->Caption());
  int32_t result = IsVertical() ? size.X : size.Y;
  if (FTitle->Attachment() == maCenter) result /= 2;
  return result + ADrawer.Scale(FTitle->Distance());
}

// Every field of AGroup is only ever raised, so axes that share a group can be measured into it
// one after another, in any order. An axis that is not visible leaves the group untouched and
// keeps its old mark values.
void TChartAxis::Measure(const TDoubleRect &AExtent, TChartAxisGroup &AGroup) {
  if (!Visible()) return;
  TAxisDrawHelper &helper = CheckedHelper();
  IChartDrawer &drawer = *helper.FDrawer;
  const bool vertical = IsVertical();
  helper.FGraphLow = vertical ? AExtent.A.Y : AExtent.A.X;
  helper.FGraphHigh = vertical ? AExtent.B.Y : AExtent.B.X;
  ComputeMarkValues();

  // A fixed label size replaces measuring altogether, even if the labels are larger. Otherwise
  // this is the room for the major labels, and MeasureMarks may widen it for the minor ones, so it
  // goes into the group only after that call.
  int32_t labelRoom = FLabelSize > 0
                          ? drawer.Scale(FLabelSize)
                          : Marks().Measure(drawer, !vertical, TickLength(), FMarkValues);
  int32_t lo = 0, hi = 0;
  helper.ClipRangeOf(lo, hi);
  const TOuterMarks outer = MeasureMarks(drawer, lo, hi, labelRoom);

  AGroup.Size = std::max(AGroup.Size, labelRoom);
  AGroup.TitleSize = std::max(AGroup.TitleSize, TitleSize(drawer));
  AGroup.Margin = std::max(AGroup.Margin, FMargin);
  ReserveLabelOverhangs(drawer, outer, lo, hi, AGroup);
  PlaceTitle(outer, lo, hi);
  ReserveArrowRoom(drawer, AGroup);
}

// Positions are compared in image coordinates, not by index, so the result is right whichever way
// the axis runs. A single mark inside the range is both the first and the last.
TChartAxis::TOuterMarks TChartAxis::MeasureMarks(IChartDrawer &ADrawer, int32_t ALo, int32_t AHi,
                                                 int32_t &ALabelRoom) {
  const TAxisDrawHelper &helper = CheckedHelper();
  const bool vertical = IsVertical();
  const TChartAxisTransformations &chain = EffectiveChain();
  TOuterMarks outer;
  double prev = kNaN;
  for (int32_t i = 0; i < static_cast<int32_t>(FMarkValues.size()); ++i) {
    const double value = FMarkValues[i].Value;
    // The first mark has no predecessor, so prev is NaN and there is no interval to fill. This
    // stands before the range check below, so an interval whose end mark lies outside the clip
    // range still counts towards the label room.
    if (FLabelSize == 0 && !IsNaN(prev))
      for (const TChartMinorAxis *minor : *FMinors) {
        minor->ComputeMarkValues(prev, value, FMinorValues);
        ALabelRoom =
            std::max(ALabelRoom,
                     minor->Marks().Measure(ADrawer, !vertical, minor->TickLength(), FMinorValues));
      }
    prev = value;
    const int32_t p = helper.GraphToPixel(chain.AxisToGraph(value));
    if (p < ALo || p > AHi) continue;
    if (outer.FirstIndex < 0 || p < outer.FirstPos) {
      outer.FirstPos = p;
      outer.FirstIndex = i;
    }
    if (outer.LastIndex < 0 || p > outer.LastPos) {
      outer.LastPos = p;
      outer.LastIndex = i;
    }
  }
  return outer;
}

// Assumes that labels are centred on their marks. With the clip range 100 .. 300, a label 40 wide
// at 105 gives d = 20, a = 20 - 5 = 15 and b = 20 - 195 = -175: it needs 15 pixels before the
// start, and the negative value cannot raise the other end. Both outer marks are tested against
// both ends, since a long label may stick out at either.
void TChartAxis::ReserveLabelOverhangs(IChartDrawer &ADrawer, const TOuterMarks &AOuter,
                                       int32_t ALo, int32_t AHi, TChartAxisGroup &AGroup) const {
  if (AOuter.FirstIndex < 0 || !FMarginsForMarks || !Marks().Visible()) return;
  const bool vertical = IsVertical();
  for (const auto &[index, p] : {std::pair{AOuter.FirstIndex, AOuter.FirstPos},
                                 std::pair{AOuter.LastIndex, AOuter.LastPos}}) {
    const TPoint size = Marks().MeasureLabel(ADrawer, FMarkValues[index].Text);
    const int32_t d = (vertical ? size.Y : size.X) / 2;
    int32_t a = d - (p - ALo);
    int32_t b = d - (AHi - p);
    // Image Y grows downwards: beyond the top is the far end of a vertical axis.
    if (vertical) std::swap(a, b);
    AGroup.StartOverhang = std::max(AGroup.StartOverhang, a);
    AGroup.EndOverhang = std::max(AGroup.EndOverhang, b);
  }
}

// Works along the axis only; the place across it comes later from FTitleRect. It must follow
// ComputeMarkValues and MeasureMarks, whose results it reads. If the title is to sit on the marks
// and none lies in the clip range, NoTitlePosition makes DrawTitle skip it.
void TChartAxis::PlaceTitle(const TOuterMarks &AOuter, int32_t ALo, int32_t AHi) {
  const TAxisDrawHelper &helper = CheckedHelper();
  if (!FTitle->PositionOnMarks()) {
    FTitlePos = Midpoint(ALo, AHi);
  } else if (AOuter.FirstIndex >= 0) {
    const int32_t pMax = std::min(AOuter.LastPos, helper.GraphToPixel(helper.FMarksHigh));
    const int32_t pMin = std::max(AOuter.FirstPos, helper.GraphToPixel(helper.FMarksLow));
    FTitlePos = Midpoint(pMin, pMax);
  } else {
    FTitlePos = NoTitlePosition;
  }
}

// The arrow needs its width across the axis and its length beyond the end it points to. On a
// reversed axis that end is the start. The room is the larger of arrow and label, not their sum.
void TChartAxis::ReserveArrowRoom(IChartDrawer &ADrawer, TChartAxisGroup &AGroup) const {
  if (!Arrow().Visible()) return;
  AGroup.Size = std::max(AGroup.Size, ADrawer.Scale(Arrow().Width()));
  int32_t &end = IsReversed() ? AGroup.StartOverhang : AGroup.EndOverhang;
  end = std::max(end, ADrawer.Scale(Arrow().Length()));
}

// The axis line is drawn first, so marks that overlap it come on top. Minor marks are drawn after
// the major mark that closes their interval, which is why prev starts as NaN: nothing is drawn
// before the first major mark or after the last one.
void TChartAxis::Draw() {
  if (!Visible()) return;
  TAxisDrawHelper &helper = CheckedHelper();
  IChartDrawer &drawer = *helper.FDrawer;
  drawer.SetTransparency(0);
  if (Marks().Visible()) drawer.SetFont(Marks().LabelFont());
  const int32_t fixed = FAxisRect.Side(FAlignment);
  double prev = kNaN;
  helper.BeginDrawing();
  helper.DrawAxisLine(*FAxisPen, fixed);
  for (const TChartValueText &mark : FMarkValues) {
    helper.DrawMark(fixed, mark.Text, helper.FAxisMapping(mark.Value));
    DrawMinorMarks(fixed, prev, mark.Value);
    if (FMinors->Count() > 0) helper.ForgetRepeatableGridLine();
    prev = mark.Value;
  }
  helper.EndDrawing();
}

// Fills the interval between two neighbouring major marks. The first mark, where APrev is NaN, and
// repeated equal values have no interval.
void TChartAxis::DrawMinorMarks(int32_t AFixedCoord, double APrev, double AValue) {
  // Without minor axes the two mappings below would be worked out for nothing, for every mark.
  if (IsNaN(APrev) || APrev == AValue || FMinors->Count() == 0) return;
  const TAxisDrawHelper &major = *FHelper;
  const double graphPrev = major.FAxisMapping(APrev);
  const double graphValue = major.FAxisMapping(AValue);
  for (TChartMinorAxis *minor : *FMinors) {
    minor->ComputeMarkValues(APrev, AValue, FMinorValues);
    if (FMinorValues.empty()) continue;
    // Each minor axis works on its own clone, so narrowing the bounds here leaves the major
    // helper's bounds intact for the marks that follow.
    std::unique_ptr<TAxisDrawHelper> helper = major.Clone();
    helper->FAxis = minor;
    // Only the interval between the two major marks; a NaN leaves a bound as it is.
    if (!IsNaN(graphPrev) && graphPrev > helper->FGraphLow) helper->FGraphLow = graphPrev;
    if (!IsNaN(graphValue) && graphValue < helper->FGraphHigh) helper->FGraphHigh = graphValue;
    // A comparison with NaN is false, so without this flag a helper with a NaN bound would be
    // taken for an empty interval and skipped.
    const bool anyNaN = IsNaN(helper->FGraphLow) || IsNaN(helper->FGraphHigh);
    if (!(helper->FGraphHigh > helper->FGraphLow) && !anyNaN) continue; // a decreasing chain
    // Pulled in a little, so that minor marks on the major marks themselves are not drawn.
    WidenRange(helper->FGraphLow, helper->FGraphHigh, -1e-6);
    helper->FClipInset = 1;
    helper->BeginDrawing();
    for (const TChartValueText &mark : FMinorValues)
      helper->DrawMark(AFixedCoord, mark.Text, helper->FAxisMapping(mark.Value));
    helper->EndDrawing();
  }
}

// Places the title across the axis, measured outwards from the side of FTitleRect that the
// alignment picks; FTitlePos gives the place along it. An ASize of 0 means that no axis of the
// group asked for title room.
void TChartAxis::DrawTitle(int32_t ASize) {
  if (!Visible() || ASize == 0 || FTitlePos == NoTitlePosition) return;
  // A hidden or empty title took no room; it must not be drawn into another axis's.
  if (!FTitle->Visible() || FTitle->Caption().empty()) return;
  TAxisDrawHelper &helper = CheckedHelper();
  const int32_t distance = FTitle->Distance();
  // A centred title is anchored at its distance from the rectangle. Any other is put in the middle
  // of the room that remains beyond the distance: with ASize 30 and distance 6, d is 18, halfway
  // between 6 and 30.
  const int32_t d = FTitle->Attachment() == maCenter ? distance : (distance + ASize) / 2;
  TPoint p;
  switch (FAlignment) {
  case calLeft:
    p = {FTitleRect.Left - d, FTitlePos};
    break;
  case calTop:
    p = {FTitlePos, FTitleRect.Top - d};
    break;
  case calRight:
    p = {FTitleRect.Right + d, FTitlePos};
    break;
  case calBottom:
    p = {FTitlePos, FTitleRect.Bottom + d};
    break;
  }
  p = p + helper.FDepthShift;
  TPointArray noPrevious;
  FTitle->DrawLabel(*helper.FDrawer, p, p, FTitle->Caption(), noPrevious);
}

// Without a chart there is nobody to tell, so the change is only stored. The zoom is reset before
// the chart hears of the change, so the chart handles it with the full view already requested.
void TChartAxis::ElementChanged(TObject *ASender) {
  TCustomChart *chart = GetChart();
  if (!chart) return;
  // A new mapping may leave the zoomed view pointing at nothing: go back to the full view.
  if (dynamic_cast<TAxisTransform *>(ASender) || dynamic_cast<TChartAxisTransformations *>(ASender))
    chart->ResetZoom(false);
  chart->ElementChanged(ASender);
}

TCustomChart *TChartAxis::GetChart() const { return FCollection ? FCollection->Chart() : nullptr; }

std::string TChartAxis::GetDisplayName() const {
  // Indexed by FAlignment, so the order of the names must match the values of the alignment
  // enumeration. A reversed bottom axis with the caption Time reads "Bottom, inverted (Time)"; the
  // word follows IsReversed(), so it also depends on the chart's reading direction.
  static constexpr std::array<const char *, 4> kSides = {"Left", "Top", "Right", "Bottom"};
  std::string result = kSides[FAlignment];
  if (!Visible()) result += ", hidden";
  if (IsReversed()) result += ", inverted";
  if (!FTitle->Caption().empty()) result += " (" + FTitle->Caption() + ")";
  return result;
}

// Writes plain fields directly instead of going through the setters, which would report each
// change separately. The chain is the exception: it needs SetTransformations, because the listener
// has to be subscribed to the source's chain as well.
void TChartAxis::Assign(const TChartAxis &ASource) {
  if (&ASource == this) return;
  FAxisPen->Assign(*ASource.FAxisPen);
  FGroup = ASource.FGroup;
  FInverted = ASource.FInverted;
  FRange->Assign(*ASource.FRange);
  FTitle->Assign(*ASource.FTitle);
  SetTransformations(ASource.FTransformations);
  FZPosition = ASource.FZPosition;
  FMarginsForMarks = ASource.FMarginsForMarks;
  FOnMarkToText = ASource.FOnMarkToText;
  AssignBasic(ASource);
}

// Builds on Assign, so a new field belongs there if a single copied axis should carry it, and here
// if only a copied list should.
void TChartAxis::AssignAsListMember(const TChartAxis &ASource) {
  Assign(ASource);
  FAlignment = ASource.FAlignment;
  FAtDataOnly = ASource.FAtDataOnly;
  FLabelSize = ASource.FLabelSize;
  FMargin = ASource.FMargin;
  FPosition = ASource.FPosition;
  FPositionUnits = ASource.FPositionUnits;
  Arrow().Assign(ASource.Arrow());
  Arrow().SetInverted(ASource.Arrow().Inverted());
  Intervals().Assign(&ASource.Intervals());
  // The marks' own Assign leaves out how the labels look; the title's does not.
  Marks().LabelFont().Assign(ASource.Marks().LabelFont());
  Marks().Frame().Assign(ASource.Marks().Frame());
  Marks().LabelBrush().Assign(ASource.Marks().LabelBrush());
  FMinors->Assign(*ASource.FMinors);
}

// The overload for a source whose static type is only TObject. The type is checked at run time
// before anything is changed, so a failed assignment leaves this axis as it was.
void TChartAxis::Assign(const TObject &ASource) {
  const auto *source = dynamic_cast<const TChartAxis *>(&ASource);
  if (!source) throw EAssignError(ClassNameOf(&ASource), ClassNameOf(this));
  Assign(*source);
}

} // namespace velloran
