#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/draw/canvas_drawer.h"
#include "chart/legend/chart_legend.h"
#include "chart/legend/legend_layout.h"
#include "chart/series/line_series.h"
#include "chart/transform/axis_transformations.h"
#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/exception.h"
#include "tests/core/chart_test_support.h"

namespace velloran {
namespace {

using testing::RectText;
using testing::TChartLogDrawer;

// A line entry that tells when the pass has released it.
class TTrackedItem : public TLegendItemLine {
public:
  TTrackedItem(const TPen *APen, std::string AText, bool &AReleased)
      : TLegendItemLine(APen, std::move(AText)), FReleased(AReleased) {}
  ~TTrackedItem() override { FReleased = true; }

private:
  bool &FReleased;
};

// A line series whose legend entries and drawing can be made to fail, and whose entries report
// their release.
class TProbeSeries : public TLineSeries {
public:
  int LegendCalls = 0;
  bool FailLegend = false;
  bool FailDraw = false;
  bool Released = false;

  void AddOwnLegendItems(TChartLegendItems &AItems) override {
    ++LegendCalls;
    if (FailLegend) throw Exception("no legend");
    Released = false;
    AItems.Add<TTrackedItem>(&LinePen(), Title(), Released);
  }
  void Draw(IChartDrawer &ADrawer) override {
    if (FailDraw) throw Exception("draw failed");
    TLineSeries::Draw(ADrawer);
  }
};

// What OnDrawLegend was handed.
struct TLegendEventRecord {
  int Calls = 0;
  std::vector<std::string> Texts;
  TPoint ItemSize;
  TRect Rect;
  int32_t Columns = 0, Rows = 0;
  void OnDrawLegend(TChart *, IChartDrawer &, TChartLegendItems &AItems, TPoint AItemSize,
                    const TRect &ARect, int32_t AColumns, int32_t ARows) {
    ++Calls;
    for (const auto &item : AItems) Texts.push_back(item->Text());
    ItemSize = AItemSize;
    Rect = ARect;
    Columns = AColumns;
    Rows = ARows;
  }
};

// A chart of 400 x 300 with two line series, "First" (red) and "Second" (blue). Text in the log
// drawer is 10 pixels per character and 12 high.
class LegendChartTest : public ::testing::Test {
protected:
  LegendChartTest() {
    First = AddSeries("First", clRed, {{0, 0}, {10, 10}});
    Second = AddSeries("Second", clBlue, {{0, 10}, {10, 0}});
  }

  TProbeSeries *AddSeries(const std::string &ATitle, TColor AColor,
                          std::initializer_list<TDoublePoint> APoints) {
    auto *series = new TProbeSeries;
    series->SetTitle(ATitle);
    series->SetSeriesColor(AColor);
    for (TDoublePoint p : APoints) series->ListSource()->Add(p.X, p.Y);
    Chart.AddSeries(series);
    return series;
  }

  std::shared_ptr<TChartLogDrawer> DrawPass() {
    auto drawer = std::make_shared<TChartLogDrawer>();
    Chart.Draw(*drawer, Bounds);
    return drawer;
  }

  const TRect Bounds{0, 0, 400, 300};
  TChart Chart;
  TProbeSeries *First;
  TProbeSeries *Second;
};

TEST_F(LegendChartTest, AnInvisibleLegendCollectsNothing) {
  DrawPass();
  EXPECT_EQ(First->LegendCalls, 0);
}

TEST_F(LegendChartTest, ASideBarLegendTakesAColumnBesideThePlot) {
  DrawPass();
  const TRect plain = Chart.PlotRect();
  Chart.Legend().SetVisible(true);
  const auto drawer = DrawPass();

  // One column of "Second" (60) + symbol and gap (24) + spacing (4) on both sides, placed at
  // the top right of the chart less the external margins (4) and the legend's margins (4).
  const int32_t width = 60 + 24 + 2 * 4;
  EXPECT_EQ(Chart.PlotRect().Right, plain.Right - width - 2 * 4);
  EXPECT_EQ(Chart.PlotRect().Left, plain.Left);
  EXPECT_GE(drawer->Find("Rectangle " + RectText({300, 8, 392, 8 + 2 * 16 + 4})), 0);
  EXPECT_GE(drawer->Find("Text First at (328,12)"), 0);
  EXPECT_GE(drawer->Find("Text Second at (328,28)"), 0);
  // The legend comes after the series' lines.
  EXPECT_GT(drawer->Find("Text First"), drawer->Find("Polyline"));
}

TEST_F(LegendChartTest, RightToLeftMirrorsTheLegend) {
  DrawPass();
  const TRect plain = Chart.PlotRect();
  Chart.Legend().SetVisible(true);
  Chart.SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(Chart.Legend().Alignment(), laTopLeft);
  const auto drawer = DrawPass();
  // The side-bar is now on the left: the box (8, 8, 100, 44), each symbol at the right end of
  // its cell (76 .. 96) and the text ending the gap before it.
  EXPECT_GT(Chart.PlotRect().Left, plain.Left);
  EXPECT_GE(drawer->Find("Rectangle " + RectText({8, 8, 100, 44})), 0);
  EXPECT_GE(drawer->Find("Text First at (22,12)"), 0);
  EXPECT_GE(drawer->Find("Line " + RectText({76, 18, 96, 18})), 0);
}

TEST_F(LegendChartTest, AnOverlayLegendLiesInsideTheFinalPlot) {
  DrawPass();
  const TRect plain = Chart.PlotRect();
  TLegendEventRecord record;
  Chart.SetOnDrawLegend({&record, &TLegendEventRecord::OnDrawLegend});
  Chart.Legend().SetVisible(true);
  Chart.Legend().SetUseSidebar(false);
  const auto drawer = DrawPass();

  EXPECT_EQ(RectText(Chart.PlotRect()), RectText(plain));
  ASSERT_EQ(record.Calls, 1);
  EXPECT_EQ(record.Texts, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(record.ItemSize, (TPoint{84, 12}));
  EXPECT_EQ(record.Columns, 1);
  EXPECT_EQ(record.Rows, 2);
  EXPECT_EQ(RectText(record.Rect),
            RectText({plain.Right - 4 - 92, plain.Top + 4, plain.Right - 4, plain.Top + 40}));
  // The handler replaces the legend's own drawing.
  EXPECT_LT(drawer->Find("Text First"), 0);
}

TEST_F(LegendChartTest, ASeriesThatFailsToAddEntriesLeavesTheLegend) {
  Chart.Legend().SetVisible(true);
  First->FailLegend = true;
  EXPECT_THROW(DrawPass(), Exception);
  EXPECT_FALSE(First->ShowInLegend());
  EXPECT_TRUE(First->Active());

  First->FailLegend = false;
  const auto drawer = DrawPass();
  EXPECT_EQ(First->LegendCalls, 1);
  EXPECT_LT(drawer->Find("Text First"), 0);
  EXPECT_GE(drawer->Find("Text Second"), 0);
}

TEST_F(LegendChartTest, TheEntriesLiveForOnePassHoweverItEnds) {
  Chart.Legend().SetVisible(true);
  DrawPass();
  EXPECT_TRUE(First->Released);

  Second->FailDraw = true;
  EXPECT_THROW(DrawPass(), Exception);
  EXPECT_TRUE(First->Released);
  EXPECT_FALSE(Second->Active());
}

TEST_F(LegendChartTest, CollectsHiddenSeriesOnlyWhenAskedFor) {
  First->SetActive(false);
  Second->SetShowInLegend(false);
  EXPECT_EQ(Chart.CollectLegendEntries(false)->Count(), 0);
  const auto all = Chart.CollectLegendEntries(true);
  ASSERT_EQ(all->Count(), 2);
  EXPECT_EQ((*all)[0].Owner(), First);
  EXPECT_EQ((*all)[1].Text(), "Second");
}

// The legend drawn on a real canvas: right of the plot, the line symbols in the series' colours,
// the first above the second.
TEST_F(LegendChartTest, ShowsTheSeriesColoursBesideThePlot) {
  Chart.Legend().SetVisible(true);
  TBitmap bitmap;
  bitmap.SetSize(Bounds.Width(), Bounds.Height());
  auto drawer = std::make_shared<TCanvasDrawer>(*bitmap.Canvas());
  Chart.Draw(*drawer, Bounds);
  bitmap.BeginUpdate(); // lets the canvas finish painting
  const QImage image = bitmap.Image().copy();
  bitmap.EndUpdate();

  auto firstRowWith = [&](QRgb AColor) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = Chart.PlotRect().Right + 2; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == (AColor & 0xFFFFFF)) return y;
    return -1;
  };
  const int red = firstRowWith(qRgb(255, 0, 0));
  const int blue = firstRowWith(qRgb(0, 0, 255));
  EXPECT_GE(red, 0);
  EXPECT_GT(blue, red);
}

} // namespace
} // namespace velloran
