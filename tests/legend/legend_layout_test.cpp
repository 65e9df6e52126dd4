/*
 * Follows legend entries from collection through ordering, group titles, measuring and placing to
 * the final drawing. The fixture's Data carries the drawer and the entries in, and PlaceLegend
 * stores the columns, rows, cell size and box there for DrawLegend to use, so placing has to come
 * first. Expected positions are sums of fixed text sizes, spacing and margins, compared with the
 * drawer's log. Other tests make a drawer, an entry or a series throw and check what state is left
 * behind. The last one draws on a real bitmap and reads a pixel.
 */
#include "chart/legend/legend_layout.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/draw/canvas_drawer.h"
#include "chart/legend/chart_legend.h"
#include "legend/legend_test_support.h"
#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/strings.h"

namespace velloran {
namespace {

using testing::RectText;
using testing::TLegendLogDrawer;

// An entry that fails to draw.
class TFailingItem : public TLegendItem {
public:
  using TLegendItem::TLegendItem;
  // Throws after DrawLegend has already set the transparency and the clipping, which is the state
  // that must be undone.
  void Draw(IChartDrawer &, const TRect &) override { throw std::runtime_error("broken entry"); }
};

// A drawer whose text measurement fails, to break the legend's preparation.
class TFailingMeasureDrawer : public TLegendLogDrawer {
public:
  TPoint TextExtent(const std::string &) override { throw std::runtime_error("no font"); }
};

// A legend, its entries and a log drawer. Text is 10 pixels per character and 13 high; the
// drawer's scale is chosen per test, so that a missing Scale shows.
class LegendLayoutTest : public ::testing::Test {
protected:
  // Data holds a plain pointer to the drawer, while the shared pointer Drawer keeps it alive.
  LegendLayoutTest() : Drawer(std::make_shared<TLegendLogDrawer>()), Legend(nullptr) {
    Data.Drawer = Drawer.get();
    Data.Entries = std::make_unique<TChartLegendItems>();
  }

  // Leaves group and order at -1, that is unset, unless the test gives them. The font is the
  // address of the legend's own font, so entries added here share one font until a test replaces
  // it. The reference stays owned by Data.Entries and ends with Clear.
  TLegendItem &AddEntry(const std::string &AText, int32_t AGroupIndex = -1, int32_t AOrder = -1) {
    auto *item = Data.Entries->Add<TLegendItem>(AText);
    item->SetGroupIndex(AGroupIndex);
    item->SetOrder(AOrder);
    item->SetFont(&Legend.Font());
    return *item;
  }

  std::string Texts() const {
    std::string result;
    for (const auto &item : *Data.Entries) result += (result.empty() ? "" : " ") + item->Text();
    return result;
  }

  // Places the legend in AClipRect and returns what is left of it.
  TRect Place(TRect AClipRect) {
    // PlaceLegend shrinks the rectangle it is given. Here that is the by-value parameter, so the
    // caller's rectangle stays as it was and the remainder is returned.
    PlaceLegend(Legend, Data, AClipRect);
    return AClipRect;
  }

  // Draws the legend and tells, from where the texts went, which cell each entry took:
  // "A(0,0) B(0,1)" means A in column 0, row 0 and B in column 0, row 1.
  std::string DrawnCells() {
    // Reads all text calls in the log, including those of earlier drawings, so a test that draws
    // more than once has to clear the log first. Texts must not contain spaces, because the stream
    // stops reading at one.
    DrawLegend(Legend, Data);
    const int32_t s = Drawer->Scale(Legend.Spacing());
    const int32_t sw = Drawer->Scale(Legend.SymbolWidth());
    const int32_t gap = Drawer->Scale(4);
    std::string result;
    // Cutting six characters removes "Text (", so "Text (70,8) C" is read as 70, 8 and C. With the
    // box at (4,4), cells of 34 x 13 and spacing 4, the column is (70 - 4 - 4 - 20 - 4) / 38 = 1
    // and the row is (8 - 4 - 4) / 17 = 0.
    for (const auto &call : Drawer->Calls("Text ")) {
      int32_t x = 0, y = 0;
      std::string text;
      std::istringstream in(call.substr(6));
      char comma = 0, paren = 0;
      in >> x >> comma >> y >> paren >> text;
      // Right to left, columns count from the right edge. The logged x is the left end of the
      // text, so the text's width is subtracted as well to make column 0 come out as 0.
      const int32_t column =
          Drawer->GetRightToLeft()
              ? (Data.Box.Right - s - sw - gap - Drawer->TextExtent(text).X - x) /
                    (Data.CellSize.X + s)
              : (x - Data.Box.Left - s - sw - gap) / (Data.CellSize.X + s);
      const int32_t row = (y - Data.Box.Top - s) / (Data.CellSize.Y + s);
      result += (result.empty() ? "" : " ") + text + '(' + std::to_string(column) + ',' +
                std::to_string(row) + ')';
    }
    return result;
  }

  // Members are destroyed in reverse order: Data with its entries goes first, while the legend
  // font they point to and the drawer still exist.
  std::shared_ptr<TLegendLogDrawer> Drawer;
  TChartLegend Legend;
  TChartLegendDrawingData Data;
};

TEST_F(LegendLayoutTest, ThreeEntriesMakeOneColumnBesideThePlot) {
  Drawer->ScaleFactor = 2;
  AddEntry("A");
  AddEntry("BBB");
  AddEntry("C");
  const TRect plot = Place({0, 0, 400, 300});

  // Without a column count being set there is one column, so the rows equal the entries. The
  // numbers below work out to a width of 94 and a height of 71, which puts the box at (298, 8,
  // 392, 79) and leaves the plot 290 wide.
  EXPECT_EQ(Data.Columns, 1);
  EXPECT_EQ(Data.Rows, 3);
  // The widest text, the scaled symbol width and gap, the scaled spacing on both sides.
  const int32_t width = 30 + 2 * (20 + 4) + 2 * (2 * 4);
  const int32_t height = 3 * (13 + 8) + 8;
  EXPECT_EQ(Data.CellSize, (TPoint{30 + 48, 13}));
  EXPECT_EQ(RectText(Data.Box), RectText({400 - 8 - width, 8, 400 - 8, 8 + height}));
  // At the top right, the plot loses the legend's width and both scaled margins on the right.
  EXPECT_EQ(RectText(plot), RectText({0, 0, 400 - width - 2 * 8, 300}));
  EXPECT_EQ(DrawnCells(), "A(0,0) BBB(0,1) C(0,2)");
}

TEST_F(LegendLayoutTest, PlacesTheBoxByItsAlignment) {
  struct Case {
    TLegendAlignment alignment;
    TRect clip;
    TRect box;
    TRect sidebarClip; // what a side-bar legend leaves of the clip rectangle
  };
  // One entry "AB": a box of (20 + 24 + 4) + 4 = 52 by (13 + 4) + 4 = 21, MarginX 3, MarginY 5.
  const TRect clip{10, 20, 410, 320};
  // A side-bar takes the box and a margin on both sides of it. On the left the plot starts at 13 +
  // 52 + 3 = 68, at the top centre at 46 + 5 = 51, and at the bottom centre it ends at 294 - 5 =
  // 289. Corner alignments take a column at the side, never a row. Centring gives (10 + 410 - 52)
  // / 2 = 184 across and (20 + 320 - 21) / 2 = 159 down.
  const Case cases[] = {
      {laTopLeft, clip, {13, 25, 65, 46}, {68, 20, 410, 320}},
      {laCenterLeft, clip, {13, 159, 65, 180}, {68, 20, 410, 320}},
      {laBottomLeft, clip, {13, 294, 65, 315}, {68, 20, 410, 320}},
      {laTopCenter, clip, {184, 25, 236, 46}, {10, 51, 410, 320}},
      {laBottomCenter, clip, {184, 294, 236, 315}, {10, 20, 410, 289}},
      {laTopRight, clip, {355, 25, 407, 46}, {10, 20, 352, 320}},
      {laCenterRight, clip, {355, 159, 407, 180}, {10, 20, 352, 320}},
      {laBottomRight, clip, {355, 294, 407, 315}, {10, 20, 352, 320}},
      // Centring truncates towards zero: (-61 + 0 - 52) div 2 = -56, (-41 + 0 - 21) div 2 = -31.
      {laTopCenter, {-61, -41, 0, 0}, {-56, -36, -4, -15}, {-61, -10, 0, 0}},
      {laCenterLeft, {-61, -41, 0, 0}, {-58, -31, -6, -10}, {-3, -41, 0, 0}},
  };
  Legend.SetMarginX(3);
  Legend.SetMarginY(5);
  AddEntry("AB");
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << "alignment " << c.alignment << " in " << RectText(c.clip));
    Legend.SetAlignment(c.alignment);
    Legend.SetUseSidebar(true);
    EXPECT_EQ(RectText(Place(c.clip)), RectText(c.sidebarClip));
    EXPECT_EQ(RectText(Data.Box), RectText(c.box));
    // The side-bar setting decides only what is taken from the clip rectangle, so the same box is
    // expected again.
    Legend.SetUseSidebar(false);
    EXPECT_EQ(RectText(Place(c.clip)), RectText(c.clip)); // over the plot: nothing taken
    EXPECT_EQ(RectText(Data.Box), RectText(c.box));
  }
}

TEST_F(LegendLayoutTest, ABoxTooLargeIsCutToTheClipRectangle) {
  Legend.SetMarginX(3);
  Legend.SetMarginY(10);
  Legend.SetAlignment(laTopLeft);
  AddEntry("AB"); // 52 x 21
  // The width is limited to 40 - 2 * 3 = 34. The height limit of 24 leaves the 21 intact, whereas
  // a limit of 10 would have cut it.
  Place({0, 0, 40, 30});
  // The height, too, is limited by twice the horizontal margin: 30 - 6, not 30 - 20.
  EXPECT_EQ(RectText(Data.Box), RectText({3, 10, 3 + 34, 10 + 21}));
  // Here the limit is 4 - 6 = -2, which has to become 0 to keep right and bottom from passing left
  // and top.
  Place({0, 0, 4, 4});
  EXPECT_EQ(RectText(Data.Box), RectText({3, 10, 3, 10})); // never negative
}

TEST_F(LegendLayoutTest, FillsTheColumnsInEitherOrder) {
  struct Case {
    int32_t columnCount;
    TLegendItemFillOrder order;
    int entries;
    int32_t columns, rows;
    const char *cells;
  };
  // There are never more columns than entries, so 5 columns for 2 entries become 2. Rows are
  // rounded up: 5 entries in 3 columns need 2 rows, and the last cell stays empty.
  const Case cases[] = {
      {2, lfoColRow, 3, 2, 2, "A(0,0) B(0,1) C(1,0)"},
      {2, lfoRowCol, 3, 2, 2, "A(0,0) B(1,0) C(0,1)"},
      {5, lfoColRow, 2, 2, 1, "A(0,0) B(1,0)"},
      {0, lfoColRow, 2, 1, 2, "A(0,0) B(0,1)"}, // at least one column
      {3, lfoRowCol, 5, 3, 2, "A(0,0) B(1,0) C(2,0) D(0,1) E(1,1)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.columnCount << " columns, fill order " << c.order << ", "
                                      << c.entries << " entries");
    // The fixture is shared by the cases, and DrawnCells reads the whole log, so entries and log
    // must both start empty.
    Data.Entries->Clear();
    Drawer->Log.clear();
    for (int i = 0; i < c.entries; ++i) AddEntry(std::string(1, char('A' + i)));
    Legend.SetColumnCount(c.columnCount);
    Legend.SetItemFillOrder(c.order);
    Place({0, 0, 600, 400});
    EXPECT_EQ(Data.Columns, c.columns);
    EXPECT_EQ(Data.Rows, c.rows);
    EXPECT_EQ(Data.Box.Width(), (Data.CellSize.X + 4) * c.columns + 4);
    EXPECT_EQ(Data.Box.Height(), (Data.CellSize.Y + 4) * c.rows + 4);
    EXPECT_EQ(DrawnCells(), c.cells);
  }
}

TEST_F(LegendLayoutTest, RightToLeftCellsStartAtTheRight) {
  Drawer->SetRightToLeft(true);
  Legend.SetColumnCount(2);
  AddEntry("A");
  AddEntry("B");
  Place({0, 0, 600, 400});
  DrawLegend(Legend, Data);
  // Column 0's symbol ends one spacing before the right edge, its text is left of it.
  const int32_t symbolLeft = Data.Box.Right - 4 - 20;
  // The text ends 4 before the symbol and "A" is 10 wide, so it starts at symbolLeft - 14.
  EXPECT_EQ(Drawer->Calls("Text ")[0], "Text (" + std::to_string(symbolLeft - 4 - 10) + ',' +
                                           std::to_string(Data.Box.Top + 4) + ") A");
  // DrawnCells draws once more; without clearing, the texts of the first drawing would be listed
  // twice.
  Drawer->Log.clear();
  EXPECT_EQ(DrawnCells(), "A(0,0) B(1,0)");
}

// With no entries the cell size is zero. One column still counts, which makes the width (0 + 4) *
// 1 + 4 = 8, while zero rows leave only one spacing of height, 4. The clipping and the fonts are
// skipped, but the transparency is still set back to 0.
TEST_F(LegendLayoutTest, AnEmptyLegendDrawsOnlyItsBox) {
  Legend.SetTransparency(40);
  Legend.SetAlignment(laTopLeft);
  Place({0, 0, 300, 200});
  EXPECT_EQ(Data.Rows, 0);
  EXPECT_EQ(Data.Columns, 1);
  EXPECT_EQ(RectText(Data.Box), RectText({4, 4, 4 + 2 * 4, 4 + 4}));
  Drawer->Log.clear();
  DrawLegend(Legend, Data);
  EXPECT_EQ(Drawer->Log, (std::vector<std::string>{"SetTransparency 40", "SetBrush $FFFFFF style 0",
                                                   "SetPen $0 style 0", "Rectangle (4,4,12,8)",
                                                   "SetTransparency 0"}));
}

TEST_F(LegendLayoutTest, DrawsCellsAndGridInsideTheBox) {
  Legend.SetColumnCount(2);
  Legend.SetAlignment(laTopLeft);
  Legend.Frame().SetVisible(false);
  Legend.SymbolFrame().SetColor(clRed);
  Legend.GridHorizontal().SetVisible(true);
  Legend.GridVertical().SetVisible(true);
  Legend.GridVertical().SetColor(clBlue);
  TFont other;
  other.SetName("other");
  AddEntry("A");
  AddEntry("B");
  // Filled by columns, A and B take the first column and C the top of the second, so its text
  // starts at 4 + 4 + 38 + 24 = 70. Its different font forces a second SetFont.
  AddEntry("C").SetFont(&other);
  Place({0, 0, 300, 200});
  // Cells of (10 + 24) x 13, spacing 4: the box is (4, 4) .. (4 + 80, 4 + 38).
  ASSERT_EQ(RectText(Data.Box), RectText({4, 4, 84, 42}));
  // Placing measures the texts and logs its font calls, which must not mix with the drawing
  // compared below.
  Drawer->Log.clear();
  DrawLegend(Legend, Data);
  const std::vector<std::string> expected{
      "SetTransparency 0",
      "SetBrush $FFFFFF style 0",
      "SetPenStyleColor " + std::to_string(psClear) + " $20000000", // the frame is hidden
      "Rectangle (4,4,84,42)",
      "BeginClip (4,4,83,42)",
      "SetFont default", // once for A and B
      "SetBrush $FFFFFF style 0",
      "SetPen $FF style 0",
      "Text (32,8) A",
      "SetBrush $FFFFFF style 0",
      "SetPen $FF style 0",
      "Text (32,25) B",
      "SetFont other",
      "SetBrush $FFFFFF style 0",
      "SetPen $FF style 0",
      "Text (70,8) C",
      "SetPen $0 style 0",
      "Line (4,23) (84,23)", // between the rows: 4 + 17 + 4 div 2
      "SetPen $FF0000 style 0",
      "Line (44,4) (44,42)", // between the columns: 4 + 38 + 4 div 2
      "EndClip",
      "SetTransparency 0",
  };
  EXPECT_EQ(Drawer->Log, expected);
}

// Four entries in two columns make two rows, so there is a gap in both directions where a line
// could go. The horizontal grid is visible but has a clear pen; the vertical one keeps its
// default.
TEST_F(LegendLayoutTest, AHiddenOrClearGridIsNotDrawn) {
  Legend.SetColumnCount(2);
  Legend.GridHorizontal().SetVisible(true);
  Legend.GridHorizontal().SetStyle(psClear);
  for (const char *text : {"A", "B", "C", "D"}) AddEntry(text);
  Place({0, 0, 300, 200});
  DrawLegend(Legend, Data);
  EXPECT_TRUE(Drawer->Calls("Line").empty());
}

// The first entry draws normally and the second throws. The exception has to reach the caller, yet
// the drawer must be left unclipped and opaque, as it is used for the rest of the chart.
TEST_F(LegendLayoutTest, AFailingEntryStillEndsClippingAndTransparency) {
  Legend.SetTransparency(100);
  AddEntry("A");
  Data.Entries->Add<TFailingItem>("X");
  Place({0, 0, 300, 200});
  Drawer->Log.clear();
  EXPECT_THROW(DrawLegend(Legend, Data), std::runtime_error);
  // Stops the test here if the log is too short, since the index below would otherwise wrap
  // around.
  ASSERT_GE(Drawer->Log.size(), 2u);
  EXPECT_EQ(Drawer->Log[Drawer->Log.size() - 2], "EndClip");
  EXPECT_EQ(Drawer->Log.back(), "SetTransparency 0");
}

// Text sizes come from the drawer as they are, while symbol width, gap and fixed height are scaled
// by 2. The title is 10 * 10 = 100 wide with no symbol part; the longer entry adds 2 * (20 + 4) =
// 48 to its 110. A fixed height of 30 replaces the measured 13 by 60.
TEST_F(LegendLayoutTest, MeasuresTextsSymbolsAndFixedHeights) {
  Drawer->ScaleFactor = 2;
  TFont group;
  AddEntry("");                                           // an empty text is as high as "I"
  Data.Entries->Add<TLegendItemGroupTitle>("GroupTitle"); // no symbol: 100 wide
  EXPECT_EQ(MeasureEntries(Legend, *Drawer, *Data.Entries), (TPoint{100, 13}));
  AddEntry("Longer text"); // 110 + 2 * 24
  EXPECT_EQ(MeasureEntries(Legend, *Drawer, *Data.Entries), (TPoint{158, 13}));
  Legend.SetFixedItemHeight(30);
  EXPECT_EQ(MeasureEntries(Legend, *Drawer, *Data.Entries), (TPoint{158, 60}));
  Place({0, 0, 600, 400});
  EXPECT_EQ(Data.Box.Height(), (60 + 8) * 3 + 8); // every row 30 scaled, whatever the font
}

// A and B share the first font, C and D the second, and E returns to the first. F has no font and
// falls back to the legend's, which is already set, so three calls serve six entries.
TEST_F(LegendLayoutTest, SetsEachFontOnlyWhenItChanges) {
  TFont other;
  other.SetName("other");
  AddEntry("A");
  AddEntry("B");
  AddEntry("C").SetFont(&other);
  AddEntry("D").SetFont(&other);
  AddEntry("E");
  Data.Entries->Add<TLegendItem>("F"); // never given a font: the legend's
  MeasureEntries(Legend, *Drawer, *Data.Entries);
  EXPECT_EQ(Drawer->Calls("SetFont"),
            (std::vector<std::string>{"SetFont default", "SetFont other", "SetFont default"}));
}

TEST_F(LegendLayoutTest, OrdersByGroupThenOrder) {
  struct Case {
    const char *name;
    std::vector<std::pair<int32_t, int32_t>> groupAndOrder; // texts a, b, c, ...
    bool inverted;
    const char *texts;
  };
  // An order of -1 sorts after the explicit ones, but a group of -1 sorts before the numbered
  // groups. In the third case c has no group, d and b are in group 0 with orders 1 and 9, and a is
  // in group 1. Inverting then swaps only d and b.
  const Case cases[] = {
      {"explicit orders first, then the others in list order",
       {{-1, 5}, {-1, -1}, {-1, 2}, {-1, -1}},
       false,
       "c a b d"},
      {"inverted: the whole order reversed",
       {{-1, 5}, {-1, -1}, {-1, 2}, {-1, -1}},
       true,
       "d b a c"},
      {"groups ascending before orders", {{1, 0}, {0, 9}, {-1, -1}, {0, 1}}, false, "c d b a"},
      {"inverting keeps the groups ascending", {{1, 0}, {0, 9}, {-1, -1}, {0, 1}}, true, "c b d a"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Data.Entries->Clear();
    char text = 'a';
    for (const auto &[group, order] : c.groupAndOrder)
      AddEntry(std::string(1, text++), group, order);
    Legend.SetInverted(c.inverted);
    OrderEntries(Legend, *Data.Entries);
    EXPECT_EQ(Texts(), c.texts);
  }
}

TEST_F(LegendLayoutTest, HeadsTitledGroupsWithTheirTitles) {
  // The line number is the group index, so group 0 is headed "Zero" and group 1 "One".
  Legend.GroupTitles().SetText("Zero\r\nOne");
  AddEntry("x", 1);
  AddEntry("y", 1);
  AddEntry("z", 0);
  AddEntry("w", 5);  // no such title line
  AddEntry("v", -1); // no group
  // Ordering first brings the entries of a group together, so that one title before the first of
  // them heads the whole group.
  OrderEntries(Legend, *Data.Entries);
  InsertGroupTitles(Legend, *Data.Entries);
  EXPECT_EQ(Texts(), "v Zero z One x y w");
  const TLegendItem &title = (*Data.Entries)[3];
  ASSERT_NE(dynamic_cast<const TLegendItemGroupTitle *>(&title), nullptr);
  EXPECT_EQ(title.GroupIndex(), 1);
  EXPECT_EQ(title.Font(), &Legend.GroupFont());
  EXPECT_EQ(title.Owner(), nullptr);
}

// When measuring throws, Data must no longer hold the entries, and the plot rectangle must not be
// left half reduced.
TEST_F(LegendLayoutTest, APreparationThatFailsReleasesTheEntries) {
  auto failing = std::make_shared<TFailingMeasureDrawer>();
  Data.Drawer = failing.get();
  AddEntry("A");
  TRect plot{0, 0, 300, 200};
  EXPECT_THROW(PrepareLegend(Legend, Data, plot), std::runtime_error);
  EXPECT_EQ(Data.Entries, nullptr);
  EXPECT_EQ(RectText(plot), RectText({0, 0, 300, 200}));
}

// Ordering puts a before b, and the title is inserted in front of them. Placing runs last and
// therefore counts the title as a row, which gives 3.
TEST_F(LegendLayoutTest, PreparingOrdersGroupsAndPlaces) {
  Legend.GroupTitles().SetText("G");
  AddEntry("b", 0, 2);
  AddEntry("a", 0, 1);
  TRect plot{0, 0, 300, 200};
  PrepareLegend(Legend, Data, plot);
  EXPECT_EQ(Texts(), "G a b");
  EXPECT_EQ(Data.Rows, 3);
  EXPECT_LT(plot.Right, 300);
}

// Stands in for a series as the chart holds it.
struct TFakeSeries {
  std::string Title;
  bool IsActive = true;
  bool Shown = true;
  bool Fails = false;
  bool Active() const { return IsActive; }
  bool GetShowInLegend() const { return Shown; }
  void SetShowInLegend(bool AValue) { Shown = AValue; }
  // Adds its entry before it throws, so a failure happens with the list already partly filled.
  void AddLegendItems(TChartLegendItems &AItems) {
    AItems.Add<TLegendItem>(Title);
    if (Fails) throw std::runtime_error("no entries");
  }
};

// The initialisers follow the member order: title, active, shown. One series is inactive and one
// is active but not shown, so either reason alone is enough to be skipped.
TEST(CollectLegendEntries, SkipsHiddenSeriesUnlessAskedFor) {
  TFakeSeries a{"a"}, inactive{"inactive", false}, hidden{"hidden", true, false}, b{"b"};
  const std::vector<TFakeSeries *> series{&a, &inactive, &hidden, &b};
  auto texts = [](const TChartLegendItems &AItems) {
    std::string result;
    for (const auto &item : AItems) result += item->Text() + ' ';
    return result;
  };
  EXPECT_EQ(texts(*CollectLegendEntries(series, false)), "a b ");
  EXPECT_EQ(texts(*CollectLegendEntries(series, true)), "a inactive hidden b ");
}

TEST(CollectLegendEntries, ASeriesThatFailsLeavesTheLegend) {
  for (bool includeHidden : {false, true}) {
    SCOPED_TRACE(includeHidden ? "including hidden series" : "drawing pass");
    TFakeSeries a{"a"}, broken{"broken"}, b{"b"};
    broken.Fails = true;
    const std::vector<TFakeSeries *> series{&a, &broken, &b};
    EXPECT_THROW(CollectLegendEntries(series, includeHidden), std::runtime_error);
    // Only the drawing pass switches the failing series off, so Shown ends up equal to
    // includeHidden. With hidden series included, the exception passes through and the setting is
    // left alone.
    EXPECT_EQ(broken.Shown, includeHidden);
    EXPECT_TRUE(a.Shown);
    // The next pass goes on without it.
    if (!includeHidden) {
      EXPECT_EQ(CollectLegendEntries(series, false)->Count(), 2);
    }
  }
}

TEST(LegendOnCanvas, ABrushRectangleWithoutBrushOrColourIsRed) {
  TBitmap bitmap;
  bitmap.SetSize(200, 100);
  auto drawer = std::make_shared<TCanvasDrawer>(*bitmap.Canvas());
  TChartLegend legend(nullptr);
  legend.SetAlignment(laTopLeft);
  TChartLegendDrawingData data;
  data.Drawer = drawer.get();
  data.Entries = std::make_unique<TChartLegendItems>();
  data.Entries->Add<TLegendItemBrushRect>(nullptr, "Red")->SetFont(&legend.Font());
  TRect clip{0, 0, 200, 100};
  PlaceLegend(legend, data, clip);
  DrawLegend(legend, data);
  // The symbol: 20 wide from Box.Left + 4, as high as the text from Box.Top + 4.
  const QImage image = bitmap.Image();
  // Takes the centre of the symbol, half of its width of 20 and half of the cell height, to stay
  // clear of the rectangle's outline.
  const int32_t x = data.Box.Left + 4 + 10;
  const int32_t y = data.Box.Top + 4 + data.CellSize.Y / 2;
  // The mask drops the alpha byte. QRgb keeps red in the highest colour byte, so red is 0xFF0000
  // here and not $FF as in the drawer logs.
  EXPECT_EQ(image.pixelColor(x, y).rgb() & 0xFFFFFF, 0xFF0000u);
}

} // namespace
} // namespace velloran
