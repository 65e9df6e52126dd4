#include "chart/data/custom_chart_source.h"

#include <algorithm>
#include <cmath>

#include "chart/data/chart_utils.h"
#include "chart/data/exact_sum.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/special_values.h"

namespace velloran {

TCustomChartSource::TCustomChartSource(TComponent *AOwner) : TBasicChartSource(AOwner) {}

void TCustomChartSource::ThrowNoItem(int32_t AIndex) { throw EListError(AIndex); }

void TCustomChartSource::EndUpdate() {
  --FUpdateCount;
  if (FUpdateCount > 0) return;
  DropCaches();
  Notify();
}

TDoubleRect TCustomChartSource::DataExtent() const {
  TakeInAppended();
  if (FExtentIsValid) return FExtent;
  TDoubleRect extent = EmptyExtent;
  for (const TChartDataItem &item : *this) {
    WidenMinMax(item.X, extent.A.X, extent.B.X);
    WidenMinMax(item.Y, extent.A.Y, extent.B.Y);
  }
  FExtent = extent;
  FExtentIsValid = true;
  return FExtent;
}

namespace {
using TWiden = void (*)(double AValue, double &AMin, double &AMax);

bool HoldsAnInfinity(const TDoubleRect &AExtent) {
  return AExtent.A.X == -kInfinity || AExtent.B.X == kInfinity || AExtent.A.Y == -kInfinity ||
         AExtent.B.Y == kInfinity;
}

// AExtent widened in Y by the running sums of Y and the stacked YList values of each item.
TDoubleRect WidenedByStacks(const TCustomChartSource &ASource, TDoubleRect AExtent, TWiden AWiden) {
  if (ASource.YCount() < 2) return AExtent;
  const size_t stacked = ASource.YCount() - 1;
  for (const TChartDataItem &item : ASource) {
    double h = ZeroIfNaN(item.Y);
    const TCompactDoubleList &list = item.YList();
    const size_t n = std::min(stacked, list.size());
    for (size_t j = 0; j < n; ++j) {
      h += ZeroIfNaN(list[j]);
      AWiden(h, AExtent.A.Y, AExtent.B.Y);
    }
  }
  return AExtent;
}

TDoubleRect WidenedByLists(const TCustomChartSource &ASource, TDoubleRect AExtent, TWiden AWiden) {
  for (const TChartDataItem &item : ASource) {
    for (double x : item.XList()) AWiden(x, AExtent.A.X, AExtent.B.X);
    for (double y : item.YList()) AWiden(y, AExtent.A.Y, AExtent.B.Y);
  }
  return AExtent;
}
} // namespace

TDoubleRect TCustomChartSource::StackedExtent() const {
  return WidenedByStacks(*this, DataExtent(), WidenMinMax);
}

TDoubleRect TCustomChartSource::AllYExtent() const {
  return WidenedByLists(*this, DataExtent(), WidenMinMax);
}

TDoubleRect TCustomChartSource::FiniteDataExtent() const {
  TakeInAppended();
  if (FFiniteExtentIsValid) return FFiniteExtent;
  const TDoubleRect extent = DataExtent();
  // Without an infinite extreme the data extent is that of the finite values already.
  if (!HoldsAnInfinity(extent)) return extent;
  TDoubleRect finite = EmptyExtent;
  ForEachItem(*this, 0, Count(), [&finite](int32_t, const TChartDataItem &AItem) {
    WidenFiniteMinMax(AItem.X, finite.A.X, finite.B.X);
    WidenFiniteMinMax(AItem.Y, finite.A.Y, finite.B.Y);
  });
  FFiniteExtent = finite;
  FFiniteExtentIsValid = true;
  return FFiniteExtent;
}

TDoubleRect TCustomChartSource::FiniteStackedExtent() const {
  return WidenedByStacks(*this, FiniteDataExtent(), WidenFiniteMinMax);
}

TDoubleRect TCustomChartSource::FiniteAllYExtent() const {
  return WidenedByLists(*this, FiniteDataExtent(), WidenFiniteMinMax);
}

double TCustomChartSource::SumOfY() const {
  TakeInAppended();
  if (FValuesTotalIsValid) return FValuesTotal;
  TExactSum total;
  for (const TChartDataItem &item : *this) total.Add(item.Y);
  FValuesTotal = total.Value();
  FValuesTotalIsValid = true;
  return FValuesTotal;
}

namespace {
// The first position whose X is past the point AIsPast marks; the items must be ordered so that
// once an X is past, every later one is too.
template <typename IsPast>
int32_t PartitionPoint(const TCustomChartSource &ASource, IsPast AIsPast) {
  int32_t lo = 0;
  int32_t hi = ASource.Count() - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (AIsPast(ASource.Item(mid).X))
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return lo;
}

// The first position whose X is at least AXMin, NaN counting as not smaller.
int32_t LowerBound(const TCustomChartSource &ASource, double AXMin) {
  return PartitionPoint(ASource, [AXMin](double AX) { return AX >= AXMin || std::isnan(AX); });
}

// The last position whose X is at most AXMax, NaN counting as larger.
int32_t UpperBound(const TCustomChartSource &ASource, double AXMax) {
  return PartitionPoint(ASource, [AXMax](double AX) { return AX > AXMax || std::isnan(AX); }) - 1;
}

// The first index from the front whose X is at least AXMin and the first from the back whose X
// is at most AXMax; NaN fails both tests and is skipped.
void ScanForRange(const TCustomChartSource &ASource, double AXMin, double AXMax, int32_t &ALB,
                  int32_t &AUB) {
  const int32_t count = ASource.Count();
  ALB = count;
  ForEachItem(ASource, 0, count, [&](int32_t AK, const TChartDataItem &AItem) {
    if (!(AItem.X >= AXMin)) return false;
    ALB = AK;
    return true;
  });
  AUB = count - 1;
  while (AUB >= 0 && !(ASource.Item(AUB).X <= AXMax)) --AUB;
}
} // namespace

void TCustomChartSource::VisibleIndexRange(double AXMin, double AXMax, int32_t &ALB,
                                           int32_t &AUB) const {
  if (AXMin > AXMax) std::swap(AXMin, AXMax);
  if (IsSorted()) {
    ALB = LowerBound(*this, AXMin);
    AUB = UpperBound(*this, AXMax);
    return;
  }
  // X in order without NaN: the scans would find what the bisection finds, but for a NaN
  // bound, which no X passes, so that the scan from its side finds nothing.
  if (XIsOrdered()) {
    ALB = std::isnan(AXMin) ? Count() : LowerBound(*this, AXMin);
    AUB = std::isnan(AXMax) ? -1 : UpperBound(*this, AXMax);
    return;
  }
  ScanForRange(*this, AXMin, AXMax, ALB, AUB);
}

std::string TCustomChartSource::FormatMarkText(std::string_view AFormat, double AX, double AY,
                                               const std::string &AText) const {
  const double total = SumOfY();
  const double percentFactor = total != 0 ? 100 / total : 0;
  return Format(AFormat, {AY, AY * percentFactor, AText, total, AX});
}

void TCustomChartSource::ValidateFormat(std::string_view AFormat) {
  Format(AFormat, {0.0, 0.0, std::string(), 0.0, 0.0});
}

} // namespace velloran
