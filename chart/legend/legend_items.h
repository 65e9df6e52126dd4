// chart/legend/legend_items.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/data/chart_types.h"
#include "chart/legend/chart_series_legend.h"
#include "platform/geometry_types.h"

namespace velloran {

class IChartDrawer;
class TBasicChartSeries;
class TBrush;
class TChartLegend;
class TFont;
class TPen;
class TSeriesPointer;

// One line of the legend: a symbol and a text. Entries live for one drawing pass; the pens,
// brushes, fonts and pointers they name belong to their series or to the legend.
class TLegendItem {
public:
  explicit TLegendItem(std::string AText, TChartColor AColor = ChartColorNone);
  virtual ~TLegendItem() = default;

  TLegendItem(const TLegendItem &) = delete;
  TLegendItem &operator=(const TLegendItem &) = delete;

  TChartColor Color() const { return FColor; }
  void SetColor(TChartColor AValue) { FColor = AValue; }
  // None until the series legend fills in the legend's font.
  const TFont *Font() const { return FFont; }
  void SetFont(const TFont *AValue) { FFont = AValue; }
  // -1: no group.
  int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t AValue) { FGroupIndex = AValue; }
  // -1: not given; the legend sorts such entries after the ordered ones, in list order.
  int32_t Order() const { return FOrder; }
  void SetOrder(int32_t AValue) { FOrder = AValue; }
  // The series that made the entry; none for group titles.
  TBasicChartSeries *Owner() const { return FOwner; }
  void SetOwner(TBasicChartSeries *AValue) { FOwner = AValue; }
  const std::string &Text() const { return FText; }
  void SetText(const std::string &AValue) { FText = AValue; }

  // ARect is the symbol's rectangle in the entry's cell; the text goes beside it.
  virtual void Draw(IChartDrawer &ADrawer, const TRect &ARect);
  virtual bool ShowsSymbol() const { return true; }

private:
  TChartColor FColor;
  const TFont *FFont = nullptr;
  int32_t FGroupIndex = -1;
  int32_t FOrder = -1;
  TBasicChartSeries *FOwner = nullptr;
  std::string FText;
};

// The heading of a group: its text where the symbol would be, no symbol.
class TLegendItemGroupTitle : public TLegendItem {
public:
  explicit TLegendItemGroupTitle(std::string AText);

  void Draw(IChartDrawer &ADrawer, const TRect &ARect) override;
  bool ShowsSymbol() const override { return false; }
};

// A symbol painted by the application's handler on the platform canvas.
class TLegendItemUserDrawn : public TLegendItem {
public:
  TLegendItemUserDrawn(int32_t AIndex, const TLegendItemDrawEvent &AOnDraw, std::string AText);

  int32_t Index() const { return FIndex; }
  const TLegendItemDrawEvent &OnDraw() const { return FOnDraw; }

  // The handler runs only when the drawer reaches a canvas; the text is drawn in any case.
  void Draw(IChartDrawer &ADrawer, const TRect &ARect) override;

private:
  int32_t FIndex;
  TLegendItemDrawEvent FOnDraw;
};

// A line across the symbol rectangle, in the series' pen (none: no line).
class TLegendItemLine : public TLegendItem {
public:
  TLegendItemLine(const TPen *APen, std::string AText);

  const TPen *Pen() const { return FPen; }

  void Draw(IChartDrawer &ADrawer, const TRect &ARect) override;

private:
  const TPen *FPen;
};

// The line with the series' point symbol on top of it (none: no symbol).
class TLegendItemLinePointer : public TLegendItemLine {
public:
  TLegendItemLinePointer(const TPen *APen, const TSeriesPointer *APointer, std::string AText);

  const TSeriesPointer *Pointer() const { return FPointer; }

  void Draw(IChartDrawer &ADrawer, const TRect &ARect) override;

private:
  const TSeriesPointer *FPointer;
};

// A filled rectangle: the brush given, in the entry's colour when it has one; without a brush,
// solid in the entry's colour, red when it has none.
class TLegendItemBrushRect : public TLegendItem {
public:
  TLegendItemBrushRect(const TBrush *ABrush, std::string AText);

  const TBrush *Brush() const { return FBrush; }

  void Draw(IChartDrawer &ADrawer, const TRect &ARect) override;

private:
  const TBrush *FBrush;
};

// The legend's entries in drawing order; the list owns them.
class TChartLegendItems {
public:
  using TItems = std::vector<std::unique_ptr<TLegendItem>>;

  TChartLegendItems() = default;
  TChartLegendItems(const TChartLegendItems &) = delete;
  TChartLegendItems &operator=(const TChartLegendItems &) = delete;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  bool IsEmpty() const { return FItems.empty(); }
  // AIndex must lie in 0 .. Count - 1 (EListError otherwise).
  TLegendItem &Items(int32_t AIndex) const;
  TLegendItem &operator[](int32_t AIndex) const { return Items(AIndex); }

  // Appends AItem and returns it, still owned by the list.
  TLegendItem *Add(std::unique_ptr<TLegendItem> AItem);
  template <class T, class... TArgs> T *Add(TArgs &&...AArgs) {
    auto item = std::make_unique<T>(std::forward<TArgs>(AArgs)...);
    T *result = item.get();
    Add(std::move(item));
    return result;
  }
  // AIndex in 0 .. Count (EListError otherwise).
  TLegendItem *Insert(int32_t AIndex, std::unique_ptr<TLegendItem> AItem);
  void Clear() { FItems.clear(); }

  TItems::iterator begin() { return FItems.begin(); }
  TItems::iterator end() { return FItems.end(); }
  TItems::const_iterator begin() const { return FItems.begin(); }
  TItems::const_iterator end() const { return FItems.end(); }

private:
  TItems FItems;
};

// Fills in what an entry of a series has not set itself, after the series legend's OnCreate has
// had its say: the legend's font, and the series legend's group and order. AIndex is the
// entry's position among the entries of one AddLegendItems call.
void SetUpEntry(const TChartSeriesLegend &ASeriesLegend, TLegendItem &AItem, int32_t AIndex,
                const TChartLegend &ALegend);

} // namespace velloran
