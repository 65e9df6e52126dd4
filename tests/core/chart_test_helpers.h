// tests/core/chart_test_helpers.h
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>

#include "chart/core/chart.h"
#include "chart/data/listener.h"
#include "tests/core/chart_test_support.h"

// The chart tests' shorthands, shared by the test programs of the chart control.
namespace velloran {
namespace {

using testing::TChartLogDrawer;
using testing::TTestSeries;

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TTestSeries *AddTestSeries(TChart &AChart, std::initializer_list<TDoublePoint> APoints,
                           const std::string &AName = "S") {
  auto *series = new TTestSeries(AName);
  series->SetPoints(APoints);
  AChart.AddSeries(series);
  return series;
}

// Counts the broadcasts of a chart's style changes.
struct TBroadcastCounter {
  int Count = 0;
  void Heard(TObject *) { ++Count; }
  TListener Listener{TNotifyHandler(this, &TBroadcastCounter::Heard)};
};

// Runs a drawing pass without a canvas.
void DrawPass(TChart &AChart, const TRect &ARect) {
  TChartLogDrawer drawer;
  AChart.Draw(drawer, ARect);
}

void ExpectRect(const TDoubleRect &AActual, TDoubleRect AExpected) {
  EXPECT_DOUBLE_EQ(AActual.A.X, AExpected.A.X);
  EXPECT_DOUBLE_EQ(AActual.A.Y, AExpected.A.Y);
  EXPECT_DOUBLE_EQ(AActual.B.X, AExpected.B.X);
  EXPECT_DOUBLE_EQ(AActual.B.Y, AExpected.B.Y);
}

} // namespace
} // namespace velloran
