// chart/data/chart_data_item.h
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "chart/data/chart_types.h"
#include "chart/data/compact_double_list.h"
#include "chart/data/item_extras_table.h"

namespace velloran {

// One data point of a source. NaN in any value marks it as missing.
//
// A source holds millions of plain points (X, Y, no text, no colour of its own, no further
// values), so the record is X and Y alone: the colour, the text and both lists of the few items
// that have them are kept beside, in the table of item extras, under the item's address. Copies
// and moves carry them along; a moved-from item is left plain.
struct TChartDataItem {
  double X = 0;
  double Y = 0;

  TChartDataItem() = default;
  // A plain point: no text, no further values.
  TChartDataItem(double AX, double AY, TChartColor AColor) : X(AX), Y(AY) {
    if (AColor != ChartColorNone) [[unlikely]]
      SetColor(AColor);
  }
  TChartDataItem(const TChartDataItem &AOther) : X(AOther.X), Y(AOther.Y) {
    if (!TItemExtrasTable::IsEmpty()) TItemExtrasTable::Copy(&AOther, this);
  }
  TChartDataItem(TChartDataItem &&AOther) noexcept : X(AOther.X), Y(AOther.Y) {
    if (!TItemExtrasTable::IsEmpty()) TItemExtrasTable::Move(&AOther, this);
  }
  TChartDataItem &operator=(const TChartDataItem &AOther) {
    if (this == &AOther) return *this;
    if (!TItemExtrasTable::IsEmpty()) TItemExtrasTable::Copy(&AOther, this);
    X = AOther.X;
    Y = AOther.Y;
    return *this;
  }
  TChartDataItem &operator=(TChartDataItem &&AOther) noexcept {
    if (this == &AOther) return *this;
    if (!TItemExtrasTable::IsEmpty()) TItemExtrasTable::Move(&AOther, this);
    X = AOther.X;
    Y = AOther.Y;
    return *this;
  }
  ~TChartDataItem() {
    if (!TItemExtrasTable::IsEmpty()) TItemExtrasTable::Erase(this);
  }

  TChartColor Color() const {
    const TChartItemExtras *extras = Extras();
    return extras != nullptr ? extras->Color : ChartColorNone;
  }
  void SetColor(TChartColor AValue);

  const std::string &Text() const;
  void SetText(std::string_view AValue);

  // Further X values: XCount - 1 of them in a list source.
  const TCompactDoubleList &XList() const;
  void SetXList(TCompactDoubleList AValue);
  // New values are 0; surplus values are dropped.
  void ResizeXList(size_t ACount);
  // The values themselves, to be written in place.
  std::span<double> XValues();

  // Further Y values: YCount - 1 of them in a list source.
  const TCompactDoubleList &YList() const;
  void SetYList(TCompactDoubleList AValue);
  void ResizeYList(size_t ACount);
  std::span<double> YValues();

  // Y value AIndex: 0 is Y, i >= 1 is YList[i - 1]; AIndex is clamped into range first.
  double GetY(int AIndex) const {
    const TCompactDoubleList &list = YList();
    AIndex = std::clamp(AIndex, 0, static_cast<int>(list.size()));
    return AIndex == 0 ? Y : list[static_cast<size_t>(AIndex - 1)];
  }

private:
  template <class TWrite> void Write(bool AClears, TWrite AWrite);
  const TChartItemExtras *Extras() const {
    return TItemExtrasTable::IsEmpty() ? nullptr : TItemExtrasTable::Find(this);
  }
  TChartItemExtras *Extras() {
    return TItemExtrasTable::IsEmpty() ? nullptr : TItemExtrasTable::Find(this);
  }
};

static_assert(sizeof(TChartDataItem) == 16);

} // namespace velloran
