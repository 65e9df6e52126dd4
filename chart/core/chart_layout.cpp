// The chart's layout (the plot rectangle the axes leave) and its graph-to-pixel mapping.
#include "chart/core/chart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/data/chart_utils.h"
#include "chart/element/chart_margins.h"
#include "platform/exception.h"

namespace velloran {

namespace {

// NaN has no sign.
double Sign(double AValue) { return AValue > 0 ? 1 : AValue < 0 ? -1 : 0; }

// One direction of the graph-to-pixel mapping while it is being computed.
struct TAxisMapping {
  // The full pixel edges of the plot rectangle, margins included. For Y, ImageLo is the bottom
  // edge, so it is the larger number.
  int32_t ImageLo;
  int32_t ImageHi;
  double Lo; // the pixel range the data must fill
  double Hi;
  double Direction; // +1 for X, -1 for Y (pixels grow downwards)
  bool Flipped;
  double &Min; // the graph pair, rewritten to cover the whole image range
  double &Max;
  double Scale = 1;
  double Offset = 0;

  void ComputeScale() {
    Scale = 1;
    if (Max == Min) return;
    if (Sign(Hi - Lo) != Direction) return; // the rectangle is too small for the margins
    if (Flipped) std::swap(Lo, Hi);
    const double width = Max - Min;
    Scale = (Hi - Lo) / width;
    // A width beyond the largest double: the same step in long double, where it fits.
    if (!std::isfinite(width))
      Scale = static_cast<double>((Hi - Lo) / (static_cast<long double>(Max) - Min));
  }

  void ComputeOffsetAndRange() {
    const double sum = Max + Min;
    Offset = (Lo + Hi) / 2 - sum * Scale / 2;
    if (!std::isfinite(sum) || !std::isfinite(Offset))
      Offset =
          static_cast<double>((Lo + Hi) / 2 - (static_cast<long double>(Max) + Min) * Scale / 2);
    Min = ImageToGraph(ImageLo);
    Max = ImageToGraph(ImageHi);
    if (Flipped) std::swap(Min, Max);
  }

  // The graph value at an image edge; one beyond the largest double comes back as the largest.
  double ImageToGraph(int32_t AImage) const {
    const double value = (AImage - Offset) / Scale;
    if (std::isfinite(value)) return value;
    return ToFiniteDouble((AImage - static_cast<long double>(Offset)) / Scale);
  }
};

} // namespace

void TChart::RaisePixelRangeError() { throw ERangeError(); }

// The room the axes need depends on the graph range, and that range depends on the rectangle the
// axes leave, so the two are computed in turn until they agree.
void TChart::Layout(IChartDrawer &ADrawer) {
  const int32_t depth = ADrawer.Scale(FDepth);
  if (!FAxisVisible) {
    FPlotRect.Left += depth;
    FPlotRect.Bottom -= depth;
    UpdateMapping(LabelMargins(ADrawer));
    return;
  }
  FAxisList->BuildGroups();
  for (TChartAxis *axis : *FAxisList) axis->NewDrawHelper(ADrawer, *this, FPlotRect, depth);
  // The first Measure() reads FPlotExtent, so a mapping over the full rectangle has to exist
  // before the loop.
  UpdateMapping(TRect());
  // Each pass subtracts its room from this rectangle, not from the previous result, so the room
  // does not add up over the passes.
  const TRect outer = FPlotRect;
  for (int pass = 1;; ++pass) {
    TRect room;
    FAxisList->Measure(FPlotExtent, depth, room);
    room.Left = std::max(room.Left, depth);
    room.Bottom = std::max(room.Bottom, depth);
    FPlotRect = TRect(outer.Left + room.Left, outer.Top + room.Top, outer.Right - room.Right,
                      outer.Bottom - room.Bottom);
    const TDoubleRect previous = FPlotExtent;
    // UpdateMapping() has widened FPlotExtent to cover the margins. Without this reset every pass
    // would widen it again.
    FPlotExtent = FViewExtent;
    UpdateMapping(LabelMargins(ADrawer));
    // An unchanged extent would give the same measurements again. The pass limit ends a layout
    // that keeps alternating between results.
    if (FPlotExtent == previous || pass == MaxLayoutPasses) break;
  }
  FAxisList->Place(FPlotRect);
}

// The chart's own margins are added to what the active series reserve before scaling, so both are
// scaled by the drawer alike.
TRect TChart::LabelMargins(IChartDrawer &ADrawer) const {
  TRect result;
  for (TBasicChartSeries *series : FSeries)
    if (series->Active()) series->ReserveMargins(ADrawer, result);
  for (int side = 0; side < 4; ++side)
    result.Side(side) = ADrawer.Scale(FMargins->Data().Side(side) + result.Side(side));
  return result;
}

void TChart::UpdateMapping(const TRect &AMargins) {
  const TChartAxis *bottom = AxisOnSide(calBottom);
  const TChartAxis *left = AxisOnSide(calLeft);
  TAxisMapping x{FPlotRect.Left,
                 FPlotRect.Right,
                 static_cast<double>(FPlotRect.Left + AMargins.Left),
                 static_cast<double>(FPlotRect.Right - AMargins.Right),
                 +1,
                 bottom != nullptr && bottom->IsReversed(),
                 FPlotExtent.A.X,
                 FPlotExtent.B.X};
  TAxisMapping y{FPlotRect.Bottom,
                 FPlotRect.Top,
                 static_cast<double>(FPlotRect.Bottom - AMargins.Bottom),
                 static_cast<double>(FPlotRect.Top + AMargins.Top),
                 -1,
                 left != nullptr && left->IsReversed(),
                 FPlotExtent.A.Y,
                 FPlotExtent.B.Y};
  // Both scales must be known before either offset is computed, because the proportional case may
  // still replace one of them.
  x.ComputeScale();
  y.ComputeScale();
  // With scales 10 and -4, X drops to 4 and Y stays at -4. The X data then fills less than its
  // pixel range, and the range step widens the X extent to match.
  if (FProportional) {
    // Both directions get the smaller magnitude and keep their own direction.
    if (!(std::abs(y.Scale) < std::abs(x.Scale)))
      y.Scale = std::abs(x.Scale) * Sign(y.Scale);
    else
      x.Scale = std::abs(y.Scale) * Sign(x.Scale);
  }
  x.ComputeOffsetAndRange();
  y.ComputeOffsetAndRange();
  FScale = {x.Scale, y.Scale};
  FOffset = {x.Offset, y.Offset};
}

// Offset and rectangle move by the same amount, so the scale and the visible graph range stay
// valid without a new layout.
void TChart::ShiftMapping(int32_t ADX, int32_t ADY) {
  FOffset.X += ADX;
  FOffset.Y += ADY;
  FPlotRect.Left += ADX;
  FPlotRect.Right += ADX;
  FPlotRect.Top += ADY;
  FPlotRect.Bottom += ADY;
}

} // namespace velloran
