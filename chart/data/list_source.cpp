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

bool HoldsFiniteBound(double AValue, double AMin, double AMax) {
  return std::isfinite(AValue) && !(AMin < AValue && AValue < AMax);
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
  const TCompactDoubleList &a = A.XList();
  const TCompactDoubleList &b = B.XList();
  const size_t common = std::min(a.size(), b.size());
  for (size_t j = 0; j < common; ++j)
    if (const int c = CompareNaNLast(a[j], b[j])) return c < 0;
  // Lists of different lengths only come from direct writes into items; ordering by length keeps
  // the comparison a strict weak order, which the sort needs.
  return a.size() < b.size();
}
} // namespace

TListChartSource::TListChartSource(TComponent *AOwner)
    : TCustomChartSource(AOwner), FDataPoints(std::make_unique<TListChartSourceStrings>(this)) {
  SetYCount(1);
  ClearItems();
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
  if (AIndex < 0 || AIndex >= FItems.Count()) throw EListError(AIndex);
}

const TChartDataItem *TListChartSource::GetItem(int32_t AIndex) const {
  CheckIndex(AIndex);
  return &FItems[AIndex];
}

std::span<const TChartDataItem> TListChartSource::ItemRun(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= FItems.Count()) return {};
  return FItems.RunFrom(AIndex);
}

void TListChartSource::SetXCount(uint32_t AValue) {
  if (FXCount == AValue) return;
  FXCount = AValue;
  for (TChartDataItem &item : FItems) item.ResizeXList(ListLength(FXCount));
}

void TListChartSource::SetYCount(uint32_t AValue) {
  if (FYCount == AValue) return;
  FYCount = AValue;
  for (TChartDataItem &item : FItems) item.ResizeYList(ListLength(FYCount));
}

TChartDataItem TListChartSource::NewItem() const {
  TChartDataItem item;
  // No allocation for the common one X and one Y per item.
  if (FXCount > 1) item.ResizeXList(ListLength(FXCount));
  if (FYCount > 1) item.ResizeYList(ListLength(FYCount));
  return item;
}

void TListChartSource::Place(int32_t APosition, TChartDataItem &&AItem) {
  if (APosition == FItems.Count())
    FItems.Append(std::move(AItem));
  else
    FItems.Insert(APosition) = std::move(AItem);
}

bool TListChartSource::XIsOrdered() const {
  if (!FDescentsAreValid) {
    int32_t descents = 0;
    double before = 0;
    ForEachItem(*this, 0, Count(), [&](int32_t AK, const TChartDataItem &AItem) {
      descents += AK == 0 ? std::isnan(AItem.X) : !(before <= AItem.X);
      before = AItem.X;
    });
    FDescents = descents;
    FDescentsAreValid = true;
  }
  return FDescents == 0;
}

bool TListChartSource::FindYExtremes(int32_t AFirst, int32_t ALast, TYExtremes &AResult) const {
  AResult = FYSummary.Find(FItems, AFirst, ALast);
  return true;
}

bool TListChartSource::FindYPassing(int32_t AFirst, int32_t ALast, const TYTest &ATest,
                                    bool AFromEnd, int32_t &AResult) const {
  AResult = FYSummary.FindPassing(FItems, AFirst, ALast, ATest, AFromEnd);
  return true;
}

double TListChartSource::SumOfY() const {
  if (FValuesTotalIsValid) return FValuesTotal;
  if (!FYSumIsValid) {
    FYSum.Clear();
    ForEachItem(*this, 0, Count(),
                [this](int32_t, const TChartDataItem &AItem) { FYSum.Add(AItem.Y); });
    FYSumIsValid = true;
  }
  FValuesTotal = FYSum.Value();
  FValuesTotalIsValid = true;
  return FValuesTotal;
}

void TListChartSource::ChangeTotal(double AOld, double ANew) {
  if (!FYSumIsValid) return;
  FYSum.Subtract(AOld);
  FYSum.Add(ANew);
  FValuesTotalIsValid = false;
}

void TListChartSource::DropSummaries() {
  FYSumIsValid = false;
  FDescentsAreValid = false;
  FYSummary.StaleFrom(0);
}

void TListChartSource::ItemAdded(int32_t APosition) {
  const TChartDataItem &item = FItems[APosition];
  WidenCaches(item.X, item.Y);
  if (APosition == FItems.Count() - 1) {
    AddDescents(DescentBetween(APosition - 1, APosition));
    FYSummary.Appended(FItems);
  } else {
    AddDescents(DescentShare(APosition));
    FYSummary.StaleFrom(APosition);
  }
  Notify();
}

int32_t TListChartSource::AddPlaced(double AX, double AY, const std::string &ALabel,
                                    TChartColor AColor) {
  int32_t position = FItems.Count();
  if (FSorted)
    while (position > 0 && FItems[position - 1].X > AX) --position;
  TChartDataItem item = NewItem();
  item.X = AX;
  item.Y = AY;
  item.SetColor(AColor);
  if (!ALabel.empty()) item.SetText(ALabel);
  Place(position, std::move(item));
  ItemAdded(position);
  return position;
}

void TListChartSource::Delete(int32_t AIndex) {
  CheckIndex(AIndex);
  const TChartDataItem &item = FItems[AIndex];
  // Only an item strictly inside the extent cannot have been holding one of its bounds.
  if (FExtentIsValid)
    FExtentIsValid = FExtent.A.X < item.X && item.X < FExtent.B.X && FExtent.A.Y < item.Y &&
                     item.Y < FExtent.B.Y;
  // The finite extent loses a bound only with an item whose finite value lies on it.
  if (FFiniteExtentIsValid)
    FFiniteExtentIsValid = !HoldsFiniteBound(item.X, FFiniteExtent.A.X, FFiniteExtent.B.X) &&
                           !HoldsFiniteBound(item.Y, FFiniteExtent.A.Y, FFiniteExtent.B.Y);
  ChangeTotal(item.Y, 0);
  AddDescents(-DescentShare(AIndex));
  FYSummary.StaleFrom(AIndex);
  FItems.Erase(AIndex);
  Notify();
}

void TListChartSource::ClearItems() {
  FItems.Clear();
  SetEmptyCaches();
  FYSum.Clear();
  FYSumIsValid = true;
  FYSummary.Clear();
  FDescents = 0;
  FDescentsAreValid = true;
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
  ForEachItem(*this, 0, Count(), [&](int32_t, const TChartDataItem &AItem) {
    WidenMinMax(AItem.*AField, lowest, highest);
  });
  if (heldMax) AMax = highest;
  if (heldMin) AMin = lowest;
}

int32_t TListChartSource::SetXValue(int32_t AIndex, double AValue) {
  CheckIndex(AIndex);
  const double old = FItems[AIndex].X;
  if (SameBits(old, AValue)) return AIndex;
  const int32_t share = DescentShare(AIndex);
  FItems[AIndex].X = AValue;
  FFiniteExtentIsValid = false;
  if (FExtentIsValid)
    UpdateExtentForChange(old, AValue, FExtent.A.X, FExtent.B.X, &TChartDataItem::X);
  int32_t position = AIndex;
  if (FSorted && !std::isnan(AValue)) {
    const auto x = [this](int32_t AAt) { return FItems[AAt].X; };
    if (AValue > old)
      while (position + 1 < Count() && x(position + 1) < AValue) ++position;
    else
      while (position > 0 && x(position - 1) > AValue) --position;
  }
  if (position != AIndex) {
    FItems.Move(AIndex, position);
    // The items between moved by one, and their Y values with them.
    FYSummary.Changed(FItems, std::min(AIndex, position), std::max(AIndex, position));
  }
  AddDescents(DescentShare(position) - share);
  if (FSorted && std::isnan(AValue)) throw EChartError("X = NaN in a sorted source");
  Notify();
  return position;
}

void TListChartSource::SetYValue(int32_t AIndex, double AValue) {
  CheckIndex(AIndex);
  const double old = FItems[AIndex].Y;
  if (SameBits(old, AValue)) return;
  FItems[AIndex].Y = AValue;
  FFiniteExtentIsValid = false;
  ChangeTotal(old, AValue);
  if (FExtentIsValid)
    UpdateExtentForChange(old, AValue, FExtent.A.Y, FExtent.B.Y, &TChartDataItem::Y);
  FYSummary.Changed(FItems, AIndex, AIndex);
  Notify();
}

void TListChartSource::SetYList(int32_t AIndex, const std::vector<double> &AYList) {
  CheckIndex(AIndex);
  const std::span<double> values = FItems[AIndex].YValues();
  std::copy_n(AYList.begin(), std::min(values.size(), AYList.size()), values.begin());
}

void TListChartSource::Sort() {
  FItems.Sort(XLess);
  FDescentsAreValid = false;
  FYSummary.StaleFrom(0);
}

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
