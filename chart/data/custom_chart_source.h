// chart/data/custom_chart_source.h
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "chart/data/basic_chart_source.h"
#include "chart/data/chart_data_item.h"
#include "chart/data/chart_types.h"
#include "chart/data/chart_value_text.h"

namespace velloran {

struct TValuesInRangeParams;

// A source of data items: counts, items, cached extents and totals, searches over X and the
// mark texts. Direct writes into an item returned by Item() neither notify nor update the
// caches: such a writer calls DropCaches() and Notify() itself, or brackets its writes with
// BeginUpdate()/EndUpdate().
class TCustomChartSource : public TBasicChartSource {
public:
  explicit TCustomChartSource(TComponent *AOwner = nullptr);

  virtual int32_t GetCount() const = 0;
  int32_t Count() const { return GetCount(); }

  // The item at AIndex, or none (nullptr) from a source that has no items. A source with items
  // raises EListError for a position outside 0 .. Count - 1.
  virtual const TChartDataItem *GetItem(int32_t AIndex) const = 0;
  // The item GetItem gives; EListError where it gives none.
  const TChartDataItem &Item(int32_t AIndex) const {
    const TChartDataItem *item = GetItem(AIndex);
    if (item == nullptr) ThrowNoItem(AIndex);
    return *item;
  }
  // Sources own their items as mutable records, so writing through this is sound.
  TChartDataItem &Item(int32_t AIndex) {
    return const_cast<TChartDataItem &>(std::as_const(*this).Item(AIndex));
  }
  // The items from AIndex on that the source keeps side by side in memory (at least one when
  // AIndex is a valid position), or empty when it keeps them otherwise: lets a reader walk
  // millions of items run by run without a call per item.
  virtual std::span<const TChartDataItem> ItemRun(int32_t AIndex) const {
    (void)AIndex;
    return {};
  }

  // Whether every X is a number and none is smaller than the one before it. False when the
  // source does not know; then readers make no assumption.
  virtual bool XIsOrdered() const { return false; }

  // The smallest and largest Y of the items AFirst .. ALast, NaN skipped, found without reading
  // every item. Returns false when the source keeps no such summary (the caller reads the
  // items). MinIndex/MaxIndex are the first positions holding the extremes, -1 when the range
  // holds no number; HasNaN tells whether some Y in the range is NaN.
  struct TYExtremes {
    int32_t MinIndex = -1;
    int32_t MaxIndex = -1;
    bool HasNaN = false;
  };
  virtual bool FindYExtremes(int32_t AFirst, int32_t ALast, TYExtremes &AResult) const {
    (void)AFirst;
    (void)ALast;
    (void)AResult;
    return false;
  }

  // A test of Y values for FindYPassing. Among the values of the range asked, those that pass
  // must be the ones outside some interval (below it, above it, or both); NaN never passes.
  class TYTest {
  public:
    virtual ~TYTest() = default;
    virtual bool Passes(double AY) const = 0;
  };
  // The first of the items AFirst .. ALast whose Y passes ATest (the last with AFromEnd), -1 when
  // none does, found without reading every item. Returns false when the source keeps no such
  // summary.
  virtual bool FindYPassing(int32_t AFirst, int32_t ALast, const TYTest &ATest, bool AFromEnd,
                            int32_t &AResult) const {
    (void)AFirst;
    (void)ALast;
    (void)ATest;
    (void)AFromEnd;
    (void)AResult;
    return false;
  }

  uint32_t XCount() const { return FXCount; }
  virtual void SetXCount(uint32_t AValue) = 0;
  uint32_t YCount() const { return FYCount; }
  virtual void SetYCount(uint32_t AValue) = 0;

  // A series calls these on its source around its drawing.
  virtual void AfterDraw() {}
  virtual void BeforeDraw() {}

  // Extent of every X and Y (NaN skipped), cached; the empty extent for no values.
  virtual TDoubleRect DataExtent() const;
  // DataExtent widened in Y by the running sums of Y and the YList values of each item.
  virtual TDoubleRect StackedExtent() const;
  // DataExtent widened by every XList and YList value.
  virtual TDoubleRect AllYExtent() const;
  // The same three over the finite values only: an infinity is skipped as NaN is, so that it
  // hides no finite value from a series' bounds. A direction without finite values is empty.
  // The finite data extent is cached beside the data extent, and only worked out apart from it
  // while the data extent holds an infinity.
  TDoubleRect FiniteDataExtent() const;
  TDoubleRect FiniteStackedExtent() const;
  TDoubleRect FiniteAllYExtent() const;
  // True promises ascending X.
  virtual bool IsSorted() const { return false; }
  // Appends the mark values in AParams' range to AValues.
  virtual void ValuesInRange(const TValuesInRangeParams &AParams,
                             std::vector<TChartValueText> &AValues) const;
  // Sum of every Y, NaN counted as 0; cached. The exact sum rounded once, so that it does not
  // depend on the order of the items or on what was added and removed before.
  virtual double SumOfY() const;

  // The outermost EndUpdate also drops the caches.
  void EndUpdate() override;

  // Also what a source keeps beside them (DropSummaries): after direct writes into items, nothing
  // it knows about them can be trusted.
  void DropCaches() {
    FExtentIsValid = false;
    FFiniteExtentIsValid = false;
    FValuesTotalIsValid = false;
    DropSummaries();
  }

  // The positions ALB .. AUB of the items whose X lies in [AXMin, AXMax] (the bounds may come in
  // either order); empty when ALB > AUB. Bisection on a sorted source, where NaN X values count
  // as larger than any bound.
  void VisibleIndexRange(double AXMin, double AXMax, int32_t &ALB, int32_t &AUB) const;

  // One mark text: AFormat over [AY, AY as a percentage of SumOfY, AText, SumOfY, AX], in the
  // user's number format.
  std::string FormatMarkText(std::string_view AFormat, double AX, double AY,
                             const std::string &AText) const;
  // Raises EConvertError when AFormat cannot format the five mark arguments.
  static void ValidateFormat(std::string_view AFormat);

  // The items in index order, by reference.
  template <typename TSource, typename TItem> class TIterator {
  public:
    TIterator(TSource *ASource, int32_t AIndex) : FSource(ASource), FIndex(AIndex) {}
    TItem &operator*() const { return FSource->Item(FIndex); }
    TIterator &operator++() {
      ++FIndex;
      return *this;
    }
    friend bool operator==(const TIterator &A, const TIterator &B) { return A.FIndex == B.FIndex; }

  private:
    TSource *FSource;
    int32_t FIndex;
  };
  using iterator = TIterator<TCustomChartSource, TChartDataItem>;
  using const_iterator = TIterator<const TCustomChartSource, const TChartDataItem>;

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, Count()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, Count()}; }

private:
  [[noreturn]] static void ThrowNoItem(int32_t AIndex);

protected:
  // Summaries of the items that a source keeps besides the extent and the total (an order flag,
  // a tree of extremes) are marked for a rebuild.
  virtual void DropSummaries() {}
  // A source that stores plain appends before its caches take them in does that here; every
  // reader of the extent and total caches calls it first.
  virtual void TakeInAppended() const {}

  void SetEmptyCaches() const {
    FExtent = EmptyExtent;
    FExtentIsValid = true;
    FFiniteExtentIsValid = false; // the data extent answers for it
    FValuesTotal = 0;
    FValuesTotalIsValid = true;
  }

  // The caches are filled lazily by the const readers.
  mutable TDoubleRect FExtent = EmptyExtent;
  mutable bool FExtentIsValid = false;
  // Valid only after the data extent was found to hold an infinity; then a source that keeps
  // its caches up to date widens it too.
  mutable TDoubleRect FFiniteExtent = EmptyExtent;
  mutable bool FFiniteExtentIsValid = false;
  mutable double FValuesTotal = 0;
  mutable bool FValuesTotalIsValid = false;
  uint32_t FXCount = 1;
  uint32_t FYCount = 1;
};

// Calls AVisit(k, item) for the items AFirst + k, k from 0 to ACount - 1, in order, and stops
// early when AVisit returns true (a visitor returning void visits them all). Reads the
// source's runs, so that millions of items cost no call each.
template <class TVisit>
void ForEachItem(const TCustomChartSource &ASource, int32_t AFirst, int32_t ACount, TVisit AVisit) {
  const auto visit = [&AVisit](int32_t AK, const TChartDataItem &AItem) {
    if constexpr (std::is_void_v<decltype(AVisit(AK, AItem))>) {
      AVisit(AK, AItem);
      return false;
    } else {
      return static_cast<bool>(AVisit(AK, AItem));
    }
  };
  int32_t k = 0;
  while (k < ACount) {
    const std::span<const TChartDataItem> run = ASource.ItemRun(AFirst + k);
    if (run.empty()) {
      if (visit(k, ASource.Item(AFirst + k))) return;
      ++k;
      continue;
    }
    const int32_t n = static_cast<int32_t>(std::min<size_t>(run.size(), ACount - k));
    for (int32_t j = 0; j < n; ++j)
      if (visit(k + j, run[static_cast<size_t>(j)])) return;
    k += n;
  }
}

} // namespace velloran
