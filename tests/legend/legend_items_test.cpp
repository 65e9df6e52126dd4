/*
 * Checks what the kinds of legend entry write into a drawer, how the entry list owns them and how
 * an entry gets its defaults. An entry is drawn into a fixed symbol rectangle on a drawer that
 * logs its calls as text, so a test compares strings with positions worked out by hand. The text
 * comes first in these logs and the symbol's own calls follow it. The last tests leave drawing
 * aside and cover the list's index limits and the precedence between an entry, its creation
 * handler and the series' settings.
 */
#include "chart/legend/legend_items.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "chart/element/chart_pen.h"
#include "chart/element/series_pointer.h"
#include "chart/legend/chart_legend.h"
#include "chart/legend/chart_series_legend.h"
#include "legend/legend_test_support.h"
#include "platform/brush.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/exception.h"
#include "platform/font.h"

namespace velloran {
namespace {

using testing::TLegendLogDrawer;

// A log drawer that also hands out a canvas, as the canvas drawer does.
class TCanvasLogDrawer : public TLegendLogDrawer, public IChartCanvasAccess {
public:
  // The test compares the address of this member with the canvas the handler receives, so
  // GetCanvas has to return this very object and not a copy.
  TCanvas Canvas;
  TCanvas &GetCanvas() override { return Canvas; }
};

// The symbol rectangle of a cell: 20 wide and 13 high, so that text and symbol can be told
// apart in the log. Text is 10 pixels per character.
const TRect kSymbol{100, 50, 120, 63};

// Uses a new drawer for each call, so the returned log holds this one drawing and can be compared
// whole. Scale and reading direction are set before Draw because the entry asks the drawer for
// them while it places its text.
std::vector<std::string> DrawLog(TLegendItem &AItem, bool ARightToLeft, int32_t AScale = 1) {
  auto drawer = std::make_shared<TLegendLogDrawer>();
  drawer->ScaleFactor = AScale;
  drawer->SetRightToLeft(ARightToLeft);
  AItem.Draw(*drawer, kSymbol);
  return drawer->Log;
}

// The -1 values and ChartColorNone mean "not set": SetUpEntry fills in a group or order of -1
// later, and a brush entry without a colour falls back to its brush.
TEST(LegendItem, StartsWithoutGroupOrderFontOrOwner) {
  TLegendItem item("A");
  EXPECT_EQ(item.Text(), "A");
  EXPECT_EQ(item.Color(), ChartColorNone);
  EXPECT_EQ(item.GroupIndex(), -1);
  EXPECT_EQ(item.Order(), -1);
  EXPECT_EQ(item.Font(), nullptr);
  EXPECT_EQ(item.Owner(), nullptr);
  EXPECT_TRUE(item.ShowsSymbol());
  EXPECT_FALSE(TLegendItemGroupTitle("G").ShowsSymbol());
}

TEST(LegendItem, WritesItsTextBesideTheSymbolOnTheReadingSide) {
  struct Case {
    const char *name;
    bool rightToLeft;
    int32_t scale;
    const char *text;
  };
  // "Abc" is 30 wide and the gap is 4. Left to right the text starts at 120 + 4 = 124, or at 120 +
  // 2 * 4 = 128 when scaled by 2. Right to left it starts at 100 - 4 - 30 = 66, so that it ends at
  // 96.
  const Case cases[] = {
      {"left to right: after the symbol's right edge and the gap", false, 1, "Text (124,50) Abc"},
      {"the gap is scaled", false, 2, "Text (128,50) Abc"},
      {"right to left: the text ends the gap before the symbol", true, 1, "Text (66,50) Abc"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TLegendItem item("Abc");
    EXPECT_EQ(DrawLog(item, c.rightToLeft, c.scale), std::vector<std::string>{c.text});
  }
}

// A title has no symbol, so its text starts at the symbol's left edge, 100. Right to left it ends
// at the right edge instead: 120 - 50 = 70.
TEST(LegendItemGroupTitle, WritesItsTextWhereTheSymbolWouldBe) {
  TLegendItemGroupTitle title("Group");
  EXPECT_EQ(DrawLog(title, false), std::vector<std::string>{"Text (100,50) Group"});
  EXPECT_EQ(DrawLog(title, true), std::vector<std::string>{"Text (70,50) Group"});
}

// The middle of 50 .. 63 is 56.5, which integer division cuts to 56. Colours are logged with red
// in the lowest byte, hence $FF for clRed.
TEST(LegendItemLine, DrawsItsPenAcrossTheSymbolAtMidHeight) {
  TChartPen pen;
  pen.SetColor(clRed);
  TLegendItemLine line(&pen, "L");
  EXPECT_EQ(DrawLog(line, false), (std::vector<std::string>{"Text (124,50) L", "SetPen $FF style 0",
                                                            "Line (100,56) (120,56)"}));
  TLegendItemLine noPen(nullptr, "L");
  EXPECT_EQ(DrawLog(noPen, false), std::vector<std::string>{"Text (124,50) L"});
}

TEST(LegendItemLinePointer, FitsThePointerIntoTheSymbol) {
  struct Case {
    const char *name;
    int32_t horizSize, vertSize, scale;
    const char *polygon;
  };
  // The symbol is 20 x 13, centred at (110, 56): at most 20 div 3 = 6 by 13 div 2 = 6.
  const Case cases[] = {
      {"default sizes fit", 4, 4, 1, "Polygon (106,60) (106,52) (114,52) (114,60) (106,60)"},
      {"scaled sizes fit too", 2, 3, 2, "Polygon (106,62) (106,50) (114,50) (114,62) (106,62)"},
      {"large sizes are cut to a third of the width and half the height", 9, 9, 1,
       "Polygon (104,62) (104,50) (116,50) (116,62) (104,62)"},
  };
  // A case scales the sizes first and limits them afterwards. Sizes 2 and 3 at scale 2 give 4 and
  // 6, so the corners lie at 110 - 4 = 106, 110 + 4 = 114, 56 - 6 = 50 and 56 + 6 = 62. Size 9 is
  // cut to 6 both ways, giving 104 .. 116 by 50 .. 62.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TChartPen pen;
    TSeriesPointer pointer(nullptr);
    pointer.SetHorizSize(c.horizSize);
    pointer.SetVertSize(c.vertSize);
    TLegendItemLinePointer item(&pen, &pointer, "P");
    item.SetColor(clGreen);
    const auto log = DrawLog(item, false, c.scale);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].substr(0, 5), "Text ");
    EXPECT_EQ(log[2].substr(0, 5), "Line ");
    // The polygon is searched for instead of expected at a fixed index, because the pointer sets
    // up its own pen and brush between the line and the outline.
    EXPECT_NE(std::find(log.begin(), log.end(), c.polygon), log.end());
    // The entry's colour reaches the pointer's brush.
    EXPECT_NE(std::find(log.begin(), log.end(), "SetBrushColor " + TLegendLogDrawer::Hex(clGreen)),
              log.end());
  }
}

TEST(LegendItemLinePointer, WithoutPenOrPointerDrawsOnlyWhatItHas) {
  TLegendItemLinePointer bare(nullptr, nullptr, "P");
  EXPECT_EQ(DrawLog(bare, false), std::vector<std::string>{"Text (124,50) P"});
  TChartPen pen;
  TLegendItemLinePointer lineOnly(&pen, nullptr, "P");
  // The three calls are the text, the pen and the line; a null pointer object adds nothing.
  EXPECT_EQ(DrawLog(lineOnly, false).size(), 3u);
}

TEST(LegendItemBrushRect, FillsTheSymbolWithItsBrushOrColour) {
  TBrush hatched;
  hatched.SetStyle(bsCross);
  hatched.SetColor(clBlue);
  struct Case {
    const char *name;
    const TBrush *brush;
    TChartColor color;
    std::vector<std::string> fill;
  };
  // With both a brush and a colour, the brush is set first and the colour then replaces its blue
  // while style 6 is kept. The order matters, since setting the brush last would bring its own
  // colour back.
  const Case cases[] = {
      {"no brush, no colour: red", nullptr, ChartColorNone, {"SetBrushStyleColor 0 $FF"}},
      {"no brush: solid in the entry's colour", nullptr, clGreen, {"SetBrushStyleColor 0 $8000"}},
      {"a brush alone", &hatched, ChartColorNone, {"SetBrush $FF0000 style 6"}},
      {"a brush keeps its style, takes the entry's colour",
       &hatched,
       clGreen,
       {"SetBrush $FF0000 style 6", "SetBrushStyleColor 6 $8000"}},
  };
  // The expected strings above spell the style as the number 6, so they hold only while bsCross
  // has that value.
  ASSERT_EQ(bsCross, 6);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TLegendItemBrushRect item(c.brush, "B");
    item.SetColor(c.color);
    std::vector<std::string> expected{"Text (124,50) B"};
    expected.insert(expected.end(), c.fill.begin(), c.fill.end());
    expected.push_back("Rectangle (100,50,120,63)");
    EXPECT_EQ(DrawLog(item, false), expected);
  }
}

// Keeps the arguments of the last call. Index starts at -1 so that the 3 passed on by the entry
// cannot be mistaken for the initial value.
struct UserDrawRecord {
  int Calls = 0;
  TCanvas *Canvas = nullptr;
  TRect Rect;
  int32_t Index = -1;
  TLegendItem *Item = nullptr;
  void OnDraw(TCanvas *ACanvas, const TRect &ARect, int32_t AIndex, TLegendItem *AItem) {
    ++Calls;
    Canvas = ACanvas;
    Rect = ARect;
    Index = AIndex;
    Item = AItem;
  }
};

// The plain log drawer does not implement IChartCanvasAccess, so the entry has no canvas to pass
// on and skips the handler. The text is written in both cases.
TEST(LegendItemUserDrawn, CallsItsHandlerOnlyWithACanvas) {
  UserDrawRecord record;
  TLegendItemUserDrawn item(3, {&record, &UserDrawRecord::OnDraw}, "U");

  auto plain = std::make_shared<TLegendLogDrawer>();
  item.Draw(*plain, kSymbol);
  EXPECT_EQ(record.Calls, 0);
  EXPECT_EQ(plain->Log, std::vector<std::string>{"Text (124,50) U"});

  auto withCanvas = std::make_shared<TCanvasLogDrawer>();
  item.Draw(*withCanvas, kSymbol);
  EXPECT_EQ(record.Calls, 1);
  EXPECT_EQ(record.Canvas, &withCanvas->Canvas);
  EXPECT_EQ(record.Rect, kSymbol);
  EXPECT_EQ(record.Index, 3);
  EXPECT_EQ(record.Item, &item);
  EXPECT_EQ(withCanvas->Log, std::vector<std::string>{"Text (124,50) U"});

  TLegendItemUserDrawn noHandler(0, {}, "U");
  noHandler.Draw(*withCanvas, kSymbol); // nothing to call, the text is still written
  // This drawer was used above as well: one text from the first entry and one from this entry make
  // two.
  EXPECT_EQ(withCanvas->Log.size(), 2u);
}

// The list grows from "b c" to "a b c" and then "a b c d"; inserting at 3 when Count is 3 appends.
// The pointer returned by Add must still name the same entry after the insertions have moved it to
// index 2.
TEST(ChartLegendItems, OwnsItsEntriesInOrder) {
  TChartLegendItems items;
  items.Add(std::make_unique<TLegendItem>("b"));
  auto *line = items.Add<TLegendItemLine>(nullptr, "c");
  items.Insert(0, std::make_unique<TLegendItem>("a"));
  items.Insert(3, std::make_unique<TLegendItem>("d"));
  ASSERT_EQ(items.Count(), 4);
  std::string texts;
  for (const auto &item : items) texts += item->Text();
  EXPECT_EQ(texts, "abcd");
  EXPECT_EQ(&items[2], line);
  EXPECT_THROW(items.Items(4), EListError);
  EXPECT_THROW(items.Items(-1), EListError);
  // An insertion may go at Count but not beyond it: with four entries 4 would be accepted and 5
  // throws, leaving the list as it was.
  EXPECT_THROW(items.Insert(5, std::make_unique<TLegendItem>("x")), EListError);
  EXPECT_EQ(items.Count(), 4);
}

struct CreateRecord {
  std::vector<int32_t> Indices;
  void OnCreate(TLegendItem *AItem, int32_t AIndex) {
    Indices.push_back(AIndex);
    if (AItem->Text() == "keep") {
      AItem->SetGroupIndex(7);
      AItem->SetOrder(0);
    }
  }
};

// What the handler sets wins over the series' group 2 and order 5. The order 0 it chooses counts
// as set, because only -1 stands for unset. A font given beforehand is kept too.
TEST(SetUpEntry, FillsInOnlyWhatTheEntryAndItsHandlerLeftUnset) {
  TChartLegend legend(nullptr);
  TChartSeriesLegend seriesLegend(nullptr);
  seriesLegend.SetGroupIndex(2);
  seriesLegend.SetOrder(5);
  CreateRecord record;
  seriesLegend.SetOnCreate({&record, &CreateRecord::OnCreate});

  TLegendItem plain("plain");
  SetUpEntry(seriesLegend, plain, 0, legend);
  EXPECT_EQ(plain.Font(), &legend.Font());
  EXPECT_EQ(plain.GroupIndex(), 2);
  EXPECT_EQ(plain.Order(), 5);

  TFont own;
  TLegendItem keep("keep");
  keep.SetFont(&own);
  SetUpEntry(seriesLegend, keep, 1, legend);
  EXPECT_EQ(keep.Font(), &own);
  EXPECT_EQ(keep.GroupIndex(), 7);
  EXPECT_EQ(keep.Order(), 0);
  EXPECT_EQ(record.Indices, (std::vector<int32_t>{0, 1}));
}

} // namespace
} // namespace velloran
