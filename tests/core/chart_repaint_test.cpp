// Any number of changes between two paints cost one paint: every change only asks the platform
// for a repaint, and the platform merges the requests.
#include <gtest/gtest.h>

#include <QTest>

#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/series/line_series.h"

namespace velloran {
namespace {

struct TPaintCounter {
  int FPaints = 0;
  void AfterPaint(TChart *) { ++FPaints; }
};

TEST(ChartRepaint, ManyChangesBetweenPaintsCostOnePaint) {
  TChart chart;
  auto *series = new TLineSeries(&chart);
  chart.AddSeries(series);
  TPaintCounter counter;
  chart.SetOnAfterPaint(TChartEvent(&counter, &TPaintCounter::AfterPaint));
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  QTest::qWait(50);
  counter.FPaints = 0;

  for (int i = 0; i < 10000; ++i) series->ListSource()->Add(i, i % 7);
  chart.SetBackColor(clWhite);
  series->SetShowPoints(true);
  QTest::qWait(50);

  EXPECT_EQ(counter.FPaints, 1);
  QTest::qWait(50);
  EXPECT_EQ(counter.FPaints, 1) << "nothing changed after the paint";
}

} // namespace
} // namespace velloran
