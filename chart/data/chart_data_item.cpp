/*
 * Switches a data point between its two forms, a tagged colour word and an owned heap block.
 * Setters create the block through EnsureExtras() before writing, then call DropEmptyExtras(),
 * which folds the item back once text and lists are empty. Readers test IsPlain() first, because a
 * plain word is not an address.
 */
#include "chart/data/chart_data_item.h"

#include <utility>

namespace velloran {

namespace {
// Getters return references, so plain items share one static empty value.
const TCompactDoubleList &EmptyList() {
  static const TCompactDoubleList empty;
  return empty;
}

const std::string &EmptyText() {
  static const std::string empty;
  return empty;
}
} // namespace

TChartDataItem::TChartDataItem(const TChartDataItem &AOther) : X(AOther.X), Y(AOther.Y) {
  // The block has a single owner, so a copy gets its own; sharing the pointer would delete it
  // twice.
  FWord =
      AOther.IsPlain() ? AOther.FWord : reinterpret_cast<uintptr_t>(new TExtras(*AOther.Extras()));
}

TChartDataItem &TChartDataItem::operator=(const TChartDataItem &AOther) {
  // The copy is made first and then moved in, so if the allocation throws, this item keeps its old
  // content.
  if (this != &AOther) *this = TChartDataItem(AOther);
  return *this;
}

void TChartDataItem::DeleteExtras() {
  delete Extras();
  FWord = kPlainNone;
}

// The colour is read from the word before the word is overwritten with the address, so it survives
// the change of form.
TChartDataItem::TExtras &TChartDataItem::EnsureExtras() {
  if (IsPlain()) FWord = reinterpret_cast<uintptr_t>(new TExtras{Color(), {}, {}, {}});
  return *Extras();
}

void TChartDataItem::DropEmptyExtras() {
  if (IsPlain()) return;
  const TExtras &extras = *Extras();
  if (!extras.Text.empty() || !extras.XList.empty() || !extras.YList.empty()) return;
  // The colour lives in the block, so it must be saved before the block is deleted.
  const TChartColor color = extras.Color;
  DeleteExtras();
  FWord = PlainWord(color);
}

const std::string &TChartDataItem::Text() const { return IsPlain() ? EmptyText() : Extras()->Text; }

void TChartDataItem::SetText(std::string_view AValue) {
  // Avoids allocating a block that DropEmptyExtras() would delete at once.
  if (AValue.empty() && IsPlain()) return;
  EnsureExtras().Text = AValue;
  DropEmptyExtras();
}

const TCompactDoubleList &TChartDataItem::XList() const {
  return IsPlain() ? EmptyList() : Extras()->XList;
}

void TChartDataItem::SetXList(TCompactDoubleList AValue) {
  if (AValue.empty() && IsPlain()) return;
  EnsureExtras().XList = std::move(AValue);
  DropEmptyExtras();
}

void TChartDataItem::ResizeXList(size_t ACount) {
  // A plain item has size 0 here, so resizing it to 0 allocates nothing.
  if (ACount == XList().size()) return;
  EnsureExtras().XList.resize(ACount);
  DropEmptyExtras();
}

// The span points into the item's block and is valid only until the list is replaced or resized,
// or the block is dropped.
std::span<double> TChartDataItem::XValues() {
  if (IsPlain()) return {};
  TCompactDoubleList &list = Extras()->XList;
  return {list.data(), list.size()};
}

const TCompactDoubleList &TChartDataItem::YList() const {
  return IsPlain() ? EmptyList() : Extras()->YList;
}

void TChartDataItem::SetYList(TCompactDoubleList AValue) {
  if (AValue.empty() && IsPlain()) return;
  EnsureExtras().YList = std::move(AValue);
  DropEmptyExtras();
}

void TChartDataItem::ResizeYList(size_t ACount) {
  if (ACount == YList().size()) return;
  EnsureExtras().YList.resize(ACount);
  DropEmptyExtras();
}

std::span<double> TChartDataItem::YValues() {
  if (IsPlain()) return {};
  TCompactDoubleList &list = Extras()->YList;
  return {list.data(), list.size()};
}

} // namespace velloran
