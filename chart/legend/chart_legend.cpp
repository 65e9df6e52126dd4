/*
 * Holds the settings of the chart's legend; nothing is measured or drawn here. Plain values are
 * set through StoreAndReport. Brushes, pens, fonts and group titles are objects the legend owns
 * for its whole life: their setters copy contents into them and then call ElementChanged. The same
 * objects carry a change handler, so an edit made directly on one of them is reported as well.
 */
#include "chart/legend/chart_legend.h"

#include "chart/element/notifying_string_list.h"
#include "platform/font.h"

namespace velloran {

// Grid lines are off until someone makes their pen visible, unlike the frames, which are ordinary
// chart pens.
TChartLegendGridPen::TChartLegendGridPen() { SetVisible(false); }

TChartLegend::TChartLegend(IChartElementOwner *AOwner)
    : TChartElement(AOwner), FBackgroundBrush(std::make_unique<TChartLegendBrush>()),
      FFont(std::make_unique<TFont>()), FGroupFont(std::make_unique<TFont>()),
      FFrame(std::make_unique<TChartPen>()), FSymbolFrame(std::make_unique<TChartPen>()),
      FGridHorizontal(std::make_unique<TChartLegendGridPen>()),
      FGridVertical(std::make_unique<TChartLegendGridPen>()),
      FGroupTitles(std::make_unique<TNotifyingStringList>()) {
  // Each owned object gets the handler once, here. The setters below never replace the objects, so
  // it does not have to be attached again.
  FBackgroundBrush->SetOnChange(ChangeHandler());
  FFont->SetOnChange(ChangeHandler());
  FGroupFont->SetOnChange(ChangeHandler());
  FFrame->SetOnChange(ChangeHandler());
  FSymbolFrame->SetOnChange(ChangeHandler());
  FGridHorizontal->SetOnChange(ChangeHandler());
  FGridVertical->SetOnChange(ChangeHandler());
  FGroupTitles->SetOnChange(ChangeHandler());
}

TChartLegend::~TChartLegend() = default;

void TChartLegend::SetAlignment(TLegendAlignment AValue) { StoreAndReport(FAlignment, AValue); }

void TChartLegend::SetUseSidebar(bool AValue) { StoreAndReport(FUseSidebar, AValue); }

// The number is stored as given, with no range check at this point.
void TChartLegend::SetColumnCount(int32_t AValue) { StoreAndReport(FColumnCount, AValue); }

void TChartLegend::SetFixedItemHeight(int32_t AValue) { StoreAndReport(FFixedItemHeight, AValue); }

void TChartLegend::SetInverted(bool AValue) { StoreAndReport(FInverted, AValue); }

void TChartLegend::SetItemFillOrder(TLegendItemFillOrder AValue) {
  StoreAndReport(FItemFillOrder, AValue);
}

void TChartLegend::SetMarginX(TChartDistance AValue) { StoreAndReport(FMarginX, AValue); }

void TChartLegend::SetMarginY(TChartDistance AValue) { StoreAndReport(FMarginY, AValue); }

void TChartLegend::SetSpacing(TChartDistance AValue) { StoreAndReport(FSpacing, AValue); }

void TChartLegend::SetSymbolWidth(TChartDistance AValue) { StoreAndReport(FSymbolWidth, AValue); }

void TChartLegend::SetTransparency(TChartTransparency AValue) {
  StoreAndReport(FTransparency, AValue);
}

// Any TBrush will do as the source, although the legend's own brush is of a more specific type.
// Only the contents move across, so references to the legend's brush stay valid.
void TChartLegend::SetBackgroundBrush(const TBrush &AValue) {
  FBackgroundBrush->Assign(AValue);
  ElementChanged(this);
}

void TChartLegend::SetFont(const TFont &AValue) {
  FFont->Assign(AValue);
  ElementChanged(this);
}

void TChartLegend::SetGroupFont(const TFont &AValue) {
  FGroupFont->Assign(AValue);
  ElementChanged(this);
}

void TChartLegend::SetFrame(const TChartPen &AValue) {
  FFrame->Assign(AValue);
  ElementChanged(this);
}

void TChartLegend::SetSymbolFrame(const TChartPen &AValue) {
  FSymbolFrame->Assign(AValue);
  ElementChanged(this);
}

// Takes an ordinary chart pen, not just a grid pen, so the lines can be given the look of any
// other pen.
void TChartLegend::SetGridHorizontal(const TChartPen &AValue) {
  FGridHorizontal->Assign(AValue);
  ElementChanged(this);
}

void TChartLegend::SetGridVertical(const TChartPen &AValue) {
  FGridVertical->Assign(AValue);
  ElementChanged(this);
}

// This is the live list, not a copy: editing a line changes the legend and is reported through the
// list's handler. Put several edits in an update bracket to have them reported once.
TStrings &TChartLegend::GroupTitles() const { return *FGroupTitles; }

void TChartLegend::SetGroupTitles(const TStrings &AValue) {
  FGroupTitles->Assign(AValue);
  ElementChanged(this);
}

// Settings are taken over only from another legend; for any other element just the base Assign
// applies. The plain fields are written directly, without a report for each one.
void TChartLegend::Assign(const TChartElement &ASource) {
  if (const auto *source = dynamic_cast<const TChartLegend *>(&ASource)) {
    FAlignment = source->FAlignment;
    FUseSidebar = source->FUseSidebar;
    FColumnCount = source->FColumnCount;
    FFixedItemHeight = source->FFixedItemHeight;
    FInverted = source->FInverted;
    FItemFillOrder = source->FItemFillOrder;
    FMarginX = source->FMarginX;
    FMarginY = source->FMarginY;
    FSpacing = source->FSpacing;
    FSymbolWidth = source->FSymbolWidth;
    FTransparency = source->FTransparency;
    // These are copied by content because each legend owns its objects. Copying leaves both
    // legends independent, so a later change to the source's font does not reach this one.
    FBackgroundBrush->Assign(*source->FBackgroundBrush);
    FFont->Assign(*source->FFont);
    FGroupFont->Assign(*source->FGroupFont);
    FFrame->Assign(*source->FFrame);
    FSymbolFrame->Assign(*source->FSymbolFrame);
    FGridHorizontal->Assign(*source->FGridHorizontal);
    FGridVertical->Assign(*source->FGridVertical);
    FGroupTitles->Assign(*source->FGroupTitles);
  }
  // Called outside the test, so that the settings common to all elements are handled whatever the
  // source's type is.
  TChartElement::Assign(ASource);
}

// Mirrors the legend from left to right and keeps its vertical place, so laTopLeft becomes
// laTopRight. The switch reads FAlignment once, so one call makes one swap, and a second call
// restores the first position. SetAlignment is used instead of the bare field so that the move
// goes through StoreAndReport.
void TChartLegend::UpdateBidiMode() {
  switch (FAlignment) {
  case laTopLeft:
    SetAlignment(laTopRight);
    break;
  case laCenterLeft:
    SetAlignment(laCenterRight);
    break;
  case laBottomLeft:
    SetAlignment(laBottomRight);
    break;
  case laTopRight:
    SetAlignment(laTopLeft);
    break;
  case laCenterRight:
    SetAlignment(laCenterLeft);
    break;
  case laBottomRight:
    SetAlignment(laBottomLeft);
    break;
  // Centred positions are their own mirror image, so there is nothing to store or report.
  case laTopCenter:
  case laBottomCenter:
    break;
  }
}

} // namespace velloran
