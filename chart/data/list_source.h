// chart/data/list_source.h
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "chart/data/chart_utils.h"
#include "chart/data/custom_chart_source.h"
#include "chart/data/exact_sum.h"
#include "chart/data/list_source_items.h"
#include "chart/data/list_source_y_summary.h"

namespace velloran {

class TStrings;
class TListChartSourceStrings;

// A growable list of items, optionally kept in ascending order of X, with a text view of its
// items (DataPoints). Add keeps the extent and total caches up to date without rescanning, so
// that filling it with millions of points stays linear; so are the order flag and the tree of Y
// extremes, which a paint of millions of points asks instead of reading every item. A plain
// append only stores the item: the caches take in such items a run at a time, when the run is
// full or before anything reads a cache, reaches an item or changes the source otherwise, so
// that every answer is the one an item-by-item update gives.
class TListChartSource : public TCustomChartSource {
public:
  explicit TListChartSource(TComponent *AOwner = nullptr);
  // Empties the source and notifies once more (listeners see no items), then goes. An error a
  // listener raises then is written to stderr: a destructor cannot pass it on.
  ~TListChartSource() override;

  int32_t GetCount() const override { return FItems.Count(); }
  // Also takes in the appended items: a direct write into the item then finds the caches as an
  // item-by-item update left them.
  const TChartDataItem *GetItem(int32_t AIndex) const override;
  // The rest of the item's block: up to 8192 items.
  std::span<const TChartDataItem> ItemRun(int32_t AIndex) const override;
  bool XIsOrdered() const override;
  // Always answers. The range is clamped to the items; an empty one has no extremes.
  bool FindYExtremes(int32_t AFirst, int32_t ALast, TYExtremes &AResult) const override;
  bool FindYPassing(int32_t AFirst, int32_t ALast, const TYTest &ATest, bool AFromEnd,
                    int32_t &AResult) const override;
  double SumOfY() const override;
  void SetXCount(uint32_t AValue) override;
  void SetYCount(uint32_t AValue) override;
  bool IsSorted() const override { return FSorted; }
  // Items taken into the caches in one go after this many plain appends; a power of two, and
  // the Y summary's leaf size, so that its leaves are folded at the same count as before.
  static constexpr uint32_t kFoldRun = TListSourceYSummary::kLeafSize;

  // Returns the new item's position. A sorted source puts it after the items with the same X;
  // a NaN on either side of a comparison stops the search for its place. Inline: a loader adds
  // millions of plain items at the end, and each should cost no call of its own.
  [[gnu::always_inline]] int32_t Add(double AX, double AY, const std::string &ALabel = {},
                                     TChartColor AColor = ChartColorNone) {
    const int32_t position = FItems.Count();
    // The common add, a plain item at the end, is built in its place.
    if (ALabel.empty() && FXCount <= 1 && FYCount <= 1) [[likely]] {
      // A NaN on either side stops the search for the sorted place at the end.
      if (!FSorted || position == 0 || !(FItems.Last().X > AX)) [[likely]] {
        FItems.Append(AX, AY, AColor);
        if ((static_cast<uint32_t>(position + 1) & (kFoldRun - 1)) == 0) [[unlikely]]
          FoldAppended();
        Notify();
        return position;
      }
    }
    return AddPlaced(AX, AY, ALabel, AColor);
  }
  void Delete(int32_t AIndex);
  void Clear();

  // Returns the item's new position (it moves when the source is sorted). A NaN on a sorted
  // source raises EChartError after the value was stored; the item then stays where it was.
  int32_t SetXValue(int32_t AIndex, double AValue);
  void SetYValue(int32_t AIndex, double AValue);
  // Copies the values both lists have; no notification.
  void SetYList(int32_t AIndex, const std::vector<double> &AYList);

  // Ascending X, ties by XList; not stable, not notified. NaN X values go last.
  void Sort();

  bool Sorted() const { return FSorted; }
  void SetSorted(bool AValue);

  // One line per item: X|Y|YList...|colour|text, numbers in the dot format.
  TStrings *DataPoints() const;
  void SetDataPoints(const TStrings &AValue);

private:
  friend class TListChartSourceStrings;

  void CheckIndex(int32_t AIndex) const;
  void TakeInAppended() const override { FoldAppended(); }
  // Brings the caches up to date with the items appended since the last fold: each cache takes
  // them in as its item-by-item update would have, in the same order.
  void FoldAppended() const {
    if (FFolded != FItems.Count()) FoldPending();
  }
  [[gnu::noinline]] void FoldPending() const;
  // An item with lists of the source's lengths, to be filled and then placed: a failure while
  // it is filled leaves the source as it was.
  TChartDataItem NewItem() const;
  void Place(int32_t APosition, TChartDataItem &&AItem);
  // Add for an item with a text or further values, or one that a sorted source puts before the
  // end: apart, so that the plain add stays small where it is inlined.
  [[gnu::noinline]] int32_t AddPlaced(double AX, double AY, const std::string &ALabel,
                                      TChartColor AColor);
  // Cache, summary and notification steps shared by Add and the insertion of a DataPoints line.
  void ItemAdded(int32_t APosition);
  // The extent and the Y total with one more item.
  void WidenCaches(double AX, double AY) {
    if (FExtentIsValid) {
      WidenMinMax(AX, FExtent.A.X, FExtent.B.X);
      WidenMinMax(AY, FExtent.A.Y, FExtent.B.Y);
    }
    if (FFiniteExtentIsValid) [[unlikely]] {
      WidenFiniteMinMax(AX, FFiniteExtent.A.X, FFiniteExtent.B.X);
      WidenFiniteMinMax(AY, FFiniteExtent.A.Y, FFiniteExtent.B.Y);
    }
    if (FYSumIsValid) {
      FYSum.Add(AY);
      FValuesTotalIsValid = false;
    }
  }
  void UpdateExtentForChange(double AOld, double ANew, double &AMin, double &AMax,
                             double TChartDataItem::*AField) const;
  void ChangeTotal(double AOld, double ANew);
  // Lets ARewrite write into the item at AIndex, then brings the summaries up to date. (Runs
  // inside an update bracket, whose end drops them all should ARewrite fail.)
  template <typename TRewrite> void RewriteItem(int32_t AIndex, TRewrite ARewrite) {
    FoldAppended();
    TChartDataItem &item = FItems[AIndex];
    const int32_t share = DescentShare(AIndex);
    const double oldY = item.Y;
    ARewrite(item);
    AddDescents(DescentShare(AIndex) - share);
    ChangeTotal(oldY, item.Y);
    FYSummary.Changed(FItems, AIndex, AIndex);
  }
  void ClearItems();
  void DropSummaries() override;

  // The order flag counts the positions that break the order: a NaN X, or an X smaller than
  // the one before it. An item's share is what its removal would take away.
  int32_t Descent(int32_t APosition) const {
    if (APosition < 0 || APosition >= FItems.Count()) return 0;
    return DescentBetween(APosition - 1, APosition);
  }
  int32_t DescentBetween(int32_t ABefore, int32_t AAfter) const {
    if (AAfter >= FItems.Count()) return 0;
    const double x = FItems[AAfter].X;
    if (ABefore < 0) return std::isnan(x) ? 1 : 0;
    return FItems[ABefore].X <= x ? 0 : 1; // NaN on either side breaks it
  }
  int32_t DescentShare(int32_t APosition) const {
    return Descent(APosition) + Descent(APosition + 1) -
           DescentBetween(APosition - 1, APosition + 1);
  }
  void AddDescents(int32_t ADelta) {
    if (FDescentsAreValid) FDescents += ADelta;
  }

  TListSourceItems FItems;
  // The items 0 .. FFolded - 1 are in the caches; those after it were appended plainly since.
  mutable int32_t FFolded = 0;
  // The exact total behind SumOfY's cache; FValuesTotal is it rounded.
  mutable TExactSum FYSum;
  mutable bool FYSumIsValid = true;
  mutable TListSourceYSummary FYSummary;
  mutable int32_t FDescents = 0;
  mutable bool FDescentsAreValid = true;
  std::unique_ptr<TListChartSourceStrings> FDataPoints;
  bool FSorted = false;
};

} // namespace velloran
