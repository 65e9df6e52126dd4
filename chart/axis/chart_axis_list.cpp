/*
 * Keeps a chart's axes and lays them out around the plot area. BuildGroups sorts the axes and cuts
 * the sorted row into groups; Measure adds up the room the groups need on each side; Place walks
 * the groups outward from the final plot rectangle and fixes the depth order that Draw follows.
 * Measure and Place find a group's axes in FGroupOrder by a running start index and the group's
 * Count, so BuildGroups has to run before them. The orders hold raw pointers, so adding, deleting,
 * clearing or assigning axes empties them, and they must then be built again.
 */
#include "chart/axis/chart_axis_list.h"

#include <algorithm>
#include <numeric>

#include "chart/data/interval_chart_source.h"
#include "chart/element/chart_arrow.h"
#include "chart/element/chart_range.h"
#include "chart/element/custom_chart.h"
#include "chart/transform/axis_transformations.h"
#include "platform/brush.h"
#include "platform/exception.h"
#include "platform/font.h"
#include "platform/scope_guard.h"

namespace velloran {

namespace {

// Moves side ASide of ARect away from the rectangle's inside by ADistance.
void MoveOutward(TRect &ARect, TChartAxisAlignment ASide, int32_t ADistance) {
  // Image coordinates grow to the right and downwards, so outward means smaller on the left and
  // top: by 30, a left side at 50 goes to 20 and a right side at 200 to 230.
  if (ASide == calLeft || ASide == calTop)
    ARect.Side(ASide) -= ADistance;
  else
    ARect.Side(ASide) += ADistance;
}

// The sign that turns the depth into room on each side: depth grows towards the right and the
// top, so it widens the left and bottom margins and narrows the others.
int32_t DepthSign(TChartAxisAlignment ASide) {
  return ASide == calLeft || ASide == calBottom ? 1 : -1;
}

} // namespace

TChartAxisList::TChartAxisList(TCustomChart *AChart) : FChart(AChart) {}

TChartAxisList::~TChartAxisList() = default;

TChartAxis &TChartAxisList::Add() {
  TChartAxis &axis = FItems.Append(std::make_unique<TChartAxis>(this));
  ForgetOrders();
  ItemChanged(this);
  return axis;
}

void TChartAxisList::Delete(int32_t AIndex) {
  // The axis leaves the list first and is destroyed before the report, so the chart, once told,
  // finds neither the axis nor an order pointing to it.
  std::unique_ptr<TChartAxis> axis = FItems.Remove(AIndex);
  ForgetOrders();
  axis.reset();
  ItemChanged(this);
}

void TChartAxisList::Clear() {
  if (FItems.Empty()) return;
  ForgetOrders();
  FItems.Clear();
  ItemChanged(this);
}

void TChartAxisList::Assign(const TChartAxisList &ASource) {
  // Copying a list onto itself would clear the source before it is read.
  if (&ASource == this) return;
  ForgetOrders();
  FItems.Clear();
  for (const TChartAxis *source : ASource)
    FItems.Append(std::make_unique<TChartAxis>(this)).AssignAsListMember(*source);
  ItemChanged(this);
}

TChartAxis *TChartAxisList::AxisOnSide(TChartAxisAlignment AAlign) const {
  for (TChartAxis *axis : FItems)
    if (axis->Alignment() == AAlign) return axis;
  return nullptr;
}

void TChartAxisList::SetAxisOnSide(TChartAxisAlignment AAlign, const TChartAxis &AValue) {
  TChartAxis *axis = AxisOnSide(AAlign);
  if (!axis) axis = &Add();
  axis->Assign(AValue);
  // Assign leaves the alignment alone and a new axis starts on the left, so the side is set
  // separately.
  axis->SetAlignment(AAlign);
}

TChartAxisTransformations &TChartAxisList::ChainForIndex(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return IdentityTransformations();
  return FItems.At(AIndex)->EffectiveChain();
}

// Replaces the bounds rather than narrowing them: with a Min of 5 in use, an AMin of 2 and an AMin
// of 8 both become 5. A bound not in use leaves its argument as it was.
void TChartAxisList::ClampToAxisRange(int32_t AIndex, double &AMin, double &AMax) const {
  if (AIndex < 0 || AIndex >= Count()) return;
  const TChartRange &range = FItems.At(AIndex)->Range();
  if (range.UseMin()) AMin = range.Min();
  if (range.UseMax()) AMax = range.Max();
}

void TChartAxisList::BuildGroups() {
  // Sorted by position, so that the comparison can fall back on the collection index.
  std::vector<int32_t> order(static_cast<size_t>(FItems.Count()));
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [this](int32_t A, int32_t B) {
    const TChartAxis &a = *FItems.At(A);
    const TChartAxis &b = *FItems.At(B);
    if (a.FGroup != b.FGroup) return a.FGroup < b.FGroup;
    if (a.FZPosition != b.FZPosition) return a.FZPosition < b.FZPosition;
    return A > B; // among equals the later axis comes first
  });
  FGroupOrder.clear();
  FGroups.clear();
  int32_t previousGroup = 0;
  for (int32_t index : order) {
    TChartAxis *axis = FItems.At(index);
    FGroupOrder.push_back(axis);
    // The sort has put equal groups side by side, so comparing with the previous one is enough.
    // Group 0 is not shared: axes with groups 0, 0, 1, 1 give three groups with counts 1, 1 and 2.
    if (axis->FGroup != 0 && axis->FGroup == previousGroup) {
      ++FGroups.back().Count;
    } else {
      FGroups.push_back({});
      FGroups.back().Count = 1;
      previousGroup = axis->FGroup;
    }
    axis->FGroupIndex = static_cast<int32_t>(FGroups.size()) - 1;
  }
}

void TChartAxisList::Measure(const TDoubleRect &AExtent, int32_t ADepth, TRect &AMargins) {
  AMargins = TRect();
  size_t start = 0;
  for (TChartAxisGroup &group : FGroups) {
    group.StartOverhang = 0;
    group.EndOverhang = 0;
    group.Margin = 0;
    group.Size = 0;
    group.TitleSize = 0;
    for (int32_t i = 0; i < group.Count; ++i) {
      TChartAxis *axis = FGroupOrder[start + i];
      // The next paint goes on without an axis that fails.
      UndoOnFailure([&] { axis->Measure(AExtent, group); }, [&] { axis->SetVisible(false); });
    }
    const TChartAxis &first = *FGroupOrder[start];
    const TChartAxis &last = *FGroupOrder[start + group.Count - 1];
    // The sort puts the greatest ZPosition last in the group, and that axis decides for all of it:
    // off its default position, the group takes no room from the side.
    if (last.IsDefaultPosition()) {
      const TChartAxisAlignment side = first.Alignment();
      // The depth share is capped at the chart's depth. With 42 pixels of sizes, a ZPosition of 10
      // and a depth of 20, a left group needs 52 pixels and a right group 32.
      const int32_t depth = DepthSign(side) * std::min(last.ZPosition(), ADepth);
      // Groups on one side stand one beyond the other, so their room is summed; the lower bound of
      // 0 stops a negative depth share from eating into another group's room.
      AMargins.Side(side) += std::max(0, group.Size + group.TitleSize + group.Margin + depth);
    }
    start += group.Count;
  }

  // Labels sticking out at the axis ends: the largest overhang counts, not their sum.
  start = 0;
  for (const TChartAxisGroup &group : FGroups) {
    // The start of a vertical axis is its bottom end. The margins already hold the groups' room,
    // so an overhang counts only where it is larger: 42 pixels of room and an overhang of 8 stay
    // 42.
    if (FGroupOrder[start]->IsVertical()) {
      AMargins.Bottom = std::max(AMargins.Bottom, group.StartOverhang);
      AMargins.Top = std::max(AMargins.Top, group.EndOverhang);
    } else {
      AMargins.Left = std::max(AMargins.Left, group.StartOverhang);
      AMargins.Right = std::max(AMargins.Right, group.EndOverhang);
    }
    start += group.Count;
  }
}

void TChartAxisList::Place(const TRect &AClipRect) {
  // This rectangle starts as the plot area and grows with the groups: from a Left of 100, a left
  // group with size 30, title 12 and margin 3 leaves 55 for the next one.
  TRect rect = AClipRect;
  size_t start = 0;
  for (const TChartAxisGroup &group : FGroups) {
    TChartAxis &first = *FGroupOrder[start];
    const TChartAxisAlignment side = first.Alignment();
    TRect axisRect = rect;
    axisRect.Side(side) = first.CalcPosition(rect);
    TRect titleRect = axisRect;
    MoveOutward(titleRect, side, group.Size);
    for (int32_t i = 0; i < group.Count; ++i) {
      TChartAxis &axis = *FGroupOrder[start + i];
      axis.FAxisRect = axisRect;
      axis.FTitleRect = titleRect;
    }
    // The next group on this side lies beyond this one.
    if (FGroupOrder[start + group.Count - 1]->IsDefaultPosition())
      MoveOutward(rect, side, group.Size + group.TitleSize + group.Margin);
    start += group.Count;
  }

  std::vector<int32_t> order(static_cast<size_t>(FItems.Count()));
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [this](int32_t A, int32_t B) {
    const TChartAxis &a = *FItems.At(A);
    const TChartAxis &b = *FItems.At(B);
    if (a.FZPosition != b.FZPosition) return a.FZPosition < b.FZPosition;
    return A > B;
  });
  FZOrder.clear();
  for (int32_t index : order) FZOrder.push_back(FItems.At(index));
}

void TChartAxisList::Draw(int32_t ACurrentZ, int32_t &AIndex) {
  while (AIndex >= 0 && AIndex < static_cast<int32_t>(FZOrder.size()) &&
         FZOrder[AIndex]->ZPosition() <= ACurrentZ) {
    TChartAxis &axis = *FZOrder[AIndex];
    // Advanced before drawing, so an axis that fails is not met again when the caller goes on with
    // the same index.
    ++AIndex;
    const int32_t group = axis.FGroupIndex;
    const int32_t titleSize =
        group >= 0 && group < static_cast<int32_t>(FGroups.size()) ? FGroups[group].TitleSize : 0;
    UndoOnFailure(
        [&] {
          axis.Draw();
          axis.DrawTitle(titleSize);
        },
        [&] { axis.SetVisible(false); });
  }
}

void TChartAxisList::UpdateBiDiMode() {
  for (TChartAxis *axis : FItems) {
    // The side is read once per axis, so an axis just moved to the right is not moved back. A
    // second call undoes the swap of vertical axes, while the arrows are set from the current
    // direction and not toggled.
    switch (axis->Alignment()) {
    case calLeft:
    case calRight: {
      axis->SetAlignment(axis->Alignment() == calLeft ? calRight : calLeft);
      TFont &font = axis->Title().Font();
      font.SetOrientation(-font.Orientation());
      break;
    }
    case calTop:
    case calBottom:
      axis->Arrow().SetInverted(axis->IsReversed());
      break;
    }
  }
}

void TChartAxisList::ItemChanged(TObject *ASender) {
  if (FChart) FChart->ElementChanged(ASender);
}

void TChartAxisList::ForgetOrders() {
  FGroupOrder.clear();
  FGroups.clear();
  FZOrder.clear();
}

} // namespace velloran
