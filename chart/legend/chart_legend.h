// chart/legend/chart_legend.h
#pragma once

#include <cstdint>
#include <memory>

#include "chart/data/chart_types.h"
#include "chart/element/chart_element.h"
#include "chart/element/chart_pen.h"
#include "platform/brush.h"

namespace velloran {

class TFont;
class TNotifyingStringList;
class TStrings;

enum TLegendAlignment {
  laTopLeft,
  laCenterLeft,
  laBottomLeft,
  laTopCenter,
  laBottomCenter,
  laTopRight,
  laCenterRight,
  laBottomRight
};

// lfoColRow fills the first column before the second; lfoRowCol the first row first.
enum TLegendItemFillOrder { lfoColRow, lfoRowCol };

// The legend's background.
class TChartLegendBrush : public TBrush {};

// The lines between the legend's cells: none unless asked for.
class TChartLegendGridPen : public TChartPen {
public:
  TChartLegendGridPen();
};

// The settings of the chart's legend. Distances are in pixels before the drawer's scaling.
class TChartLegend : public TChartElement {
public:
  explicit TChartLegend(IChartElementOwner *AOwner);
  ~TChartLegend() override;

  TLegendAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TLegendAlignment AValue);
  // Beside the plot (true) or over it.
  bool UseSidebar() const { return FUseSidebar; }
  void SetUseSidebar(bool AValue);
  int32_t ColumnCount() const { return FColumnCount; }
  void SetColumnCount(int32_t AValue);
  // 0: as high as the tallest entry.
  int32_t FixedItemHeight() const { return FFixedItemHeight; }
  void SetFixedItemHeight(int32_t AValue);
  bool Inverted() const { return FInverted; }
  void SetInverted(bool AValue);
  TLegendItemFillOrder ItemFillOrder() const { return FItemFillOrder; }
  void SetItemFillOrder(TLegendItemFillOrder AValue);
  TChartDistance MarginX() const { return FMarginX; }
  void SetMarginX(TChartDistance AValue);
  TChartDistance MarginY() const { return FMarginY; }
  void SetMarginY(TChartDistance AValue);
  TChartDistance Spacing() const { return FSpacing; }
  void SetSpacing(TChartDistance AValue);
  TChartDistance SymbolWidth() const { return FSymbolWidth; }
  void SetSymbolWidth(TChartDistance AValue);
  TChartTransparency Transparency() const { return FTransparency; }
  void SetTransparency(TChartTransparency AValue);

  TChartLegendBrush &BackgroundBrush() const { return *FBackgroundBrush; }
  void SetBackgroundBrush(const TBrush &AValue);
  TFont &Font() const { return *FFont; }
  void SetFont(const TFont &AValue);
  TFont &GroupFont() const { return *FGroupFont; }
  void SetGroupFont(const TFont &AValue);
  TChartPen &Frame() const { return *FFrame; }
  void SetFrame(const TChartPen &AValue);
  TChartPen &SymbolFrame() const { return *FSymbolFrame; }
  void SetSymbolFrame(const TChartPen &AValue);
  TChartLegendGridPen &GridHorizontal() const { return *FGridHorizontal; }
  void SetGridHorizontal(const TChartPen &AValue);
  TChartLegendGridPen &GridVertical() const { return *FGridVertical; }
  void SetGridVertical(const TChartPen &AValue);
  // Line g is the title of the entries of group g.
  TStrings &GroupTitles() const;
  void SetGroupTitles(const TStrings &AValue);

  void Assign(const TChartElement &ASource) override;

  // Follows a change of the chart's reading direction: left and right alignments swap.
  void UpdateBidiMode();

private:
  TLegendAlignment FAlignment = laTopRight;
  bool FUseSidebar = true;
  int32_t FColumnCount = 1;
  int32_t FFixedItemHeight = 0;
  bool FInverted = false;
  TLegendItemFillOrder FItemFillOrder = lfoColRow;
  TChartDistance FMarginX = 4;
  TChartDistance FMarginY = 4;
  TChartDistance FSpacing = 4;
  TChartDistance FSymbolWidth = 20;
  TChartTransparency FTransparency = 0;
  std::unique_ptr<TChartLegendBrush> FBackgroundBrush;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TFont> FGroupFont;
  std::unique_ptr<TChartPen> FFrame;
  std::unique_ptr<TChartPen> FSymbolFrame;
  std::unique_ptr<TChartLegendGridPen> FGridHorizontal;
  std::unique_ptr<TChartLegendGridPen> FGridVertical;
  std::unique_ptr<TNotifyingStringList> FGroupTitles;
};

} // namespace velloran
