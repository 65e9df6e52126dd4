// chart/data/values_in_range.cpp
// The mark values of a source with items: its own X (or Y) values in the range, plus the
// nearest item outside on each side.
#include <algorithm>
#include <cmath>

#include "chart/data/axis_interval_params.h"
#include "chart/data/custom_chart_source.h"
#include "chart/data/mark_image_mapping.h"
#include "chart/data/values_in_range_params.h"
#include "platform/special_values.h"

namespace velloran {

namespace {

// The nearest item on one side of the range. Its text is formatted only once it is known,
// as on a sorted source every item below the range is in turn the nearest so far.
struct TNearestItem {
  int32_t Index = -1;
  double Value;

  bool Found() const { return Index >= 0; }
};

bool ByValue(const TChartValueText &A, const TChartValueText &B) { return A.Value < B.Value; }

} // namespace

void TCustomChartSource::ValuesInRange(const TValuesInRangeParams &AParams,
                                       std::vector<TChartValueText> &AValues) const {
  const TChartAxisIntervalParams &intervals = *AParams.Intervals;
  const bool useMinLength = intervals.Options().Contains(aipUseMinLength);
  // These are axis values: they go through AxisToGraph whatever aipGraphCoords says, which
  // concerns only steps built by an interval source.
  const TMarkImageMapping mapping(AParams, intervals, false);
  TMinLengthFilter filter(useMinLength ? AParams.Scale(intervals.MinLength()) : 0);

  auto markText = [&](const TChartDataItem &AItem, double AValue) {
    return AParams.UseY ? FormatMarkText(AParams.Format, AItem.X, AValue, AItem.Text())
                        : FormatMarkText(AParams.Format, AValue, AItem.Y, AItem.Text());
  };

  const size_t start = AValues.size();
  TNearestItem below{-1, -kInfinity};
  TNearestItem above{-1, kInfinity};
  bool slotForBelow = false; // the first entry is kept free for the item below the range

  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    const TChartDataItem &item = Item(i);
    const double v = AParams.UseY ? item.Y : item.X;
    if (std::isnan(v)) continue;
    if (v < AParams.Min) {
      if (v > below.Value) below = {i, mapping.RoundToImage(v)};
    } else if (v > AParams.Max) {
      if (v < above.Value) above = {i, mapping.RoundToImage(v)};
    } else {
      if (useMinLength && filter.TooClose(mapping.ToImage(v))) continue;
      if (below.Found() && AValues.size() == start) {
        AValues.emplace_back();
        slotForBelow = true;
      }
      const double rounded = mapping.RoundToImage(v);
      AValues.push_back({markText(item, rounded), rounded});
    }
  }

  if (below.Found()) {
    TChartValueText mark{markText(Item(below.Index), below.Value), below.Value};
    if (slotForBelow)
      AValues[start] = std::move(mark);
    else
      AValues.insert(AValues.begin() + static_cast<std::ptrdiff_t>(start), std::move(mark));
  }
  if (above.Found()) AValues.push_back({markText(Item(above.Index), above.Value), above.Value});

  const auto first = AValues.begin() + static_cast<std::ptrdiff_t>(start);
  if (IsSorted() || std::is_sorted(first, AValues.end(), ByValue)) return;
  std::sort(first, AValues.end(), ByValue);
  if (!useMinLength) return;
  // Items out of order were thinned in the wrong order above: thin them again, in order.
  filter.Reset();
  size_t kept = start;
  for (size_t i = start; i < AValues.size(); ++i) {
    const double v = AValues[i].Value;
    const bool inRange = v >= AParams.Min && v <= AParams.Max;
    if (inRange && filter.TooClose(mapping.ToImage(v))) continue;
    if (kept != i) AValues[kept] = std::move(AValues[i]);
    ++kept;
  }
  AValues.resize(kept);
}

} // namespace velloran
