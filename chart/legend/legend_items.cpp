// chart/legend/legend_items.cpp
#include "chart/legend/legend_items.h"

#include <algorithm>
#include <utility>

#include "chart/draw/drawer.h"
#include "chart/element/series_pointer.h"
#include "chart/legend/chart_legend.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/exception.h"
#include "platform/pen.h"

namespace velloran {

namespace {

// The gap between the symbol and the text, before scaling.
constexpr int32_t SymbolTextGap = 4;

void WriteText(IChartDrawer &ADrawer, TPoint APos, const std::string &AText) {
  ADrawer.TextOut().Pos(APos).Text(AText).Done();
}

TPoint Center(const TRect &ARect) {
  return {(ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2};
}

} // namespace

TLegendItem::TLegendItem(std::string AText, TChartColor AColor)
    : FColor(AColor), FText(std::move(AText)) {}

// The entry's font must already be set on the drawer, because right-to-left text is placed by its
// measured width. With the symbol's left edge at 100, a scaled gap of 4 and a text 30 wide, the
// text starts at 66 and ends at 96.
void TLegendItem::Draw(IChartDrawer &ADrawer, const TRect &ARect) {
  const int32_t gap = ADrawer.Scale(SymbolTextGap);
  if (ADrawer.GetRightToLeft())
    WriteText(ADrawer, {ARect.Left - gap - ADrawer.TextExtent(FText).X, ARect.Top}, FText);
  else
    WriteText(ADrawer, {ARect.Right + gap, ARect.Top}, FText);
}

TLegendItemGroupTitle::TLegendItemGroupTitle(std::string AText) : TLegendItem(std::move(AText)) {}

// No gap is added: the title begins at the edge where a symbol would begin, the right one when
// reading right to left.
void TLegendItemGroupTitle::Draw(IChartDrawer &ADrawer, const TRect &ARect) {
  if (ADrawer.GetRightToLeft())
    WriteText(ADrawer, {ARect.Right - ADrawer.TextExtent(Text()).X, ARect.Top}, Text());
  else
    WriteText(ADrawer, {ARect.Left, ARect.Top}, Text());
}

TLegendItemUserDrawn::TLegendItemUserDrawn(int32_t AIndex, const TLegendItemDrawEvent &AOnDraw,
                                           std::string AText)
    : TLegendItem(std::move(AText)), FIndex(AIndex), FOnDraw(AOnDraw) {}

void TLegendItemUserDrawn::Draw(IChartDrawer &ADrawer, const TRect &ARect) {
  auto *canvasAccess = dynamic_cast<IChartCanvasAccess *>(&ADrawer);
  // The handler gets the entry itself and runs before the text is written, so a text it sets here
  // is the one drawn.
  if (canvasAccess != nullptr && FOnDraw) FOnDraw(&canvasAccess->GetCanvas(), ARect, FIndex, this);
  TLegendItem::Draw(ADrawer, ARect);
}

TLegendItemLine::TLegendItemLine(const TPen *APen, std::string AText)
    : TLegendItem(std::move(AText)), FPen(APen) {}

// The text comes first, so an entry without a pen still shows it.
void TLegendItemLine::Draw(IChartDrawer &ADrawer, const TRect &ARect) {
  TLegendItem::Draw(ADrawer, ARect);
  if (FPen == nullptr) return;
  ADrawer.SetPen(FPen);
  const int32_t middle = (ARect.Top + ARect.Bottom) / 2;
  ADrawer.Line(ARect.Left, middle, ARect.Right, middle);
}

TLegendItemLinePointer::TLegendItemLinePointer(const TPen *APen, const TSeriesPointer *APointer,
                                               std::string AText)
    : TLegendItemLine(APen, std::move(AText)), FPointer(APointer) {}

void TLegendItemLinePointer::Draw(IChartDrawer &ADrawer, const TRect &ARect) {
  TLegendItemLine::Draw(ADrawer, ARect);
  if (FPointer == nullptr) return;
  // The symbol is shrunk to fit the rectangle, leaving the line visible on both sides.
  const TPoint halfSize{std::min(ADrawer.Scale(FPointer->HorizSize()), ARect.Width() / 3),
                        std::min(ADrawer.Scale(FPointer->VertSize()), ARect.Height() / 2)};
  // In a rectangle 20 wide and 16 high the half sizes are capped at 6 and 8. A wide symbol then
  // covers 4 to 16 and leaves 4 pixels of line on either side.
  FPointer->DrawSize(ADrawer, Center(ARect), halfSize, Color(), 0);
}

TLegendItemBrushRect::TLegendItemBrushRect(const TBrush *ABrush, std::string AText)
    : TLegendItem(std::move(AText)), FBrush(ABrush) {}

void TLegendItemBrushRect::Draw(IChartDrawer &ADrawer, const TRect &ARect) {
  TLegendItem::Draw(ADrawer, ARect);
  if (FBrush != nullptr) {
    ADrawer.SetBrush(*FBrush);
    // Keeps the style of the brush just set and replaces only the colour, so a hatched series
    // stays hatched in its legend entry.
    if (Color() != ChartColorNone) ADrawer.SetBrushStyleColor(FBrush->Style(), Color());
  } else {
    ADrawer.SetBrushStyleColor(bsSolid, Color() == ChartColorNone ? clRed : Color());
  }
  ADrawer.Rectangle(ARect);
}

TLegendItem &TChartLegendItems::Items(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) throw EListError(AIndex);
  return *FItems[static_cast<std::size_t>(AIndex)];
}

TLegendItem *TChartLegendItems::Add(std::unique_ptr<TLegendItem> AItem) {
  FItems.push_back(std::move(AItem));
  // The vector holds pointers, so the returned address stays valid when later additions make it
  // grow. It ends with Clear or with the list.
  return FItems.back().get();
}

TLegendItem *TChartLegendItems::Insert(int32_t AIndex, std::unique_ptr<TLegendItem> AItem) {
  // Unlike Items, an index equal to Count is accepted and appends.
  if (AIndex < 0 || AIndex > Count()) throw EListError(AIndex);
  return FItems.insert(FItems.begin() + AIndex, std::move(AItem))->get();
}

void SetUpEntry(const TChartSeriesLegend &ASeriesLegend, TLegendItem &AItem, int32_t AIndex,
                const TChartLegend &ALegend) {
  // The handler runs first so that its choices win: with a series order of 5, an entry it sets to
  // 2 keeps 2, and one left at -1 gets 5. Since -1 means "not set", a handler cannot use it to
  // keep an entry out of the series' group.
  if (ASeriesLegend.OnCreate()) ASeriesLegend.OnCreate()(&AItem, AIndex);
  // Only the address is kept, so the legend must outlive the entry.
  if (AItem.Font() == nullptr) AItem.SetFont(&ALegend.Font());
  if (AItem.GroupIndex() == -1) AItem.SetGroupIndex(ASeriesLegend.GroupIndex());
  if (AItem.Order() == -1) AItem.SetOrder(ASeriesLegend.Order());
}

} // namespace velloran
