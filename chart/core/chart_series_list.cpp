/*
 * Keeps series pointers in order and changes that order without creating or destroying any series.
 */
#include "chart/core/chart_series_list.h"

#include <algorithm>

#include "platform/exception.h"

namespace velloran {

TBasicChartSeries *TChartSeriesList::Items(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) throw EListError(AIndex);
  return FItems[static_cast<size_t>(AIndex)];
}

int32_t TChartSeriesList::IndexOf(const TBasicChartSeries *ASeries) const {
  const auto it = std::find(FItems.begin(), FItems.end(), ASeries);
  return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

// Only the pointer leaves the list; the series itself is not deleted.
int32_t TChartSeriesList::Remove(const TBasicChartSeries *ASeries) {
  const int32_t index = IndexOf(ASeries);
  if (index >= 0) FItems.erase(FItems.begin() + index);
  return index;
}

void TChartSeriesList::Move(int32_t ACurIndex, int32_t ANewIndex) {
  if (ACurIndex == ANewIndex) return;
  TBasicChartSeries *item = Items(ACurIndex);
  Items(ANewIndex); // range check before anything moves
  FItems.erase(FItems.begin() + ACurIndex);
  // ANewIndex is the final position, counted after the removal: moving 0 to 2 in A B C D gives B C
  // D, then B C A D.
  FItems.insert(FItems.begin() + ANewIndex, item);
}

} // namespace velloran
