// chart/data/chart_data_item.h
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "chart/data/chart_types.h"
#include "chart/data/compact_double_list.h"

namespace velloran {

// The word of an item without a block: the colour in the upper half, 1 in the lowest bit. The
// lowest bit of a block's address is 0.
constexpr uint64_t PlainItemWord(TChartColor AColor) {
  return static_cast<uint64_t>(static_cast<uint32_t>(AColor)) << 32 | 1;
}

// One data point of a source. NaN in any value marks it as missing.
//
// A source holds millions of plain points (X, Y, no text, no colour of its own, no further
// values), so the record is 24 bytes: X, Y and one word that holds either the colour itself or,
// for the few items that have a text or further values, a pointer to a block with the colour,
// the text and both lists. The block goes as soon as the item has neither text nor values.
struct TChartDataItem {
  double X = 0;
  double Y = 0;

  TChartDataItem() = default;
  // A plain point: no text, no further values.
  TChartDataItem(double AX, double AY, TChartColor AColor)
      : X(AX), Y(AY), FWord(PlainItemWord(AColor)) {}
  TChartDataItem(const TChartDataItem &AOther);
  TChartDataItem(TChartDataItem &&AOther) noexcept : X(AOther.X), Y(AOther.Y), FWord(AOther.FWord) {
    AOther.FWord = kPlainNone;
  }
  TChartDataItem &operator=(const TChartDataItem &AOther);
  TChartDataItem &operator=(TChartDataItem &&AOther) noexcept {
    if (this == &AOther) return *this;
    ReleaseExtras();
    X = AOther.X;
    Y = AOther.Y;
    FWord = AOther.FWord;
    AOther.FWord = kPlainNone;
    return *this;
  }
  ~TChartDataItem() { ReleaseExtras(); }

  TChartColor Color() const {
    return IsPlain() ? static_cast<TChartColor>(FWord >> 32) : Extras()->Color;
  }
  void SetColor(TChartColor AValue) {
    if (IsPlain())
      FWord = PlainWord(AValue);
    else
      Extras()->Color = AValue;
  }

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
  struct TExtras {
    TChartColor Color;
    std::string Text;
    TCompactDoubleList XList;
    TCompactDoubleList YList;
  };

  static uint64_t PlainWord(TChartColor AColor) { return PlainItemWord(AColor); }
  static constexpr uint64_t kPlainNone = PlainItemWord(ChartColorNone);

  bool IsPlain() const { return (FWord & 1) != 0; }
  TExtras *Extras() const { return reinterpret_cast<TExtras *>(static_cast<uintptr_t>(FWord)); }
  TExtras &EnsureExtras();
  // Back to a plain word when the block holds nothing but the colour.
  void DropEmptyExtras();
  void ReleaseExtras() {
    if (!IsPlain()) DeleteExtras();
  }
  void DeleteExtras();

  uint64_t FWord = kPlainNone;
};

static_assert(sizeof(TChartDataItem) == 24);

} // namespace velloran
