/*
 * Checks how a point series picks, caches and draws its items. The first tests fill the built-in
 * source, call the caching methods and compare the cached points and item range; the later ones
 * use a fixture with a chart, lay it out, draw into a drawer that records its calls, and compare
 * the recorded polygons and texts with pixel positions from the chart. Recordings that the layout
 * may have added to are cleared before Draw where they are counted. Several tests also count
 * change reports, since drawing must not look like a change of the chart.
 */
#include "chart/series/basic_point_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/axis/chart_styles.h"
#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/element/chart_marks.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/font.h"
#include "series/series_test_support.h"

namespace velloran {
namespace {

using testing::LayOut;
using testing::NewPlainChart;
using testing::TChangeCounter;
using testing::TLoggingDrawer;
using testing::TTestPointSeries;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Far beyond the coordinates of the test items, so a rectangle that uses it for one direction
// limits the other direction alone.
constexpr double Big = 1e9;

// The middle of the bounding box, not the mean of the corners, so a repeated closing point does
// not shift it. The polygon must have at least one point, and odd sums are cut to whole pixels by
// the integer division.
TPoint Center(const TPointArray &APolygon) {
  TPoint lo = APolygon.front(), hi = APolygon.front();
  for (TPoint p : APolygon) {
    lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y)};
    hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y)};
  }
  return {(lo.X + hi.X) / 2, (lo.Y + hi.Y) / 2};
}

TEST(BasicPointSeries, VisibleItemRangeTakesOneNeighbourOnEachSide) {
  struct Case {
    const char *name;
    bool sorted;
    double lo, hi;
    int32_t first, last;
  };
  // Item i has X = i + 1. For 10.5 .. 20.5 the items inside are X 11 to 20, at indexes 10 to 19,
  // and one neighbour on each side gives 9 to 20. At an end of the list the missing neighbour is
  // left out: below the items only index 0 remains, above them only 99.
  const Case cases[] = {
      {"sorted, 10.5 .. 20.5", true, 10.5, 20.5, 9, 20},
      {"unsorted source, same items", false, 10.5, 20.5, 9, 20},
      {"range at the start", true, 0, 1.5, 0, 1},
      {"range before the items", true, -10, 0, 0, 0},
      {"range after the items", true, 200, 300, 99, 99},
      {"bounds in reverse order", true, 20.5, 10.5, 9, 20},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TTestPointSeries series;
    // The items are added in ascending order either way; the flag alone differs, and the range
    // must not depend on it.
    series.BuiltinSource().SetSorted(c.sorted);
    for (int x = 1; x <= 100; ++x) series.BuiltinSource().Add(x, x * 10);
    series.CacheGraphPoints({{c.lo, -Big}, {c.hi, Big}}, true);
    EXPECT_EQ(series.FirstCachedItem(), c.first);
    EXPECT_EQ(series.LastCachedItem(), c.last);
    // Both ends are included, so items 9 to 20 make 12 points.
    ASSERT_EQ(series.GraphPointCache().size(), static_cast<size_t>(c.last - c.first + 1));
    // The cache starts at the first cached item, not at item 0: for first = 9 its front is (10,
    // 100).
    EXPECT_EQ(series.GraphPointCache().front(),
              (TDoublePoint{c.first + 1.0, (c.first + 1) * 10.0}));
  }
}

// X on the left axis, which maps through log10, and Y on the bottom axis: the items' X values
// run along graph Y as their logarithms, and it is the X chain that turns them back.
TEST(BasicPointSeries, VisibleItemRangeOfARotatedSeriesUsesItsXChain) {
  // The chain and the logarithm are declared before the chart, so they are destroyed after it and
  // its left axis does not outlive the chain it was given.
  TChartAxisTransformations chain;
  TLogarithmAxisTransform log;
  log.SetBase(10);
  log.SetTransformations(&chain);
  auto chart = NewPlainChart();
  chart->AxisList()[0]->SetTransformations(&chain);
  auto *series = new TTestPointSeries();
  chart->AddSeries(series);
  // Axis 0 is the left one and axis 1 the bottom one; giving X the left axis is what rotates the
  // series.
  series->SetAxisIndexX(0);
  series->SetAxisIndexY(1);
  series->BuiltinSource().SetSorted(true);
  for (int x = 1; x <= 100; ++x) series->BuiltinSource().Add(x, 0);

  // Graph Y 1 .. 1.5 is turned back to X 10 .. 31.6, which holds X 10 to 31 at indexes 9 to 30.
  // With a neighbour on each side the range is 8 to 31.
  series->CacheGraphPoints({{-Big, 1}, {Big, 1.5}}, true); // X from 10 to 31.6
  EXPECT_EQ(series->FirstCachedItem(), 8);
  EXPECT_EQ(series->LastCachedItem(), 31);
  // Entry 0 is the neighbour, item 8, so entry 1 is item 9 with X = 10. Its logarithm 1 is the
  // graph Y, and its source value 0 the graph X.
  EXPECT_EQ(series->GraphPointCache()[1], (TDoublePoint{0, 1})) << "X = 10 at graph Y = 1";
}

TEST(BasicPointSeries, UnfilteredCacheHoldsEveryItemAndEmptySourceNone) {
  TTestPointSeries series;
  series.CacheGraphPoints({{0, 0}, {1, 1}}, true);
  EXPECT_TRUE(series.GraphPointCache().empty());
  // An empty range has its first index above its last, so a loop from first to last does not run.
  EXPECT_GT(series.FirstCachedItem(), series.LastCachedItem());

  for (int x = 1; x <= 5; ++x) series.BuiltinSource().Add(x, -x);
  // With filtering, X 2 .. 3 would take items 0 to 3, neighbours included. The false asks for all
  // items, so item 4 at (5, -5) is cached too.
  series.CacheGraphPoints({{2, 0}, {3, 0}}, false);
  EXPECT_EQ(series.FirstCachedItem(), 0);
  EXPECT_EQ(series.LastCachedItem(), 4);
  EXPECT_EQ(series.GraphPointCache()[4], (TDoublePoint{5, -5}));
}

// Items (0; 1, 2) and (1; 2, 3): Y and one further Y value each.
TEST(BasicPointSeries, LevelValuesAreRunningSumsOnlyWhenCumulative) {
  TTestPointSeries series;
  TListChartSource &source = series.BuiltinSource();
  source.SetYCount(2);
  source.Add(0, 1);
  source.Add(1, 2);
  source.SetYList(0, {2});
  source.SetYList(1, {3});

  series.CacheGraphPoints({}, false);
  // The cumulative call replaces the cached Y values with 1 + 2 = 3 and 2 + 3 = 5.
  series.CacheLevelValues(0, 0, 1, true);
  EXPECT_EQ(series.GraphPointCache(), (std::vector<TDoublePoint>{{0, 3}, {1, 5}}));
  // Cached afresh because the call above has overwritten the Y values; without sums the second
  // level is the further Y itself, 2 and 3.
  series.CacheGraphPoints({}, false);
  series.CacheLevelValues(0, 0, 1, false);
  EXPECT_EQ(series.GraphPointCache(), (std::vector<TDoublePoint>{{0, 2}, {1, 3}}));

  series.SetStacked(true);
  // Stacked, the levels are 1 and 3 for the first item and 2 and 5 for the second, so Y runs from
  // 1 to 5. Unstacked, the largest single value is 3.
  EXPECT_EQ(series.Extent(), (TDoubleRect{{0, 1}, {1, 5}}));
  series.SetStacked(false);
  EXPECT_EQ(series.Extent(), (TDoubleRect{{0, 1}, {1, 3}}));
}

TEST(BasicPointSeries, LabelDirectionFollowsMarkPositionsAndRotation) {
  struct Case {
    TLinearMarkPositions positions;
    double y;
    TLabelDirection upright, rotated;
  };
  // Outside points away from zero and inside towards it, with 0 counted as positive: lmpInside at
  // 0 gives ldBottom, as at 5. lmpPositive and lmpNegative ignore the sign. Rotation turns top
  // into right and bottom into left.
  const Case cases[] = {
      {lmpOutside, 5, ldTop, ldRight},    {lmpOutside, -5, ldBottom, ldLeft},
      {lmpOutside, 0, ldTop, ldRight},    {lmpPositive, -5, ldTop, ldRight},
      {lmpNegative, 5, ldBottom, ldLeft}, {lmpInside, 5, ldBottom, ldLeft},
      {lmpInside, 0, ldBottom, ldLeft},   {lmpInside, -5, ldTop, ldRight},
  };
  auto chart = NewPlainChart();
  auto *series = new TTestPointSeries();
  chart->AddSeries(series);
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.positions) + " at " + std::to_string(c.y));
    series->BuiltinSource().Clear();
    series->BuiltinSource().Add(1, c.y);
    series->SetMarkPositions(c.positions);
    // Set in every round, since the round before has left the series rotated.
    series->SetAxisIndexX(-1);
    series->SetAxisIndexY(-1);
    EXPECT_EQ(series->ItemLabelDirection(0), c.upright);
    series->SetAxisIndexX(0); // the left axis
    series->SetAxisIndexY(1); // the bottom axis
    EXPECT_EQ(series->ItemLabelDirection(0), c.rotated);
  }
}

class DrawnPointSeries : public ::testing::Test {
protected:
  // The member initialisers run before this body, so the chart and the series both exist here.
  DrawnPointSeries() { FChart->AddSeries(FSeries); }

  void Add(double AX, double AY) { FSeries->BuiltinSource().Add(AX, AY); }

  std::unique_ptr<TChart> FChart = NewPlainChart();
  TTestPointSeries *FSeries = new TTestPointSeries();
  std::shared_ptr<TLoggingDrawer> FDrawer = std::make_shared<TLoggingDrawer>();
};

TEST_F(DrawnPointSeries, SymbolsOnlyAtPointsInThePlot) {
  Add(0, 0);
  Add(1, NaN);
  Add(2, 2);
  LayOut(*FChart, *FDrawer);
  FSeries->Draw(*FDrawer);
  // The item with Y = NaN gets no symbol, so the second polygon belongs to item 2.
  ASSERT_EQ(FDrawer->Polygons.size(), 2u);
  EXPECT_EQ(Center(FDrawer->Polygons[0]), FChart->GraphToPixel({0, 0}));
  EXPECT_EQ(Center(FDrawer->Polygons[1]), FChart->GraphToPixel({2, 2}));

  FSeries->Pointer().SetVisible(false);
  // Without this the two polygons of the first drawing would still be in the log.
  FDrawer->Clear();
  FSeries->Draw(*FDrawer);
  EXPECT_TRUE(FDrawer->Polygons.empty());
}

TEST_F(DrawnPointSeries, CustomDrawnPointerReplacesTheSymbol) {
  Add(0, 0);
  Add(1, 1);
  struct TRecorder {
    std::vector<std::pair<int32_t, TPoint>> Calls;
    void Draw(TChartSeries *, IChartDrawer &, int32_t AIndex, TPoint ACenter) {
      Calls.push_back({AIndex, ACenter});
    }
  } recorder;
  FSeries->SetOnCustomDrawPointer(TSeriesPointerCustomDrawEvent(&recorder, &TRecorder::Draw));
  LayOut(*FChart, *FDrawer);
  // Drops calls made during layout, so that the count below is of Draw alone.
  recorder.Calls.clear();
  FSeries->Draw(*FDrawer);
  EXPECT_TRUE(FDrawer->Polygons.empty());
  ASSERT_EQ(recorder.Calls.size(), 2u);
  EXPECT_EQ(recorder.Calls[1].first, 1);
  EXPECT_EQ(recorder.Calls[1].second, FChart->GraphToPixel({1, 1}));
}

TEST_F(DrawnPointSeries, PointerStylePerPointIsBorrowedSilently) {
  Add(0, 0);
  Add(1, 1);
  struct TChooser {
    std::vector<TSeriesPointerStyle> Seen;
    // AStyle comes in as the pointer's own style and goes out as the one to use for this item.
    void Choose(TChartSeries *, int32_t AIndex, TSeriesPointerStyle &AStyle) {
      Seen.push_back(AStyle);
      if (AIndex == 0) AStyle = psNone;
    }
  } chooser;
  FSeries->SetOnGetPointerStyle(TSeriesPointerStyleEvent(&chooser, &TChooser::Choose));
  LayOut(*FChart, *FDrawer);
  chooser.Seen.clear();
  TChangeCounter changes(*FChart);
  FSeries->Draw(*FDrawer);
  // Item 1 is offered psRectangle again, so the psNone chosen for item 0 does not carry over to
  // the next item.
  EXPECT_EQ(chooser.Seen, (std::vector<TSeriesPointerStyle>{psRectangle, psRectangle}));
  ASSERT_EQ(FDrawer->Polygons.size(), 1u) << "item 0 drew psNone";
  EXPECT_EQ(Center(FDrawer->Polygons[0]), FChart->GraphToPixel({1, 1}));
  EXPECT_EQ(FSeries->Pointer().Style(), psRectangle);
  EXPECT_EQ(changes.Count, 0) << "the borrowed style is no change of the picture";
  FSeries->Pointer().SetVertSize(2);
  EXPECT_EQ(changes.Count, 1) << "the pointer reports again afterwards";
}

TEST_F(DrawnPointSeries, LabelsGoAboveOrBelowTheirPoints) {
  Add(1, 5);
  Add(2, -5);
  FSeries->Pointer().SetVisible(false);
  FSeries->Marks().SetStyle(smsValue);
  LayOut(*FChart, *FDrawer);
  TChangeCounter changes(*FChart);
  FSeries->Draw(*FDrawer);
  ASSERT_EQ(FDrawer->Written.size(), 2u);
  EXPECT_EQ(FDrawer->Written[0].Text, "5");
  // Pixel Y grows downwards: a smaller value lies above the point, a larger one below it.
  EXPECT_LT(FDrawer->Written[0].Pos.Y, FChart->GraphToPixel({1, 5}).Y);
  EXPECT_EQ(FDrawer->Written[1].Text, "-5");
  EXPECT_GT(FDrawer->Written[1].Pos.Y, FChart->GraphToPixel({2, -5}).Y);
  // Any redraw lock taken while drawing must be released by the end.
  EXPECT_EQ(FChart->RedrawLock(), 0);
  EXPECT_EQ(changes.Count, 0);
}

// One item with Y 5 and a further Y 7, stacked so that the second level (12) is in the plot.
TEST_F(DrawnPointSeries, LabelsOfTheLevelsTheMarksAskFor) {
  FSeries->BuiltinSource().SetYCount(2);
  Add(1, 5);
  FSeries->BuiltinSource().SetYList(0, {7});
  FSeries->SetStacked(true);
  FSeries->Pointer().SetVisible(false);
  FSeries->Marks().SetStyle(smsValue);
  struct Case {
    int32_t yIndex;
    std::vector<std::string> texts;
  };
  // Index 0 is the item's Y and 1 its further Y, labelled with its own value 7 and not the stacked
  // 12. -1 asks for all levels, and 2 lies past the two levels and gives no label.
  const Case cases[] = {{0, {"5"}}, {1, {"7"}}, {-1, {"5", "7"}}, {2, {}}};
  LayOut(*FChart, *FDrawer);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.yIndex);
    FSeries->Marks().SetYIndex(c.yIndex);
    FDrawer->Clear();
    FSeries->Draw(*FDrawer);
    std::vector<std::string> texts;
    for (const auto &t : FDrawer->Written) texts.push_back(t.Text);
    EXPECT_EQ(texts, c.texts);
  }
}

// A style list whose level 1 has a font of its own; level 0 has none.
class TLevelFontStyles : public TChartStyles {
public:
  TLevelFontStyles() { FFont.SetSize(17); }
  void Apply(IChartDrawer &, int32_t) override {}
  // The pointer is to a member, so it is valid while this style list lives. Null means that the
  // level brings no font.
  const TFont *Font(int32_t AIndex) const override { return AIndex == 1 ? &FFont : nullptr; }

private:
  TFont FFont;
};

// Notes the size of the font each text is written with.
class TFontSizeDrawer : public TLoggingDrawer {
public:
  std::vector<std::pair<std::string, int32_t>> Texts;
  // Both overrides pass the call on, so the base class keeps its own log as well.
  void SetFont(const TFont &AFont) override {
    FSize = AFont.Size();
    TLoggingDrawer::SetFont(AFont);
  }
  void WriteTextLine(int32_t AX, int32_t AY, const std::string &AText) override {
    Texts.emplace_back(AText, FSize);
    TLoggingDrawer::WriteTextLine(AX, AY, AText);
  }

private:
  // Stays -1 until a font is set, which would show a text written without one.
  int32_t FSize = -1;
};

TEST_F(DrawnPointSeries, LabelsTakeTheFontOfTheirLevelsStyle) {
  FSeries->BuiltinSource().SetYCount(2);
  Add(1, 5);
  FSeries->BuiltinSource().SetYList(0, {7});
  FSeries->SetStacked(true);
  FSeries->Pointer().SetVisible(false);
  FSeries->Marks().SetStyle(smsValue);
  FSeries->Marks().SetYIndex(-1);
  FSeries->Marks().LabelFont().SetSize(9);
  TLevelFontStyles styles;
  FSeries->SetStyles(&styles);
  auto drawer = std::make_shared<TFontSizeDrawer>();
  LayOut(*FChart, *drawer);
  drawer->Texts.clear();
  FSeries->Draw(*drawer);
  // Level 0 has no font in the style list, so "5" takes the label font of size 9; "7" is on level
  // 1 and takes size 17.
  EXPECT_EQ(drawer->Texts, (std::vector<std::pair<std::string, int32_t>>{{"5", 9}, {"7", 17}}));
  EXPECT_EQ(FSeries->Marks().LabelFont().Size(), 9) << "the label font is put back";
}

TEST_F(DrawnPointSeries, MarginsReservedForLabelsOfVisiblePoints) {
  Add(1, 5);
  Add(2, 6);
  FSeries->Marks().SetStyle(smsValue);
  LayOut(*FChart, *FDrawer);
  const int32_t height = FSeries->Marks().MeasureLabel(*FDrawer, "6").Y;

  TRect margins{1, 2, 3, 4};
  FSeries->ReserveMargins(*FDrawer, margins);
  // Both labels point up, so only the top margin changes. It ends at height + 20 and not height +
  // 22, so the need is not added to the 2 already there.
  EXPECT_EQ(margins, (TRect{1, height + 20, 3, 4}));

  FSeries->Marks().SetAttachment(maCenter);
  margins = {};
  FSeries->ReserveMargins(*FDrawer, margins);
  // A centred label reaches over its anchor by half its height, while the 20 stays in full.
  EXPECT_EQ(margins, (TRect{0, height / 2 + 20, 0, 0}));

  FSeries->Marks().SetAutoMargins(false);
  margins = {};
  FSeries->ReserveMargins(*FDrawer, margins);
  EXPECT_EQ(margins, TRect{});
}

} // namespace
} // namespace velloran
