#include "chart/data/list_source.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <exception>

#include "chart/data/chart_error.h"
#include "chart/data/chart_utils.h"
#include "chart/data/list_source_strings.h"
#include "platform/exception.h"

namespace velloran {

namespace {
bool SameBits(double A, double B) {
  return std::bit_cast<uint64_t>(A) == std::bit_cast<uint64_t>(B);
}

size_t ListLength(uint32_t ACount) { return ACount > 1 ? ACount - 1 : 0; }

// A total order for sorting: NaN after every number, NaNs equal among themselves. The bisection
// of VisibleIndexRange treats NaN the same way.
int CompareNaNLast(double A, double B) {
  if (std::isnan(A) || std::isnan(B)) return std::isnan(A) - std::isnan(B);
  return (A > B) - (A < B);
}

bool XLess(const TChartDataItem &A, const TChartDataItem &B) {
  if (const int c = CompareNaNLast(A.X, B.X)) return c < 0;
  const size_t common = std::min(A.XList.size(), B.XList.size());
  for (size_t j = 0; j < common; ++j)
    if (const int c = CompareNaNLast(A.XList[j], B.XList[j])) return c < 0;
  // Lists of different lengths only come from direct writes into items; ordering by length keeps
  // the comparison a strict weak order, which the sort needs.
  return A.XList.size() < B.XList.size();
}
} // namespace

TListChartSource::TListChartSource(TComponent *AOwner)
    : TCustomChartSource(AOwner), FDataPoints(std::make_unique<TListChartSourceStrings>(this)) {
  SetYCount(1);
  SetEmptyCaches();
}

TListChartSource::~TListChartSource() {
  ClearItems();
  // A listener's error cannot leave a destructor: it would end the process.
  try {
    Notify();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  FDataPoints.reset();
}

void TListChartSource::CheckIndex(int32_t AIndex) const {
  if (AIndex < 0 || static_cast<size_t>(AIndex) >= FItems.size()) throw EListError(AIndex);
}

const TChartDataItem *TListChartSource::GetItem(int32_t AIndex) const {
  CheckIndex(AIndex);
  return &FItems[static_cast<size_t>(AIndex)];
}

std::span<const TChartDataItem> TListChartSource::ItemRun(int32_t AIndex) const {
  if (AIndex < 0 || static_cast<size_t>(AIndex) >= FItems.size()) return {};
  return std::span<const TChartDataItem>(FItems).subspan(static_cast<size_t>(AIndex));
}

void TListChartSource::SetXCount(uint32_t AValue) {
  if (FXCount == AValue) return;
  FXCount = AValue;
  for (TChartDataItem &item : FItems) item.XList.resize(ListLength(FXCount));
}

void TListChartSource::SetYCount(uint32_t AValue) {
  if (FYCount == AValue) return;
  FYCount = AValue;
  for (TChartDataItem &item : FItems) item.YList.resize(ListLength(FYCount));
}

TChartDataItem TListChartSource::NewItem() const {
  TChartDataItem item;
  // No allocation for the common one X and one Y per item.
  if (FXCount > 1) item.XList.resize(ListLength(FXCount));
  if (FYCount > 1) item.YList.resize(ListLength(FYCount));
  return item;
}

void TListChartSource::ItemAdded(double AX, double AY) {
  if (FExtentIsValid) {
    WidenMinMax(AX, FExtent.A.X, FExtent.B.X);
    WidenMinMax(AY, FExtent.A.Y, FExtent.B.Y);
  }
  if (FValuesTotalIsValid) FValuesTotal += ZeroIfNaN(AY);
  Notify();
}

int32_t TListChartSource::Add(double AX, double AY, const std::string &ALabel, TChartColor AColor) {
  int32_t position = static_cast<int32_t>(FItems.size());
  if (FSorted)
    while (position > 0 && FItems[static_cast<size_t>(position - 1)].X > AX) --position;
  TChartDataItem item = NewItem();
  item.X = AX;
  item.Y = AY;
  item.Color = AColor;
  item.Text = ALabel;
  if (static_cast<size_t>(position) == FItems.size())
    FItems.push_back(std::move(item));
  else
    FItems.insert(FItems.begin() + position, std::move(item));
  ItemAdded(AX, AY);
  return position;
}

void TListChartSource::Delete(int32_t AIndex) {
  CheckIndex(AIndex);
  const TChartDataItem &item = FItems[static_cast<size_t>(AIndex)];
  // Only an item strictly inside the extent cannot have been holding one of its bounds.
  if (FExtentIsValid)
    FExtentIsValid = FExtent.A.X < item.X && item.X < FExtent.B.X && FExtent.A.Y < item.Y &&
                     item.Y < FExtent.B.Y;
  if (FValuesTotalIsValid) FValuesTotal -= ZeroIfNaN(item.Y);
  FItems.erase(FItems.begin() + AIndex);
  Notify();
}

void TListChartSource::ClearItems() {
  FItems.clear();
  FItems.shrink_to_fit();
  SetEmptyCaches();
}

void TListChartSource::Clear() {
  ClearItems();
  Notify();
}

// The cached bounds [AMin, AMax] after one value of AField changed from AOld to ANew (already
// stored). Widening by the new value is done as for any new value: the empty extent then gets
// both bounds. A bound that the old value held is looked for again among the items.
void TListChartSource::UpdateExtentForChange(double AOld, double ANew, double &AMin, double &AMax,
                                             double TChartDataItem::*AField) const {
  WidenMinMax(ANew, AMin, AMax);
  if (std::isnan(AOld)) return;
  const bool heldMax = AOld == AMax;
  const bool heldMin = AOld == AMin;
  if (!heldMax && !heldMin) return;
  double lowest = EmptyExtent.A.X;
  double highest = EmptyExtent.B.X;
  for (const TChartDataItem &item : FItems) WidenMinMax(item.*AField, lowest, highest);
  if (heldMax) AMax = highest;
  if (heldMin) AMin = lowest;
}

int32_t TListChartSource::SetXValue(int32_t AIndex, double AValue) {
  CheckIndex(AIndex);
  const double old = FItems[static_cast<size_t>(AIndex)].X;
  if (SameBits(old, AValue)) return AIndex;
  FItems[static_cast<size_t>(AIndex)].X = AValue;
  if (FExtentIsValid)
    UpdateExtentForChange(old, AValue, FExtent.A.X, FExtent.B.X, &TChartDataItem::X);
  int32_t position = AIndex;
  if (FSorted) {
    if (std::isnan(AValue)) throw EChartError("X = NaN in a sorted source");
    const auto x = [this](int32_t AAt) { return FItems[static_cast<size_t>(AAt)].X; };
    if (AValue > old)
      while (position + 1 < Count() && x(position + 1) < AValue) ++position;
    else
      while (position > 0 && x(position - 1) > AValue) --position;
    const auto at = FItems.begin();
    if (position > AIndex) std::rotate(at + AIndex, at + AIndex + 1, at + position + 1);
    if (position < AIndex) std::rotate(at + position, at + AIndex, at + AIndex + 1);
  }
  Notify();
  return position;
}

void TListChartSource::SetYValue(int32_t AIndex, double AValue) {
  CheckIndex(AIndex);
  const double old = FItems[static_cast<size_t>(AIndex)].Y;
  if (SameBits(old, AValue)) return;
  FItems[static_cast<size_t>(AIndex)].Y = AValue;
  if (FValuesTotalIsValid) FValuesTotal += ZeroIfNaN(AValue) - ZeroIfNaN(old);
  if (FExtentIsValid)
    UpdateExtentForChange(old, AValue, FExtent.A.Y, FExtent.B.Y, &TChartDataItem::Y);
  Notify();
}

void TListChartSource::SetYList(int32_t AIndex, const std::vector<double> &AYList) {
  CheckIndex(AIndex);
  TCompactDoubleList &list = FItems[static_cast<size_t>(AIndex)].YList;
  std::copy_n(AYList.begin(), std::min(list.size(), AYList.size()), list.begin());
}

void TListChartSource::Sort() { std::sort(FItems.begin(), FItems.end(), XLess); }

void TListChartSource::SetSorted(bool AValue) {
  if (FSorted == AValue) return;
  FSorted = AValue;
  if (!FSorted) return;
  Sort();
  Notify();
}

TStrings *TListChartSource::DataPoints() const { return FDataPoints.get(); }

void TListChartSource::SetDataPoints(const TStrings &AValue) {
  if (&AValue == FDataPoints.get()) return;
  FDataPoints->Assign(AValue);
}

} // namespace velloran
