#include "chart/axis/chart_minor_axis.h"

#include <algorithm>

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
  return static_cast<TChartMinorAxisMarks &>(TChartBasicAxis::Marks());
}

void TChartMinorAxis::SetMarks(const TChartMinorAxisMarks &AValue) {
  Marks().Assign(AValue);
  ElementChanged(this);
}

TChartAxisAlignment TChartMinorAxis::GetAlignment() const { return Major().GetAlignment(); }

void TChartMinorAxis::SetAlignment(TChartAxisAlignment) {
  throw EChartError("TChartMinorAxis.SetAlignment");
}

void TChartMinorAxis::ElementChanged(TObject *ASender) { Major().ElementChanged(ASender); }

TCustomChart *TChartMinorAxis::GetChart() const { return Major().GetChart(); }

void TChartMinorAxis::ComputeMarkValues(double AMin, double AMax,
                                        TChartValueTextArray &AValues) const {
  AValues.clear();
  if (!Visible()) return;
  TValuesInRangeParams params = Major().FillRangeParams(AMin, AMax);
  params.Format = Marks().Format();
  // The default source spaces the values by its own parameters, this axis's Intervals.
  Marks().DefaultSource().ValuesInRange(params, AValues);
}

void TChartMinorAxis::Assign(const TChartMinorAxis &ASource) { AssignBasic(ASource); }

TChartMinorAxisList::TChartMinorAxisList(TChartAxis &AMajor) : FMajor(&AMajor) {}

TChartMinorAxisList::~TChartMinorAxisList() {
  for (TChartMinorAxis *item : FItems) delete item;
}

TChartMinorAxis *TChartMinorAxisList::Axes(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) throw EListError(AIndex);
  return FItems[AIndex];
}

int32_t TChartMinorAxisList::IndexOf(const TChartMinorAxis *AItem) const {
  const auto it = std::find(FItems.begin(), FItems.end(), AItem);
  return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

TChartMinorAxis &TChartMinorAxisList::Add() {
  FItems.push_back(new TChartMinorAxis(*this));
  Changed();
  return *FItems.back();
}

void TChartMinorAxisList::Delete(int32_t AIndex) {
  TChartMinorAxis *item = Axes(AIndex);
  FItems.erase(FItems.begin() + AIndex);
  delete item;
  Changed();
}

void TChartMinorAxisList::Clear() {
  if (FItems.empty()) return;
  for (TChartMinorAxis *item : FItems) delete item;
  FItems.clear();
  Changed();
}

void TChartMinorAxisList::Assign(const TChartMinorAxisList &ASource) {
  if (&ASource == this) return;
  for (TChartMinorAxis *item : FItems) delete item;
  FItems.clear();
  for (const TChartMinorAxis *source : ASource) {
    FItems.push_back(new TChartMinorAxis(*this));
    FItems.back()->Assign(*source);
    // A copy spaces its ticks as the original does.
    FItems.back()->Intervals().Assign(&source->Intervals());
  }
  Changed();
}

void TChartMinorAxisList::Changed() { FMajor->ElementChanged(this); }

} // namespace velloran
