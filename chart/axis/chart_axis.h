// chart/axis/chart_axis.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "chart/axis/axis_alignment.h"
#include "chart/axis/axis_group.h"
#include "chart/axis/axis_marks.h"
#include "chart/axis/axis_title.h"
#include "chart/axis/chart_basic_axis.h"
#include "chart/axis/chart_minor_axis.h"
#include "chart/data/chart_types.h"
#include "chart/data/chart_value_text.h"
#include "chart/data/listener.h"
#include "chart/data/values_in_range_params.h"
#include "platform/delegate.h"
#include "platform/geometry_types.h"

namespace velloran {

class ICoordTransformer;
class TAxisDrawHelper;
class IChartDrawer;
class TChartAxisList;
class TChartAxisTransformations;
class TChartRange;

// May rewrite the label AText of the mark at AMark (axis units).
using TChartAxisMarkToTextEvent = TDelegate<void(std::string &AText, double AMark)>;

// A major axis on one side of the plot area. It maps its values through its transformation
// chain (the identity chain when it names none), takes its marks from its marks' source,
// measures the room its ticks, labels and title need, and draws them.
//
// One drawing pass: NewDrawHelper, then Measure (repeated while the chart's layout settles),
// then the list's Place fixes AxisRect and TitleRect, then Draw and DrawTitle.
class TChartAxis : public TChartBasicAxis {
public:
  // The title position when there is none.
  static constexpr int32_t NoTitlePosition = 2147483647;

  // ACollection may be null for an axis outside any chart.
  explicit TChartAxis(TChartAxisList *ACollection);
  ~TChartAxis() override;

  TChartAxisList *Collection() const { return FCollection; }
  // The position in the axis list; -1 outside a list.
  int32_t Index() const;

  TChartAxisAlignment GetAlignment() const override { return FAlignment; }
  void SetAlignment(TChartAxisAlignment AValue) override;
  // Draw the axis line only over the range marks are generated for.
  bool AtDataOnly() const { return FAtDataOnly; }
  void SetAtDataOnly(bool AValue);
  TChartAxisPen &AxisPen() const { return *FAxisPen; }
  void SetAxisPen(const TChartPen &AValue);
  // Axes with the same non-zero group share one slot on their side.
  int32_t Group() const { return FGroup; }
  void SetGroup(int32_t AValue);
  // Also turns the arrow to follow the new direction.
  bool Inverted() const { return FInverted; }
  void SetInverted(bool AValue);
  // Fixed room for the labels, in pixels before scaling; 0 measures them. Negative values are
  // stored as 0.
  int32_t LabelSize() const { return FLabelSize; }
  void SetLabelSize(int32_t AValue);
  // Extra room beyond the labels and title.
  TChartDistance Margin() const { return FMargin; }
  void SetMargin(TChartDistance AValue);
  // Reserve room at the axis ends for labels that stick out.
  bool MarginsForMarks() const { return FMarginsForMarks; }
  void SetMarginsForMarks(bool AValue);
  TChartAxisMarks &Marks() const;
  void SetMarks(const TChartAxisMarks &AValue);
  TChartMinorAxisList &Minors() const { return *FMinors; }
  void SetMinors(const TChartMinorAxisList &AValue);
  // Where the axis line lies, in PositionUnits (see CalcPosition).
  double Position() const { return FPosition; }
  void SetPosition(double AValue);
  TChartUnits PositionUnits() const { return FPositionUnits; }
  void SetPositionUnits(TChartUnits AValue);
  // Fixed axis bounds that override the data bounds.
  TChartRange &Range() const { return *FRange; }
  void SetRange(const TChartRange &AValue);
  TChartAxisTitle &Title() const { return *FTitle; }
  void SetTitle(const TChartAxisTitle &AValue);
  // Not owned; forgotten when the chain is destroyed.
  TChartAxisTransformations *Transformations() const { return FTransformations; }
  void SetTransformations(TChartAxisTransformations *AValue);
  TChartDistance ZPosition() const { return FZPosition; }
  void SetZPosition(TChartDistance AValue);
  const TChartAxisMarkToTextEvent &OnMarkToText() const { return FOnMarkToText; }
  void SetOnMarkToText(const TChartAxisMarkToTextEvent &AValue);

  // Transformations, or the process-wide identity chain.
  TChartAxisTransformations &EffectiveChain() const;
  // Inverted, turned round once more on a horizontal axis of a right-to-left chart.
  bool IsReversed() const override;
  bool IsDefaultPosition() const { return FPositionUnits == cuPercent && FPosition == 0; }
  // The image coordinate of the axis line for the rectangle ARect.
  int32_t CalcPosition(const TRect &ARect) const;

  // Replaces the draw helper for a new drawing pass. AClipRect is kept by reference, so later
  // changes of the chart's plot rectangle are seen. The helper shares ADrawer (SharedDrawer).
  void NewDrawHelper(IChartDrawer &ADrawer, const ICoordTransformer &ATransf,
                     const TRect &AClipRect, int32_t AMaxZPosition);
  // Null before the first NewDrawHelper.
  TAxisDrawHelper *Helper() const { return FHelper.get(); }
  // The request for mark values over AMin .. AMax (axis units). Needs the draw helper.
  TValuesInRangeParams FillRangeParams(double AMin, double AMax) const;
  // Recomputes the mark values from the helper's graph bounds.
  void ComputeMarkValues();
  // Measures this axis into AGroup, for the chart's plot extent AExtent (graph units).
  void Measure(const TDoubleRect &AExtent, TChartAxisGroup &AGroup);
  void Draw();
  // ASize: the title room of the axis's group.
  void DrawTitle(int32_t ASize);

  void ElementChanged(TObject *ASender) override;
  TCustomChart *GetChart() const override;
  std::string GetDisplayName() const override;

  // Copies pen, group, direction, range, title, chain, depth, margins for marks, the label
  // event and the shared axis settings. Not the alignment, position, sizes or minors.
  void Assign(const TChartAxis &ASource);
  // The same, for a source of unknown kind: anything but a major axis raises EAssignError.
  void Assign(const TObject &ASource);
  // Assign, and also what a single axis's Assign leaves alone but a copy of a whole axis list
  // carries over (a copied list is the same set of axes): side, data-only marks, label size,
  // margin, position, arrow, intervals, how the labels look, the minor axes.
  void AssignAsListMember(const TChartAxis &ASource);

  // The state of the last measurement and placement.
  const TChartValueTextArray &MarkValues() const { return FMarkValues; }
  int32_t GroupIndex() const { return FGroupIndex; }
  // The side picked by the alignment is the image coordinate of the axis line.
  const TRect &AxisRect() const { return FAxisRect; }
  // The side picked by the alignment is where the title area starts.
  const TRect &TitleRect() const { return FTitleRect; }
  // Along the axis: the centre of the title; NoTitlePosition for none.
  int32_t TitlePos() const { return FTitlePos; }

private:
  friend class TChartAxisList; // groups and places its axes

  TAxisDrawHelper &CheckedHelper() const;
  // The helper's AxisMapping: through the chain named now, so that a chain destroyed after
  // NewDrawHelper leaves the helper on the identity chain instead of a dangling one.
  double ChainAxisToGraph(double AX) const;
  // The title's room across the axis.
  int32_t TitleSize(IChartDrawer &ADrawer) const;
  // Applies the data range of the series on this axis to P (Marks.AtDataOnly).
  void RestrictToData(TValuesInRangeParams &P, double AAxisMin, double AAxisMax);
  void DrawMinorMarks(int32_t AFixedCoord, double APrev, double AValue);

  // Measure's steps. The marks inside the clip range that lie nearest to its two ends, at
  // image coordinates FirstPos <= LastPos; no index (-1) when no mark lies inside.
  struct TOuterMarks {
    int32_t FirstPos = 0;
    int32_t LastPos = 0;
    int32_t FirstIndex = -1;
    int32_t LastIndex = -1;
  };
  // Finds the outer marks within ALo .. AHi and widens ALabelRoom for the minor axes' labels
  // between each two marks, in one walk over the marks.
  TOuterMarks MeasureMarks(IChartDrawer &ADrawer, int32_t ALo, int32_t AHi, int32_t &ALabelRoom);
  // Half a label sticks out beyond each outer mark along the axis.
  void ReserveLabelOverhangs(IChartDrawer &ADrawer, const TOuterMarks &AOuter, int32_t ALo,
                             int32_t AHi, TChartAxisGroup &AGroup) const;
  void PlaceTitle(const TOuterMarks &AOuter, int32_t ALo, int32_t AHi);
  void ReserveArrowRoom(IChartDrawer &ADrawer, TChartAxisGroup &AGroup) const;

  TChartAxisList *FCollection;
  TChartAxisAlignment FAlignment = calLeft;
  bool FAtDataOnly = false;
  std::unique_ptr<TChartAxisPen> FAxisPen;
  int32_t FGroup = 0;
  bool FInverted = false;
  int32_t FLabelSize = 0;
  TChartDistance FMargin = 0;
  bool FMarginsForMarks = true;
  std::unique_ptr<TChartMinorAxisList> FMinors;
  double FPosition = 0;
  TChartUnits FPositionUnits = cuPercent;
  std::unique_ptr<TChartRange> FRange;
  std::unique_ptr<TChartAxisTitle> FTitle;
  TChartAxisTransformations *FTransformations = nullptr;
  TListener FListener; // clears FTransformations when the chain dies
  TChartDistance FZPosition = 0;
  TChartAxisMarkToTextEvent FOnMarkToText;

  TChartValueTextArray FMarkValues;
  // Reused for the minor marks of each interval, so that measuring does not allocate.
  TChartValueTextArray FMinorValues;
  std::unique_ptr<TAxisDrawHelper> FHelper;
  int32_t FGroupIndex = 0;
  TRect FAxisRect;
  TRect FTitleRect;
  int32_t FTitlePos = NoTitlePosition;
};

} // namespace velloran
