// chart/data/custom_chart_source.h
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

  // Raises EListError for a position outside 0 .. Count - 1.
  virtual const TChartDataItem &GetItem(int32_t AIndex) const = 0;
  const TChartDataItem &Item(int32_t AIndex) const { return GetItem(AIndex); }
  // Sources own their items as mutable records, so writing through this is sound.
  TChartDataItem &Item(int32_t AIndex) { return const_cast<TChartDataItem &>(GetItem(AIndex)); }
  // The items as one array in index order when the source keeps them so, else empty: lets a
  // series read millions of items without a call per item.
  virtual std::span<const TChartDataItem> ItemArray() const { return {}; }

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
  // True promises ascending X.
  virtual bool IsSorted() const { return false; }
  // Appends the mark values in AParams' range to AValues.
  virtual void ValuesInRange(const TValuesInRangeParams &AParams,
                             std::vector<TChartValueText> &AValues) const;
  // Sum of every Y, NaN counted as 0; cached.
  virtual double SumOfY() const;

  // The outermost EndUpdate also drops the caches.
  void EndUpdate() override;

  void DropCaches() {
    FExtentIsValid = false;
    FValuesTotalIsValid = false;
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

protected:
  void SetEmptyCaches() const {
    FExtent = EmptyExtent;
    FExtentIsValid = true;
    FValuesTotal = 0;
    FValuesTotalIsValid = true;
  }

  // The caches are filled lazily by the const readers.
  mutable TDoubleRect FExtent = EmptyExtent;
  mutable bool FExtentIsValid = false;
  mutable double FValuesTotal = 0;
  mutable bool FValuesTotalIsValid = false;
  uint32_t FXCount = 1;
  uint32_t FYCount = 1;
};

} // namespace velloran
