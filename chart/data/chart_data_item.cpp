/*
 * Gives every data point a colour, text and further values while storing nothing for plain ones.
 * Getters look up the item's extras and fall back on shared empty values; setters and resizers all
 * go through Write. References and spans handed out point into the extras, so don't hold them
 * across a later write to the item.
 */
#include "chart/data/chart_data_item.h"

#include <utility>

namespace velloran {

namespace {
const TCompactDoubleList &EmptyList() {
  static const TCompactDoubleList empty;
  return empty;
}

const std::string &EmptyText() {
  static const std::string empty;
  return empty;
}
} // namespace

// AWrite(extras) writes one value into the item's extras. A write that leaves a value empty
// (AClears) needs extras only where there are some, and drops them when nothing is left; any
// other write makes them, in one look into the table.
template <class TWrite> void TChartDataItem::Write(bool AClears, TWrite AWrite) {
  if (!AClears) {
    TChartItemExtras &extras = TItemExtrasTable::Ensure(this);
    // AWrite may throw, for instance when copying a text runs out of memory. Extras that Ensure
    // has just made would then stay behind empty.
    try {
      AWrite(extras);
    } catch (...) {
      TItemExtrasTable::DropIfEmpty(this);
      throw;
    }
    return;
  }
  TChartItemExtras *extras = Extras();
  if (extras == nullptr) return;
  AWrite(*extras);
  // An item with a colour and a text keeps its extras when only the text is cleared.
  if (extras->IsEmpty()) TItemExtrasTable::Erase(this);
}

void TChartDataItem::SetColor(TChartColor AValue) {
  Write(AValue == ChartColorNone, [AValue](TChartItemExtras &AExtras) { AExtras.Color = AValue; });
}

const std::string &TChartDataItem::Text() const {
  const TChartItemExtras *extras = Extras();
  return extras != nullptr ? extras->Text : EmptyText();
}

void TChartDataItem::SetText(std::string_view AValue) {
  Write(AValue.empty(), [AValue](TChartItemExtras &AExtras) { AExtras.Text = AValue; });
}

const TCompactDoubleList &TChartDataItem::XList() const {
  const TChartItemExtras *extras = Extras();
  return extras != nullptr ? extras->XList : EmptyList();
}

void TChartDataItem::SetXList(TCompactDoubleList AValue) {
  // The lambda moves AValue only once Write runs it, after empty() has been read.
  Write(AValue.empty(),
        [&AValue](TChartItemExtras &AExtras) { AExtras.XList = std::move(AValue); });
}

void TChartDataItem::ResizeXList(size_t ACount) {
  // Resizing a plain item to 0 also ends here, since XList() is then the shared empty list.
  if (ACount == XList().size()) return;
  Write(ACount == 0, [ACount](TChartItemExtras &AExtras) { AExtras.XList.resize(ACount); });
}

std::span<double> TChartDataItem::XValues() {
  TChartItemExtras *extras = Extras();
  if (extras == nullptr) return {};
  TCompactDoubleList &list = extras->XList;
  return {list.data(), list.size()};
}

const TCompactDoubleList &TChartDataItem::YList() const {
  const TChartItemExtras *extras = Extras();
  return extras != nullptr ? extras->YList : EmptyList();
}

void TChartDataItem::SetYList(TCompactDoubleList AValue) {
  Write(AValue.empty(),
        [&AValue](TChartItemExtras &AExtras) { AExtras.YList = std::move(AValue); });
}

void TChartDataItem::ResizeYList(size_t ACount) {
  if (ACount == YList().size()) return;
  Write(ACount == 0, [ACount](TChartItemExtras &AExtras) { AExtras.YList.resize(ACount); });
}

std::span<double> TChartDataItem::YValues() {
  TChartItemExtras *extras = Extras();
  // A plain item yields an empty span, so call ResizeYList first to have values to write.
  if (extras == nullptr) return {};
  TCompactDoubleList &list = extras->YList;
  return {list.data(), list.size()};
}

} // namespace velloran
