/*
 * Implements the subdivisions of a major axis and the list that owns them. A minor axis keeps its
 * own ticks, marks and intervals but takes its side, chart and value mapping from the major axis,
 * which it reaches through its list. Changes travel the same way up, so the major axis hears of
 * them.
 */
#include "chart/axis/chart_minor_axis.h"

#include "chart/axis/chart_axis.h"
#include "chart/data/axis_interval_params.h"
#include "chart/data/chart_error.h"
#include "chart/data/interval_chart_source.h"
#include "chart/data/values_in_range_params.h"
#include "chart/element/custom_chart.h"
#include "platform/exception.h"

namespace velloran {

namespace {

constexpr int32_t kMinorTickLength = 2;
constexpr int32_t kMinorMinLength = 5;

// The chart is asked for through the list passed in, because the base class is built before
// FCollection is set. It is null when the major axis has no chart.
IChartElementOwner *ElementOwnerOf(const TChartMinorAxisList &ACollection) {
  return ACollection.Major().GetChart();
}

} // namespace

TChartMinorAxis::TChartMinorAxis(TChartMinorAxisList &ACollection)
    : TChartBasicAxis(ElementOwnerOf(ACollection),
                      std::make_unique<TChartMinorAxisMarks>(ElementOwnerOf(ACollection)),
                      kMinorTickLength),
      FCollection(&ACollection) {
  // A few evenly spaced ticks rather than nice values.
  Intervals().SetOptions({aipUseCount, aipUseMinLength});
  Intervals().SetMinLength(kMinorMinLength);
}

TChartAxis &TChartMinorAxis::Major() const { return FCollection->Major(); }

int32_t TChartMinorAxis::Index() const { return FCollection->IndexOf(this); }

TChartMinorAxisMarks &TChartMinorAxis::Marks() const {
  // The cast holds because the constructor hands the base class marks of exactly this type.
  return static_cast<TChartMinorAxisMarks &>(TChartBasicAxis::Marks());
}

void TChartMinorAxis::SetMarks(const TChartMinorAxisMarks &AValue) {
  Marks().Assign(AValue);
  ElementChanged(this);
}

TChartAxisAlignment TChartMinorAxis::GetAlignment() const { return Major().GetAlignment(); }

// A minor axis has no side of its own to change, so any attempt raises an error.
void TChartMinorAxis::SetAlignment(TChartAxisAlignment) {
  throw EChartError("TChartMinorAxis.SetAlignment");
}

void TChartMinorAxis::ElementChanged(TObject *ASender) { Major().ElementChanged(ASender); }

TCustomChart *TChartMinorAxis::GetChart() const { return Major().GetChart(); }

void TChartMinorAxis::ComputeMarkValues(double AMin, double AMax,
                                        TChartValueTextArray &AValues) const {
  // Cleared before the visibility test, so a hidden axis leaves an empty array and not the marks
  // of the previous interval.
  AValues.clear();
  if (!Visible()) return;
  // The major axis must already have its draw helper here, since the request is built from it.
  // Only the label format is replaced by this axis's own.
  TValuesInRangeParams params = Major().FillRangeParams(AMin, AMax);
  params.Format = Marks().Format();
  // The default source spaces the values by its own parameters, this axis's Intervals.
  Marks().DefaultSource().ValuesInRange(params, AValues);
}

void TChartMinorAxis::Assign(const TChartMinorAxis &ASource) { AssignBasic(ASource); }

TChartMinorAxisList::TChartMinorAxisList(TChartAxis &AMajor) : FMajor(&AMajor) {}

TChartMinorAxisList::~TChartMinorAxisList() = default;

TChartMinorAxis &TChartMinorAxisList::Add() {
  TChartMinorAxis &item = FItems.Append(std::make_unique<TChartMinorAxis>(*this));
  Changed();
  return item;
}

void TChartMinorAxisList::Delete(int32_t AIndex) {
  // Destroyed before the report, so the major axis no longer finds the item when it reacts.
  FItems.Remove(AIndex).reset();
  Changed();
}

void TChartMinorAxisList::Clear() {
  if (FItems.Empty()) return;
  FItems.Clear();
  Changed();
}

void TChartMinorAxisList::Assign(const TChartMinorAxisList &ASource) {
  // Clearing would otherwise destroy the items about to be copied.
  if (&ASource == this) return;
  FItems.Clear();
  for (const TChartMinorAxis *source : ASource) {
    TChartMinorAxis &item = FItems.Append(std::make_unique<TChartMinorAxis>(*this));
    item.Assign(*source);
    // A copy spaces its ticks as the original does.
    item.Intervals().Assign(&source->Intervals());
  }
  Changed();
}

void TChartMinorAxisList::Changed() { FMajor->ElementChanged(this); }

} // namespace velloran
