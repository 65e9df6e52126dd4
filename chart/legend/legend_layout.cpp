// chart/legend/legend_layout.cpp
#include "chart/legend/legend_layout.h"

#include <algorithm>
#include <limits>

#include "chart/draw/drawer.h"
#include "chart/element/chart_pen.h"
#include "chart/legend/chart_legend.h"
#include "platform/font.h"
#include "platform/scope_guard.h"
#include "platform/strings.h"

namespace velloran {

namespace {

// The gap between the symbol and the text, before scaling.
constexpr int32_t SymbolTextGap = 4;

// An entry that was never given a font (one added behind the series legend's back) is
// written in the legend's font.
const TFont &EntryFont(const TChartLegend &ALegend, const TLegendItem &AItem) {
  return AItem.Font() != nullptr ? *AItem.Font() : ALegend.Font();
}

// Sets fonts on a drawer only when they change between consecutive entries.
class TFontSwitch {
public:
  explicit TFontSwitch(IChartDrawer &ADrawer) : FDrawer(ADrawer) {}

  void Use(const TFont &AFont) {
    // Fonts are compared by address, not by content. A font altered in place would go unnoticed,
    // so a switch serves a single run over the entries.
    if (&AFont == FCurrent) return;
    FDrawer.SetFont(AFont);
    FCurrent = &AFont;
  }

private:
  IChartDrawer &FDrawer;
  const TFont *FCurrent = nullptr;
};

// The frame pen when it is visible, otherwise no outline at all.
void UsePenOrClear(IChartDrawer &ADrawer, const TChartPen &APen) {
  if (APen.Visible())
    ADrawer.SetPen(&APen);
  else
    ADrawer.SetPenStyleColor(psClear, ChartColorNone);
}

bool IsLeft(TLegendAlignment AAlignment) {
  return AAlignment == laTopLeft || AAlignment == laCenterLeft || AAlignment == laBottomLeft;
}

bool IsRight(TLegendAlignment AAlignment) {
  return AAlignment == laTopRight || AAlignment == laCenterRight || AAlignment == laBottomRight;
}

bool IsTop(TLegendAlignment AAlignment) {
  return AAlignment == laTopLeft || AAlignment == laTopCenter || AAlignment == laTopRight;
}

bool IsBottom(TLegendAlignment AAlignment) {
  return AAlignment == laBottomLeft || AAlignment == laBottomCenter || AAlignment == laBottomRight;
}

// Never negative, even when the clipping rectangle leaves no room at all.
int32_t ClampSize(int32_t AValue, int32_t ALimit) { return std::max(0, std::min(AValue, ALimit)); }

// X is the column and Y the row. With 3 rows, entry 4 filled by columns lands in column 1, row 1;
// with 2 columns, entry 4 filled by rows lands in column 0, row 2. Callers need at least one
// entry, since Rows is 0 for an empty legend.
TPoint CellOf(const TChartLegend &ALegend, const TChartLegendDrawingData &AData, int32_t AIndex) {
  if (ALegend.ItemFillOrder() == lfoColRow) return {AIndex / AData.Rows, AIndex % AData.Rows};
  return {AIndex % AData.Columns, AIndex / AData.Columns};
}

// Spacing precedes the first cell and follows each one. With spacing 4 and cells 16 high, row 2
// starts 4 + 20 * 2 = 44 below the box's top. Reading right to left, the same column offset is
// counted from the right edge, so column 0 is the rightmost.
TRect SymbolRect(const TChartLegendDrawingData &AData, TPoint ACell, int32_t ASpacing,
                 int32_t ASymbolWidth, bool ARightToLeft) {
  const int32_t top = AData.Box.Top + ASpacing + (AData.CellSize.Y + ASpacing) * ACell.Y;
  const int32_t columnOffset = ASpacing + (AData.CellSize.X + ASpacing) * ACell.X;
  const int32_t left =
      ARightToLeft ? AData.Box.Right - columnOffset - ASymbolWidth : AData.Box.Left + columnOffset;
  return {left, top, left + ASymbolWidth, top + AData.CellSize.Y};
}

void DrawGrid(const TChartLegend &ALegend, const TChartLegendDrawingData &AData, int32_t ASpacing) {
  IChartDrawer &drawer = *AData.Drawer;
  const TRect &box = AData.Box;
  if (ALegend.GridHorizontal().IsDrawn()) {
    drawer.SetPen(&ALegend.GridHorizontal());
    // Starts at 1 because lines go only between rows; the outer edges are left to the frame. A
    // single row gets none.
    for (int32_t k = 1; k < AData.Rows; ++k) {
      // The middle of the gap above row k: with cells 16 high and spacing 4, the first gap spans
      // 20 to 24 and the line runs at 22.
      const int32_t y = box.Top + (AData.CellSize.Y + ASpacing) * k + ASpacing / 2;
      drawer.Line(box.Left, y, box.Right, y);
    }
  }
  if (ALegend.GridVertical().IsDrawn()) {
    drawer.SetPen(&ALegend.GridVertical());
    for (int32_t k = 1; k < AData.Columns; ++k) {
      const int32_t x = box.Left + (AData.CellSize.X + ASpacing) * k + ASpacing / 2;
      drawer.Line(x, box.Top, x, box.Bottom);
    }
  }
}

void DrawCells(const TChartLegend &ALegend, const TChartLegendDrawingData &AData) {
  IChartDrawer &drawer = *AData.Drawer;
  const int32_t spacing = drawer.Scale(ALegend.Spacing());
  const int32_t symbolWidth = drawer.Scale(ALegend.SymbolWidth());
  const bool rightToLeft = drawer.GetRightToLeft();
  TFontSwitch fonts(drawer);
  for (int32_t i = 0; i < AData.Entries->Count(); ++i) {
    TLegendItem &item = AData.Entries->Items(i);
    fonts.Use(EntryFont(ALegend, item));
    // Brush and pen are set again for each entry because an entry's Draw may replace them, as
    // TLegendItemBrushRect and TLegendItemLine do.
    drawer.SetBrush(ALegend.BackgroundBrush());
    UsePenOrClear(drawer, ALegend.SymbolFrame());
    const TPoint cell = CellOf(ALegend, AData, i);
    item.Draw(drawer, SymbolRect(AData, cell, spacing, symbolWidth, rightToLeft));
  }
  // Drawn last, so the grid lies over the cells, and still inside the caller's clipping.
  DrawGrid(ALegend, AData, spacing);
}

void DrawClippedCells(const TChartLegend &ALegend, const TChartLegendDrawingData &AData) {
  IChartDrawer &drawer = *AData.Drawer;
  // PlaceLegend may have cut the box down to the room available while the cells keep their full
  // size, so whatever sticks out has to be clipped.
  TRect clip = AData.Box;
  --clip.Right;
  drawer.BeginClip(clip);
  RunThenUndo([&] { DrawCells(ALegend, AData); }, [&] { drawer.EndClip(); });
}

} // namespace

void OrderEntries(const TChartLegend &ALegend, TChartLegendItems &AItems) {
  int32_t unordered = std::numeric_limits<int32_t>::max();
  // Walks backwards so that later entries get larger numbers. For orders -1, 5, -1 the last entry
  // gets the maximum and the first one less, which sorts them as second, first, third. The numbers
  // differ, so list order survives although std::sort is not stable. They are written into the
  // entries and replace the -1.
  for (int32_t i = AItems.Count() - 1; i >= 0; --i) {
    TLegendItem &item = AItems[i];
    if (item.Order() != -1) continue;
    item.SetOrder(unordered);
    --unordered;
  }
  const bool inverted = ALegend.Inverted();
  std::sort(AItems.begin(), AItems.end(), [inverted](const auto &A, const auto &B) {
    // Groups ascend even in an inverted legend; only the order inside a group is reversed. Entries
    // without a group (-1) come before all groups.
    if (A->GroupIndex() != B->GroupIndex()) return A->GroupIndex() < B->GroupIndex();
    return inverted ? A->Order() > B->Order() : A->Order() < B->Order();
  });
}

// Expects sorted entries, so that each group forms one run and gets one title. Groups 0, 0, 1
// become title 0, two entries, title 1, one entry.
void InsertGroupTitles(const TChartLegend &ALegend, TChartLegendItems &AItems) {
  const TStrings &titles = ALegend.GroupTitles();
  // Going backwards, an insertion shifts only entries already visited.
  for (int32_t i = AItems.Count() - 1; i >= 0; --i) {
    const int32_t group = AItems[i].GroupIndex();
    if (group < 0 || group >= titles.Count()) continue;
    // Not the first of its run; the title goes in front of the first.
    if (i > 0 && AItems[i - 1].GroupIndex() == group) continue;
    auto title = std::make_unique<TLegendItemGroupTitle>(titles.Strings(group));
    title->SetGroupIndex(group);
    title->SetFont(&ALegend.GroupFont());
    AItems.Insert(i, std::move(title));
  }
}

TPoint MeasureEntries(const TChartLegend &ALegend, IChartDrawer &ADrawer,
                      const TChartLegendItems &AItems) {
  TPoint result;
  TFontSwitch fonts(ADrawer);
  for (const auto &item : AItems) {
    fonts.Use(EntryFont(ALegend, *item));
    // An empty text has no width but still takes the height of a line.
    TPoint p = item->Text().empty() ? TPoint{0, ADrawer.TextExtent("I").Y}
                                    : ADrawer.TextExtent(item->Text());
    // Group titles get no symbol allowance, matching their Draw, which starts the text at the
    // symbol's edge.
    if (item->ShowsSymbol()) p.X += ADrawer.Scale(ALegend.SymbolWidth() + SymbolTextGap);
    result.X = std::max(result.X, p.X);
    result.Y = std::max(result.Y, p.Y);
  }
  // Replaces the measured height even when the entries are taller.
  if (ALegend.FixedItemHeight() > 0) result.Y = ADrawer.Scale(ALegend.FixedItemHeight());
  return result;
}

// The entry count sets the number of rows, so group titles must already be in the list.
void PlaceLegend(const TChartLegend &ALegend, TChartLegendDrawingData &AData, TRect &AClipRect) {
  IChartDrawer &drawer = *AData.Drawer;
  const int32_t mx = drawer.Scale(ALegend.MarginX());
  const int32_t my = drawer.Scale(ALegend.MarginY());
  const int32_t s = drawer.Scale(ALegend.Spacing());
  const int32_t n = AData.Entries->Count();

  // The outer max keeps at least one column, for an empty list or a column count below 1, so the
  // division below is never by zero.
  AData.Columns = std::max(std::min(ALegend.ColumnCount(), n), 1);
  // Rounds up: 5 entries in 2 columns give 4 / 2 + 1 = 3 rows.
  AData.Rows = (n - 1) / AData.Columns + 1; // no entries: no rows
  AData.CellSize = MeasureEntries(ALegend, drawer, *AData.Entries);

  int32_t w = (AData.CellSize.X + s) * AData.Columns + s;
  int32_t h = (AData.CellSize.Y + s) * AData.Rows + s;
  // The height is limited by the horizontal margin as well, as the width is.
  w = ClampSize(w, AClipRect.Width() - 2 * mx);
  h = ClampSize(h, AClipRect.Height() - 2 * mx);

  const TLegendAlignment alignment = ALegend.Alignment();
  // Centred unless the alignment names a side.
  int32_t x = (AClipRect.Right + AClipRect.Left - w) / 2;
  if (IsLeft(alignment)) x = AClipRect.Left + mx;
  if (IsRight(alignment)) x = AClipRect.Right - w - mx;
  int32_t y = (AClipRect.Top + AClipRect.Bottom - h) / 2;
  if (IsTop(alignment)) y = AClipRect.Top + my;
  if (IsBottom(alignment)) y = AClipRect.Bottom - my - h;

  // Comes after x and y, which are computed from the uncut rectangle. With a clip from 0 to 400, a
  // width of 100 and a margin of 4, a right-aligned box spans 296 to 396 and the clip then ends at
  // 292, leaving the margin on both sides. Corner alignments take room from the side, not from the
  // top or bottom.
  if (ALegend.UseSidebar()) {
    if (IsLeft(alignment)) AClipRect.Left += w + 2 * mx;
    if (IsRight(alignment)) AClipRect.Right -= w + 2 * mx;
    if (alignment == laTopCenter) AClipRect.Top += h + 2 * my;
    if (alignment == laBottomCenter) AClipRect.Bottom -= h + 2 * my;
  }

  AData.Box = {x, y, x + w, y + h};
}

void PrepareLegend(const TChartLegend &ALegend, TChartLegendDrawingData &AData, TRect &AClipRect) {
  UndoOnFailure(
      [&] {
        // Sorting must come before the titles: a title has no order of its own and would be sorted
        // as an unordered entry, not at the head of its group.
        OrderEntries(ALegend, *AData.Entries);
        InsertGroupTitles(ALegend, *AData.Entries);
        PlaceLegend(ALegend, AData, AClipRect);
      },
      [&] { AData.Entries.reset(); });
}

void DrawLegend(const TChartLegend &ALegend, TChartLegendDrawingData &AData) {
  IChartDrawer &drawer = *AData.Drawer;
  // Set before the box is painted, so it applies to the background and frame as well as to the
  // cells.
  drawer.SetTransparency(ALegend.Transparency());
  RunThenUndo(
      [&] {
        drawer.SetBrush(ALegend.BackgroundBrush());
        UsePenOrClear(drawer, ALegend.Frame());
        drawer.Rectangle(AData.Box);
        // Without entries the box is still painted. The test also keeps CellOf from dividing by a
        // row count of 0.
        if (AData.Entries != nullptr && !AData.Entries->IsEmpty()) DrawClippedCells(ALegend, AData);
      },
      [&] { drawer.SetTransparency(0); });
}

} // namespace velloran
