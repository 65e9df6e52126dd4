// tests/series/series_test_support.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/core/chart.h"
#include "chart/data/listener.h"
#include "chart/element/chart_marks.h"
#include "chart/element/chart_shadow.h"
#include "chart/legend/chart_series_legend.h"
#include "chart/legend/legend_items.h"
#include "chart/series/basic_point_series.h"
#include "support/log_drawer.h"

namespace velloran::testing {

// The shared logging drawer, which also keeps the depth lines it is asked for (and logs them
// instead of drawing their parallelograms as polygons).
class TLoggingDrawer : public TLogDrawer {
public:
  struct TDepthLine {
    TPoint A;
    TPoint B;
    int32_t Depth;
    friend bool operator==(const TDepthLine &, const TDepthLine &) = default;
  };

  std::vector<TDepthLine> DepthLines;

  void DrawDepthLine(TPoint AP1, TPoint AP2, int32_t ADepth) override {
    DepthLines.push_back({AP1, AP2, ADepth});
    Log.push_back("DrawDepthLine " + PointsText(std::vector{AP1, AP2}) + " " +
                  std::to_string(ADepth));
  }

  // Forgets everything drawn so far.
  void Clear() {
    Log.clear();
    Polygons.clear();
    Polylines.clear();
    Written.clear();
    DepthLines.clear();
  }
};

// A point series that draws only what the base class offers: the cache of the visible items,
// their symbols and their labels; one plain legend entry with its title.
class TTestPointSeries : public TBasicPointSeries {
public:
  using TBasicPointSeries::TBasicPointSeries;

  int32_t DrawCount = 0;

  void Draw(IChartDrawer &ADrawer) override {
    ++DrawCount;
    CacheGraphPoints(Chart()->PlotExtent(), true);
    DrawItemSymbols(ADrawer);
    DrawItemLabels(ADrawer);
  }
  void AddOwnLegendItems(TChartLegendItems &AItems) override {
    AItems.Add<TLegendItem>(LegendTitle());
  }
};

// Counts the style changes a chart broadcasts.
class TChangeCounter {
public:
  explicit TChangeCounter(TChart &AChart) { AChart.Broadcaster()->Subscribe(&FListener); }

  int Count = 0;
  TObject *LastSender = nullptr;

private:
  void Changed(TObject *ASender) {
    ++Count;
    LastSender = ASender;
  }

  TListener FListener{nullptr, TNotifyHandler(this, &TChangeCounter::Changed)};
};

// A chart of 400 x 300 pixels without axes, so that the mapping is fixed by the data alone.
inline std::unique_ptr<TChart> NewPlainChart() {
  auto chart = std::make_unique<TChart>();
  chart->SetBounds(0, 0, 400, 300);
  chart->SetAxisVisible(false);
  return chart;
}

// Runs a drawing pass, which fixes the extents and the mapping, then forgets what it drew.
inline void LayOut(TChart &AChart, TLoggingDrawer &ADrawer) {
  AChart.Draw(ADrawer, AChart.ClientRect());
  ADrawer.Clear();
}

} // namespace velloran::testing
