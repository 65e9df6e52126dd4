/*
 * Checks how a line series turns its items into drawing calls, legend entries and change notices.
 * Most drawing tests add items, call Draw on the fixture and compare what the logging drawer
 * recorded with points that P maps from graph values. The mapping exists only after a layout pass,
 * so expected pixels are worked out after Draw, not before. The later fixture adds a logarithmic
 * left axis to the same set-up, and the legend and settings tests work on the series without
 * drawing it.
 */
#include "chart/series/line_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/chart.h"
#include "chart/draw/canvas_drawer.h"
#include "chart/element/chart_extent.h"
#include "chart/legend/legend_items.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "series/series_test_support.h"

namespace velloran {
namespace {

using testing::LayOut;
using testing::NewPlainChart;
using testing::TChangeCounter;
using testing::TLoggingDrawer;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A line series with default settings on a chart without axes; Draw lays the chart out, then
// draws only the series onto the logging drawer.
class LineSeries : public ::testing::Test {
protected:
  // The member initialisers run before this body, so the chart and the series both exist when they
  // are joined.
  LineSeries() { FChart->AddSeries(FSeries); }

  void Add(double AX, double AY) { FSeries->BuiltinSource().Add(AX, AY); }
  // LayOut draws the whole chart and then clears the drawer, so afterwards the log starts with the
  // first call of the series itself. Clearing also drops the results of an earlier Draw, which
  // lets a test draw repeatedly in a loop.
  void Draw() {
    LayOut(*FChart, *FDrawer);
    FSeries->Draw(*FDrawer);
  }
  // Uses the mapping of the latest layout. A change of data, axis or extent moves these pixels
  // only once Draw has run again.
  TPoint P(double AX, double AY) const { return FChart->GraphToPixel({AX, AY}); }
  const std::vector<TPointArray> &Polylines() const { return FDrawer->Polylines; }
  // Fixes the full extent to -1 .. 11 in both directions.
  void FixExtent() {
    // The limits take effect together with their Use flags. Fixing them keeps the origin in view
    // and stops far items such as (20, 5) from widening the plot.
    TChartExtent &e = FChart->Extent();
    e.SetXMin(-1);
    e.SetYMin(-1);
    e.SetXMax(11);
    e.SetYMax(11);
    e.SetUseXMin(true);
    e.SetUseYMin(true);
    e.SetUseXMax(true);
    e.SetUseYMax(true);
  }

  std::unique_ptr<TChart> FChart = NewPlainChart();
  TLineSeries *FSeries = new TLineSeries();
  std::shared_ptr<TLoggingDrawer> FDrawer = std::make_shared<TLoggingDrawer>();
};

TEST_F(LineSeries, Defaults) {
  EXPECT_EQ(FSeries->LineType(), ltFromPrevious);
  EXPECT_TRUE(FSeries->ShowLines());
  EXPECT_FALSE(FSeries->ShowPoints());
  EXPECT_TRUE(FSeries->UseReticule());
  EXPECT_EQ(FSeries->SeriesColor(), clBlack);
  EXPECT_EQ(FSeries->LinePen().Width(), 1);
  EXPECT_EQ(FSeries->LinePen().Style(), psSolid);
  EXPECT_EQ(FSeries->LinePen().Mode(), pmCopy);
  EXPECT_EQ(FSeries->AxisIndexX(), -1);
  EXPECT_EQ(FSeries->Depth(), 0);
  EXPECT_FALSE(FSeries->Stacked());
}

// The missing item belongs to neither part: items 0 and 1 form one polyline, items 3 and 4 the
// next, and no segment bridges the gap from 1 to 3.
TEST_F(LineSeries, MissingPointBreaksTheLine) {
  Add(0, 0);
  Add(1, 1);
  Add(2, NaN);
  Add(3, 3);
  Add(4, 4);
  Draw();
  EXPECT_EQ(Polylines(), (std::vector<TPointArray>{{P(0, 0), P(1, 1)}, {P(3, 3), P(4, 4)}}));
  // A fatal assertion, because the two lines below would index past the end of a shorter log.
  ASSERT_GE(FDrawer->Log.size(), 2u);
  EXPECT_EQ(FDrawer->Log[0], "SetBrushStyleColor " + std::to_string(bsClear) + " " +
                                 TLoggingDrawer::Hex(ChartColorNone));
  EXPECT_EQ(FDrawer->Log[1], "SetPen $0 style " + std::to_string(psSolid));
}

// A polyline needs two neighbouring valid items. Items 0 and 2 each stand alone, so they show up
// only through their symbols, which the drawer records as polygons.
TEST_F(LineSeries, LonePointsBetweenMissingOnesDrawNoLine) {
  Add(0, 0);
  Add(1, NaN);
  Add(2, 2);
  FSeries->SetShowPoints(true);
  Draw();
  EXPECT_TRUE(Polylines().empty());
  ASSERT_EQ(FDrawer->Polygons.size(), 2u) << "symbols at items 0 and 2";
}

TEST_F(LineSeries, StepsGoThroughTheirCorner) {
  struct Case {
    TLineType type;
    bool rotated;
    TDoublePoint corner; // in graph values
  };
  const Case cases[] = {
      {ltStepXY, false, {1, 0}},
      {ltStepYX, false, {0, 1}},
      // Rotated, the data's X runs along graph Y: ltStepXY first moves to the next item's X.
      {ltStepXY, true, {0, 1}},
      {ltStepYX, true, {1, 0}},
  };
  Add(0, 0);
  Add(1, 1);
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.rotated ? " rotated" : ""));
    FSeries->SetLineType(c.type);
    // Giving X the left axis and Y the bottom one swaps the directions on screen. For ltStepXY
    // from (0, 0) to (1, 1) the data's X changes first, which is now graph Y, so the corner is (0,
    // 1) instead of (1, 0).
    FSeries->SetAxisIndexX(c.rotated ? 0 : -1); // the left axis
    FSeries->SetAxisIndexY(c.rotated ? 1 : -1); // the bottom axis
    Draw();
    EXPECT_EQ(Polylines(),
              (std::vector<TPointArray>{{P(0, 0), P(c.corner.X, c.corner.Y), P(1, 1)}}));
  }
}

// The plot ends at X 11; the step to (20, 5) turns there, beyond the right edge.
TEST_F(LineSeries, StepWhoseCornerLiesOutsideThePlotKeepsItsVisiblePart) {
  FixExtent();
  Add(0, 0);
  Add(20, 5);
  FSeries->SetLineType(ltStepXY);
  Draw();
  // The corner is (20, 0), so the horizontal leg is cut where it meets the right edge, at the
  // height of the first item. The vertical leg runs at X 20 and leaves no points.
  const int32_t right = FChart->GraphXToPixel(FChart->PlotExtent().B.X);
  EXPECT_EQ(Polylines(), (std::vector<TPointArray>{{P(0, 0), {right, P(0, 0).Y}}}));
}

// Lines do not join one item to the next here: each valid item gets its own polyline of two points
// starting at (0, 0), and the missing third item gets none.
TEST_F(LineSeries, FromOriginDrawsOneLinePerPoint) {
  FixExtent();
  Add(1, 1);
  Add(2, 2);
  Add(3, NaN);
  FSeries->SetLineType(ltFromOrigin);
  Draw();
  EXPECT_EQ(Polylines(), (std::vector<TPointArray>{{P(0, 0), P(1, 1)}, {P(0, 0), P(2, 2)}}));
}

// The view lies between the origin and the items: only the lines from the origin cross it.
TEST_F(LineSeries, FromOriginIsDrawnWhenOnlyItsLinesCrossThePlot) {
  Add(10, 10);
  Add(20, 20);
  // The view spans 2 to 4 in both directions. The segment from (10, 10) to (20, 20) stays outside
  // it, while the lines from (0, 0) to either item pass through it along the diagonal.
  FChart->SetViewExtent({{2, 2}, {4, 4}});
  Draw();
  EXPECT_TRUE(Polylines().empty()) << "the items' own rectangle misses the plot";
  FSeries->SetLineType(ltFromOrigin);
  FSeries->SetShowPoints(true);
  Draw();
  EXPECT_EQ(Polylines().size(), 2u);
  EXPECT_TRUE(FDrawer->Polygons.empty()) << "no symbol outside the plot";
}

TEST_F(LineSeries, NothingIsDrawnWhenTheDataMissThePlot) {
  Add(10, 10);
  Add(20, 20);
  FSeries->SetShowPoints(true);
  FSeries->Marks().SetStyle(smsValue);
  FChart->SetViewExtent({{2, 2}, {4, 4}});
  Draw();
  // The whole log must be empty, so even the pen and brush set-up is skipped, although symbols and
  // labels are switched on.
  EXPECT_TRUE(FDrawer->Log.empty());
  EXPECT_TRUE(FDrawer->Written.empty());
}

TEST_F(LineSeries, SegmentWithinOnePixelAddsNothing) {
  FixExtent();
  Add(0, 0);
  Add(5, 5);
  Add(5 + 1e-9, 5);
  Add(10, 10);
  Draw();
  // Confirms the premise after the layout: a step of 1e-9 in a range of 12 is far below one pixel.
  // Four items therefore give three points, with no repeated pixel in the polyline.
  ASSERT_EQ(P(5, 5), P(5 + 1e-9, 5));
  EXPECT_EQ(Polylines(), (std::vector<TPointArray>{{P(0, 0), P(5, 5), P(10, 10)}}));
}

// The plot ends at Y 10; items 2 and 3 lie above it.
TEST_F(LineSeries, SegmentOutsideThePlotOpensANewBatch) {
  FixExtent();
  for (TDoublePoint p : std::vector<TDoublePoint>{{0, 1}, {1, 2}, {2, 50}, {3, 60}, {4, 3}, {5, 4}})
    Add(p.X, p.Y);
  Draw();
  // With the extent fixed at 11, the line from (1, 2) to (2, 50) crosses the top near X 1.19, and
  // the one from (3, 60) to (4, 3) comes back near X 3.86. The segment between items 2 and 3 is
  // wholly outside, so the line splits into two polylines, each with one clipped point and two
  // item points.
  ASSERT_EQ(Polylines().size(), 2u);
  const int32_t top = FChart->GraphYToPixel(FChart->PlotExtent().B.Y);
  const TPointArray &first = Polylines()[0];
  const TPointArray &second = Polylines()[1];
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0], P(0, 1));
  EXPECT_EQ(first[1], P(1, 2));
  EXPECT_EQ(first[2].Y, top) << "leaves through the top edge";
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0].Y, top) << "comes back through it";
  EXPECT_LT(first[2].X, second[0].X);
  EXPECT_EQ(second[2], P(5, 4));
}

// A zigzag: consecutive points always differ in their pixel row, so no segment is dropped.
TEST_F(LineSeries, LongLinesAreSplitByTheBatchLimit) {
  constexpr int32_t count = 1'200'000;
  TListChartSource &source = FSeries->BuiltinSource();
  source.BeginUpdate();
  for (int32_t i = 0; i < count; ++i) source.Add(i, i % 2);
  source.EndUpdate();

  struct Case {
    int32_t width;
    size_t batch;
  };
  // The batch sizes are the expected point counts of a full polyline, and they depend on the pen
  // width: the wider pen gets much shorter batches.
  for (const Case c : {Case{1, 1'000'001}, Case{2, 50'001}}) {
    SCOPED_TRACE(c.width);
    FSeries->LinePen().SetWidth(c.width);
    Draw();
    const auto &lines = Polylines();
    const size_t segments = count - 1;
    const size_t perBatch = c.batch - 1;
    // Rounds the division up. The 1,199,999 segments need 2 polylines at 1,000,000 segments each,
    // and 24 at 50,000 each.
    ASSERT_EQ(lines.size(), (segments + perBatch - 1) / perBatch);
    size_t total = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
      if (k + 1 < lines.size()) {
        EXPECT_EQ(lines[k].size(), c.batch);
      }
      // The last point of a batch is repeated as the first of the next, otherwise a gap would
      // appear at the seam. Because of that shared point a polyline counts for one segment less
      // than its points.
      if (k > 0) {
        EXPECT_EQ(lines[k].front(), lines[k - 1].back()) << "continues the line";
      }
      total += lines[k].size() - 1;
    }
    EXPECT_EQ(total, segments);
    // The second batch holds the remaining 199,999 segments, hence 200,000 points.
    if (c.width == 1) {
      EXPECT_EQ(lines.back().size(), 200'000u);
    }
  }
}

TEST_F(LineSeries, DepthDrawsParallelogramsInsteadOfPolylines) {
  Add(0, 0);
  Add(1, 1);
  Add(2, 0);
  FSeries->SetDepth(5);
  FSeries->SetSeriesColor(clRed);
  FSeries->LinePen().SetStyle(psDash);
  Draw();
  EXPECT_TRUE(Polylines().empty());
  // Three items give two depth lines, each with its end points in item order and the depth set on
  // the series.
  EXPECT_EQ(FDrawer->DepthLines, (std::vector<TLoggingDrawer::TDepthLine>{{P(0, 0), P(1, 1), 5},
                                                                          {P(1, 1), P(2, 0), 5}}));
  ASSERT_GE(FDrawer->Log.size(), 4u);
  // The order of the set-up matters: the usual line set-up comes first, then a solid brush in the
  // series colour for the faces and a black outline that keeps the dash style of the line pen.
  const std::vector<std::string> setUp(FDrawer->Log.begin(), FDrawer->Log.begin() + 4);
  const auto hex = &TLoggingDrawer::Hex;
  EXPECT_EQ(setUp, (std::vector<std::string>{
                       "SetBrushStyleColor " + std::to_string(bsClear) + " " + hex(ChartColorNone),
                       "SetPen " + hex(clRed) + " style " + std::to_string(psDash),
                       "SetBrushStyleColor " + std::to_string(bsSolid) + " " + hex(clRed),
                       "SetPenStyleColor " + std::to_string(psDash) + " " + hex(clBlack),
                   }));
}

TEST_F(LineSeries, NoLinesOnlySymbols) {
  Add(0, 0);
  Add(1, 1);
  FSeries->SetLineType(ltNone);
  FSeries->SetShowPoints(true);
  Draw();
  EXPECT_TRUE(Polylines().empty());
  EXPECT_EQ(FDrawer->Polygons.size(), 2u);
  // This brush call opens the line set-up in the other tests, so its absence shows that ltNone
  // skips the set-up as well as the lines.
  const std::string lineSetUp =
      "SetBrushStyleColor " + std::to_string(bsClear) + " " + TLoggingDrawer::Hex(ChartColorNone);
  for (const std::string &call : FDrawer->Log) EXPECT_NE(call, lineSetUp);
}

TEST_F(LineSeries, ShowLinesIsAViewOfLineType) {
  TChangeCounter changes(*FChart);
  // Hiding lines stores ltNone in the line type, and showing them again changes the type only if
  // it is ltNone. That is why the last call leaves ltStepXY alone and adds no fourth notice.
  FSeries->SetShowLines(false);
  EXPECT_EQ(FSeries->LineType(), ltNone);
  FSeries->SetShowLines(true);
  EXPECT_EQ(FSeries->LineType(), ltFromPrevious);
  EXPECT_EQ(changes.Count, 2);
  FSeries->SetLineType(ltStepXY);
  FSeries->SetShowLines(true);
  EXPECT_EQ(FSeries->LineType(), ltStepXY) << "already showing lines";
  EXPECT_EQ(changes.Count, 3);
}

TEST_F(LineSeries, PenChangesReachTheChart) {
  TChangeCounter changes(*FChart);
  FSeries->SetSeriesColor(clBlue);
  EXPECT_EQ(FSeries->LinePen().Color(), clBlue);
  EXPECT_EQ(FSeries->GetSeriesColor(), clBlue);
  EXPECT_EQ(changes.Count, 1);
  FSeries->LinePen().SetWidth(3);
  EXPECT_EQ(changes.Count, 2);
  TPen pen;
  pen.SetColor(clGreen);
  // Replaces the whole pen, so the width falls from 3 back to the 1 of a fresh pen. Colour and
  // width change together but the chart hears of it once.
  FSeries->SetLinePen(pen);
  EXPECT_EQ(FSeries->SeriesColor(), clGreen);
  EXPECT_EQ(FSeries->LinePen().Width(), 1);
  EXPECT_EQ(changes.Count, 3);
}

TEST_F(LineSeries, EmptySourceDrawsNothing) {
  Draw();
  EXPECT_TRUE(Polylines().empty());
  // Each of these items lacks one coordinate, so neither yields a point, a line or a symbol,
  // whichever of X and Y is missing.
  Add(1, NaN);
  Add(NaN, 2);
  FSeries->SetShowPoints(true);
  Draw();
  EXPECT_TRUE(Polylines().empty());
  EXPECT_TRUE(FDrawer->Polygons.empty());
}

// Two Y values per item: (0; 1, 2) and (1; 2, 3).
TEST_F(LineSeries, LevelsAreDrawnOneAfterTheOther) {
  FixExtent();
  TListChartSource &source = FSeries->BuiltinSource();
  // Add fills the first level only. The second level needs a Y count of 2 and is then set item by
  // item through SetYList.
  source.SetYCount(2);
  Add(0, 1);
  Add(1, 2);
  source.SetYList(0, {2});
  source.SetYList(1, {3});
  struct Case {
    bool stacked;
    double y0, y1; // level 1
  };
  // Stacking adds the levels: 1 + 2 = 3 and 2 + 3 = 5. Unstacked, level 1 keeps its own values 2
  // and 3. Level 0 is the same in both cases and is drawn first.
  for (const Case &c : {Case{true, 3, 5}, Case{false, 2, 3}}) {
    SCOPED_TRACE(c.stacked);
    FSeries->SetStacked(c.stacked);
    Draw();
    EXPECT_EQ(Polylines(),
              (std::vector<TPointArray>{{P(0, 1), P(1, 2)}, {P(0, c.y0), P(1, c.y1)}}));
  }
}

TEST_F(LineSeries, SymbolDrawnReachesTheCanvasWhenTheDrawerHasOne) {
  Add(0, 0);
  Add(1, 1);
  FSeries->SetShowPoints(true);
  struct TRecorder {
    std::vector<int32_t> Indices;
    TCanvas *Canvas = nullptr;
    void Drawn(TChartSeries *, TCanvas &ACanvas, int32_t AIndex, TPoint) {
      Indices.push_back(AIndex);
      Canvas = &ACanvas;
    }
  } recorder;
  FSeries->SetOnDrawPointer(TSeriesPointerDrawEvent(&recorder, &TRecorder::Drawn));
  Draw();
  EXPECT_TRUE(recorder.Indices.empty()) << "the logging drawer has no canvas";

  TBitmap bitmap;
  bitmap.SetSize(400, 300);
  auto canvasDrawer = std::make_shared<TCanvasDrawer>(*bitmap.Canvas());
  // Draws straight onto the bitmap without a new layout, relying on the mapping left by the Draw
  // above. The handler now runs once per symbol, in item order.
  FSeries->Draw(*canvasDrawer);
  EXPECT_EQ(recorder.Indices, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(recorder.Canvas, bitmap.Canvas());
}

TEST_F(LineSeries, LegendEntryShowsPenAndSymbolAsConfigured) {
  FSeries->SetTitle("Data");
  Add(1, 1);
  Add(2, 2);
  struct Case {
    TLineType type;
    bool points;
    bool pen, pointer;
  };
  const Case cases[] = {{ltFromPrevious, false, true, false},
                        {ltNone, true, false, true},
                        {ltStepYX, true, true, true}};
  for (const Case &c : cases) {
    FSeries->SetLineType(c.type);
    FSeries->SetShowPoints(c.points);
    TChartLegendItems items;
    FSeries->AddLegendItems(items);
    ASSERT_EQ(items.Count(), 1);
    auto *entry = dynamic_cast<TLegendItemLinePointer *>(&items[0]);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Text(), "Data");
    // Compares addresses, not contents: the entry refers to the pen and pointer of the series
    // itself, and holds null for whichever part is not shown.
    EXPECT_EQ(entry->Pen(), c.pen ? &FSeries->LinePen() : nullptr);
    EXPECT_EQ(entry->Pointer(), c.pointer ? &FSeries->Pointer() : nullptr);
  }
}

TEST_F(LineSeries, LegendEntryPerPoint) {
  // Only this item carries a colour of its own. With one entry per point, each text is the item's
  // Y value put through the format, so 10 gives "10".
  FSeries->BuiltinSource().Add(1, 10, "", clRed);
  FSeries->BuiltinSource().Add(2, 20);
  FSeries->SetSeriesColor(clBlue);
  FSeries->Legend().SetMultiplicity(lmPoint);
  FSeries->Legend().SetFormat("%0:.9g");
  TChartLegendItems items;
  FSeries->AddLegendItems(items);
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items[0].Text(), "10");
  EXPECT_EQ(items[0].Color(), clRed);
  EXPECT_EQ(items[1].Text(), "20");
  EXPECT_EQ(items[1].Color(), clBlue) << "the series colour for an item without one";
  EXPECT_EQ(items[1].Owner(), FSeries);
}

TEST_F(LineSeries, AssignCopiesTheLineSettings) {
  // The source series belongs to no chart and uses values unlike the defaults, so each check fails
  // if its setting is not copied.
  TLineSeries other;
  other.SetLineType(ltStepYX);
  other.SetShowPoints(true);
  other.SetSeriesColor(clRed);
  other.SetTitle("copy");
  other.SetAxisIndexY(0);
  other.Pointer().SetStyle(psCircle);
  FSeries->Assign(other);
  EXPECT_EQ(FSeries->LineType(), ltStepYX);
  EXPECT_TRUE(FSeries->ShowPoints());
  EXPECT_EQ(FSeries->SeriesColor(), clRed);
  EXPECT_EQ(FSeries->Title(), "copy");
  EXPECT_EQ(FSeries->AxisIndexY(), 0);
  EXPECT_EQ(FSeries->Pointer().Style(), psCircle);
}

// The left axis maps through log10 and the series names it for Y: a value 0 becomes -infinity,
// and the line meets the lower edge of the plot at that item's X.
class LogLineSeries : public LineSeries {
protected:
  LogLineSeries() {
    // The transform joins the chain, the chain goes to the left axis, and the series then names
    // that axis for Y. Without the last step its values would not pass through the logarithm.
    FLog.SetBase(10);
    FLog.SetTransformations(&FChain);
    FChart->AxisList()[0]->SetTransformations(&FChain);
    FSeries->SetAxisIndexY(0);
  }
  // A is the lower corner of the plot extent, so this is the pixel row of the bottom edge, valid
  // after a layout.
  int32_t Bottom() const { return FChart->GraphYToPixel(FChart->PlotExtent().A.Y); }

  TChartAxisTransformations FChain;
  TLogarithmAxisTransform FLog;
};

TEST_F(LogLineSeries, ZeroValueMeetsTheLowerEdgeInOnePolyline) {
  Add(1, 10);
  Add(2, 0);
  Add(3, 100);
  FSeries->SetShowPoints(true);
  Draw();
  // Expected points are in graph units after the logarithm: 10 becomes 1 and 100 becomes 2. Unlike
  // a missing value, the zero does not break the line, which goes down to the edge and back up
  // within one polyline.
  EXPECT_EQ(Polylines(), (std::vector<TPointArray>{{P(1, 1), {P(2, 0).X, Bottom()}, P(3, 2)}}));
  EXPECT_EQ(FDrawer->Polygons.size(), 2u) << "no symbol at item 2";
}

TEST_F(LogLineSeries, TwoZeroValuesInARowLeaveAndReturnThroughTheEdge) {
  Add(1, 10);
  Add(2, 0);
  Add(3, 0);
  Add(4, 100);
  Draw();
  // The segment between the two zeros lies wholly below the plot and is left out, which ends the
  // first polyline at X 2 and starts the second at X 3.
  EXPECT_EQ(Polylines(), (std::vector<TPointArray>{{P(1, 1), {P(2, 0).X, Bottom()}},
                                                   {{P(3, 0).X, Bottom()}, P(4, 2)}}));
}

} // namespace
} // namespace velloran
