/*
 * Builds charts with three known points, moves the pointer without a pressed button and checks
 * where the reticule lands and which point the chart reports. The chart calls the recorder through
 * its draw event, so position and report are checked separately. Moves go in as pixels that the
 * painted chart's own mapping made from graph positions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "chart/data/list_source.h"
#include "chart/series/line_series.h"
#include "chart/tools/reticule_tool.h"
#include "tools/tool_test_support.h"

namespace velloran {
namespace {

using testing::TShownChart;

struct TReticuleCall {
  int32_t SeriesIndex;
  int32_t Index;
  TDoublePoint Data;
};

struct TReticuleRecorder {
  std::vector<TReticuleCall> Calls;
  void Draw(TChart *, int32_t ASeriesIndex, int32_t AIndex, const TDoublePoint &AData) {
    Calls.push_back({ASeriesIndex, AIndex, AData});
  }
};

// Two series: (0, 0), (4, 8) and (10, 2); the reticule follows the nearest point.
struct TReticuleChart : TShownChart {
  TReticuleRecorder Recorder;
  TReticuleChart() {
    auto *first = new TLineSeries();
    first->ListSource()->Add(0, 0);
    first->ListSource()->Add(4, 8);
    Chart.AddSeries(first);
    auto *second = new TLineSeries();
    second->ListSource()->Add(10, 2);
    Chart.AddSeries(second);
    // The event is connected before Paint, so a call made during this or a later painting would
    // also be in Calls and upset the counts the tests expect.
    Chart.SetOnDrawReticule({&Recorder, &TReticuleRecorder::Draw});
    Paint();
  }
  TPoint Pixel(double AX, double AY) const { return Chart.GraphToPixel({AX, AY}); }
};

TEST(ReticuleTool, DoesNothingWithoutAReticuleMode) {
  TReticuleChart shown;
  shown.Move(shown.Pixel(4, 8));
  EXPECT_EQ(shown.Chart.ReticulePos(), (TPoint{-1, -1}));
  EXPECT_TRUE(shown.Recorder.Calls.empty());
}

TEST(ReticuleTool, MovesTheReticuleToTheNearestPoint) {
  struct TCase {
    const char *Name;
    TReticuleMode Mode;
    TDoublePoint Pointer; // graph position of the pointer
    int32_t SeriesIndex, Index;
    TDoublePoint Data;
  };
  // At (4.5, 2) the X distances to the three points are 4.5, 0.5 and 5.5 and the Y distances 2, 6
  // and 0, so the same pointer gives a different point in the two line modes.
  const TCase cases[] = {
      {"cross: both distances", rmCross, {5, 7}, 0, 1, {4, 8}},
      {"cross: in the second series", rmCross, {9, 3}, 1, 0, {10, 2}},
      // Near (4, 8) in X, near (10, 2) in Y.
      {"vertical lines look at X only", rmVertical, {4.5, 2}, 0, 1, {4, 8}},
      {"horizontal lines look at Y only", rmHorizontal, {4.5, 2}, 1, 0, {10, 2}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TReticuleChart shown;
    shown.Chart.SetReticuleMode(c.Mode);
    shown.Paint();
    shown.Move(shown.Pixel(c.Pointer.X, c.Pointer.Y));
    EXPECT_EQ(shown.Chart.ReticulePos(), shown.Pixel(c.Data.X, c.Data.Y));
    ASSERT_EQ(shown.Recorder.Calls.size(), 1u);
    EXPECT_EQ(shown.Recorder.Calls[0].SeriesIndex, c.SeriesIndex);
    EXPECT_EQ(shown.Recorder.Calls[0].Index, c.Index);
    EXPECT_EQ(shown.Recorder.Calls[0].Data, c.Data);
  }
}

} // namespace
} // namespace velloran
