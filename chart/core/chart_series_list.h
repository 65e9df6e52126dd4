// chart/core/chart_series_list.h
#pragma once

#include <cstdint>
#include <vector>

namespace velloran {

class TBasicChartSeries;

// The chart's series in drawing list order. The chart owns the series in it and destroys them
// with itself; the list only keeps the order.
class TChartSeriesList {
public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  bool IsEmpty() const { return FItems.empty(); }
  // Raises EListError outside 0 .. Count - 1.
  TBasicChartSeries *Items(int32_t AIndex) const;
  TBasicChartSeries *operator[](int32_t AIndex) const { return Items(AIndex); }
  // -1 when ASeries is not in the list.
  int32_t IndexOf(const TBasicChartSeries *ASeries) const;

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  friend class TBasicChartSeries; // SetIndex
  friend class TChart;

  void Add(TBasicChartSeries *ASeries) { FItems.push_back(ASeries); }
  // Returns the position it had, or -1.
  int32_t Remove(const TBasicChartSeries *ASeries);
  void Move(int32_t ACurIndex, int32_t ANewIndex);

  std::vector<TBasicChartSeries *> FItems;
};

} // namespace velloran
