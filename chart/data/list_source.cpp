#include "chart/data/list_source.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <exception>

#include "chart/data/chart_error.h"
#include "chart/data/chart_utils.h"
#include "chart/data/list_source_strings.h"
#include "platform/exception.h"
#include "platform/special_values.h"

namespace velloran {

namespace {
bool SameBits(double A, double B) {
  return std::bit_cast<uint64_t>(A) == std::bit_cast<uint64_t>(B);
}

bool HoldsFiniteBound(double AValue, double AMin, double AMax) {
  return std::isfinite(AValue) && !(AMin < AValue && AValue < AMax);
}

// The first value of AField in ARun that is 0 or -0; there must be one.
double FirstZero(std::span<const TChartDataItem> ARun, double TChartDataItem::*AField) {
  for (const TChartDataItem &item : ARun)
    if (item.*AField == 0) return item.*AField;
  return 0;
}

// AExtent widened by each item of ARun in turn, as WidenMinMax does it, and the order breaks
// among them counted into ADescents: an X that is NaN or below the one before (ABefore, the X
// of the item before the run; -infinity for none, which only NaN fails to follow). X and Y share
// a register (X low, Y high), four items a step in lanes of their own: minpd and maxpd keep the
// lane on NaN or equality, as the strict comparisons do, and cmpnlepd is !(before <= x). Lanes
// lose the order between them, which matters only for 0 and -0: a zero that beats a bound is
// then the first zero of the run, as item by item.
void FoldItems(std::span<const TChartDataItem> ARun, double ABefore, TDoubleRect &AExtent,
               int32_t &ADescents) {
  static_assert(offsetof(TChartDataItem, Y) == offsetof(TChartDataItem, X) + sizeof(double));
  const size_t n = ARun.size() & ~size_t{3};
  if (n > 0) {
    const auto at = [&ARun](size_t AIndex) { return _mm_loadu_pd(&ARun[AIndex].X); };
    __m128d low0 = _mm_set1_pd(kInfinity), low1 = low0, low2 = low0, low3 = low0;
    __m128d high0 = _mm_set1_pd(-kInfinity), high1 = high0, high2 = high0, high3 = high0;
    __m128d before = _mm_set_sd(ABefore);
    // All ones per break, so subtracting counts it; only the low (X) lane is read.
    __m128i breaks0 = _mm_setzero_si128(), breaks1 = breaks0;
    for (size_t i = 0; i < n; i += 4) {
      const __m128d a = at(i), b = at(i + 1), c = at(i + 2), d = at(i + 3);
      low0 = _mm_min_pd(a, low0);
      low1 = _mm_min_pd(b, low1);
      low2 = _mm_min_pd(c, low2);
      low3 = _mm_min_pd(d, low3);
      high0 = _mm_max_pd(a, high0);
      high1 = _mm_max_pd(b, high1);
      high2 = _mm_max_pd(c, high2);
      high3 = _mm_max_pd(d, high3);
      breaks0 = _mm_sub_epi64(breaks0, _mm_castpd_si128(_mm_cmpnle_pd(before, a)));
      breaks1 = _mm_sub_epi64(breaks1, _mm_castpd_si128(_mm_cmpnle_pd(a, b)));
      breaks0 = _mm_sub_epi64(breaks0, _mm_castpd_si128(_mm_cmpnle_pd(b, c)));
      breaks1 = _mm_sub_epi64(breaks1, _mm_castpd_si128(_mm_cmpnle_pd(c, d)));
      before = d;
    }
    ADescents += static_cast<int32_t>(_mm_cvtsi128_si64(_mm_add_epi64(breaks0, breaks1)));
    ABefore = _mm_cvtsd_f64(before);
    const __m128d low = _mm_min_pd(_mm_min_pd(low0, low1), _mm_min_pd(low2, low3));
    const __m128d high = _mm_max_pd(_mm_max_pd(high0, high1), _mm_max_pd(high2, high3));
    const std::span<const TChartDataItem> body = ARun.first(n);
    const auto widen = [&body](double ALow, double AHigh, double &AMin, double &AMax,
                               double TChartDataItem::*AField) {
      if (ALow < AMin) AMin = ALow == 0 ? FirstZero(body, AField) : ALow;
      if (AHigh > AMax) AMax = AHigh == 0 ? FirstZero(body, AField) : AHigh;
    };
    widen(_mm_cvtsd_f64(low), _mm_cvtsd_f64(high), AExtent.A.X, AExtent.B.X, &TChartDataItem::X);
    widen(_mm_cvtsd_f64(_mm_unpackhi_pd(low, low)), _mm_cvtsd_f64(_mm_unpackhi_pd(high, high)),
          AExtent.A.Y, AExtent.B.Y, &TChartDataItem::Y);
  }
  for (const TChartDataItem &item : ARun.subspan(n)) {
    WidenMinMax(item.X, AExtent.A.X, AExtent.B.X);
    WidenMinMax(item.Y, AExtent.A.Y, AExtent.B.Y);
    ADescents += !(ABefore <= item.X);
    ABefore = item.X;
  }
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
  FoldAppended();
  return &FItems[AIndex];
}

std::span<const TChartDataItem> TListChartSource::ItemRun(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= FItems.Count()) return {};
  FoldAppended();
  return FItems.RunFrom(AIndex);
}

void TListChartSource::FoldPending() const {
  const int32_t count = FItems.Count();
  while (FFolded < count) {
    const std::span<const TChartDataItem> run = FItems.RunFrom(FFolded);
    // Both are worked out together, and kept where their caches are valid.
    TDoubleRect extent = FExtent;
    int32_t descents = 0;
    FoldItems(run, FFolded > 0 ? FItems[FFolded - 1].X : -kInfinity, extent, descents);
    if (FExtentIsValid) FExtent = extent;
    if (FDescentsAreValid) FDescents += descents;
    if (FFiniteExtentIsValid) [[unlikely]] {
      for (const TChartDataItem &item : run) {
        WidenFiniteMinMax(item.X, FFiniteExtent.A.X, FFiniteExtent.B.X);
        WidenFiniteMinMax(item.Y, FFiniteExtent.A.Y, FFiniteExtent.B.Y);
      }
    }
    if (FYSumIsValid) {
      FYSum.AddEach(run.size(), [&run](size_t AIndex) { return run[AIndex].Y; });
      FValuesTotalIsValid = false;
    }
    FFolded += static_cast<int32_t>(run.size());
  }
  FYSummary.Appended(FItems);
}

void TListChartSource::SetXCount(uint32_t AValue) {
  if (FXCount == AValue) return;
  FoldAppended();
  FXCount = AValue;
  for (TChartDataItem &item : FItems) item.ResizeXList(ListLength(FXCount));
}

void TListChartSource::SetYCount(uint32_t AValue) {
  if (FYCount == AValue) return;
  FoldAppended();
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
  // The appended items first, while they are still where they were appended; ItemAdded then
  // takes in the placed one.
  FoldAppended();
  if (APosition == FItems.Count())
    FItems.Append(std::move(AItem));
  else
    FItems.Insert(APosition) = std::move(AItem);
  FFolded = FItems.Count();
}

bool TListChartSource::XIsOrdered() const {
  FoldAppended();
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
  FoldAppended();
  AResult = FYSummary.Find(FItems, AFirst, ALast);
  return true;
}

bool TListChartSource::FindYPassing(int32_t AFirst, int32_t ALast, const TYTest &ATest,
                                    bool AFromEnd, int32_t &AResult) const {
  FoldAppended();
  AResult = FYSummary.FindPassing(FItems, AFirst, ALast, ATest, AFromEnd);
  return true;
}

double TListChartSource::SumOfY() const {
  FoldAppended();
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
  // What the dropped caches would have taken in is read again with the rest.
  FFolded = FItems.Count();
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
  FoldAppended();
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
  FFolded = FItems.Count();
  Notify();
}

void TListChartSource::ClearItems() {
  FItems.Clear();
  FFolded = 0;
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
  FoldAppended();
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
  FoldAppended();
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
  FoldAppended();
  const std::span<double> values = FItems[AIndex].YValues();
  std::copy_n(AYList.begin(), std::min(values.size(), AYList.size()), values.begin());
}

void TListChartSource::Sort() {
  FoldAppended();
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
