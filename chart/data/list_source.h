// chart/data/list_source.h
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "chart/data/custom_chart_source.h"

namespace velloran {

class TStrings;
class TListChartSourceStrings;

// A growable list of items, optionally kept in ascending order of X, with a text view of its
// items (DataPoints). Add keeps the extent and total caches up to date without rescanning, so
// that filling it with millions of points stays linear.
class TListChartSource : public TCustomChartSource {
public:
  explicit TListChartSource(TComponent *AOwner = nullptr);
  // Empties the source and notifies once more (listeners see no items), then goes. An error a
  // listener raises then is written to stderr: a destructor cannot pass it on.
  ~TListChartSource() override;

  int32_t GetCount() const override { return static_cast<int32_t>(FItems.size()); }
  const TChartDataItem *GetItem(int32_t AIndex) const override;
  std::span<const TChartDataItem> ItemRun(int32_t AIndex) const override;
  void SetXCount(uint32_t AValue) override;
  void SetYCount(uint32_t AValue) override;
  bool IsSorted() const override { return FSorted; }

  // Returns the new item's position. A sorted source puts it after the items with the same X;
  // a NaN on either side of a comparison stops the search for its place.
  int32_t Add(double AX, double AY, const std::string &ALabel = {},
              TChartColor AColor = ChartColorNone);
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
  TChartDataItem NewItem() const;
  // Cache and notification steps shared by Add and the insertion of a DataPoints line.
  void ItemAdded(double AX, double AY);
  void UpdateExtentForChange(double AOld, double ANew, double &AMin, double &AMax,
                             double TChartDataItem::*AField) const;
  void ClearItems();

  std::vector<TChartDataItem> FItems;
  std::unique_ptr<TListChartSourceStrings> FDataPoints;
  bool FSorted = false;
};

} // namespace velloran
