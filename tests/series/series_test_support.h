// tests/series/series_test_support.h
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "chart/core/chart.h"
#include "chart/core/chart_marks.h"
#include "chart/core/chart_series_legend.h"
#include "chart/core/chart_shadow.h"
#include "chart/core/legend_items.h"
#include "chart/data/listener.h"
#include "chart/draw/basic_drawer.h"
#include "chart/series/basic_point_series.h"
#include "platform/brush.h"
#include "platform/pen.h"

namespace velloran::testing {

// A drawer without a canvas that logs what the series ask of it: the geometry of every
// polyline, polygon, depth line and text, and the order of the calls with their settings.
// Text measures 10 pixels per character and 12 pixels high.
class TLoggingDrawer : public TBasicDrawer {
public:
  struct TDepthLine {
    TPoint A;
    TPoint B;
    int32_t Depth;
    friend bool operator==(const TDepthLine &, const TDepthLine &) = default;
  };
  struct TText {
    TPoint Pos;
    std::string Text;
    friend bool operator==(const TText &, const TText &) = default;
  };

  std::vector<TPointArray> Polylines;
  std::vector<TPointArray> Polygons;
  std::vector<TDepthLine> DepthLines;
  std::vector<TText> Texts;
  // One short entry per call, e.g. "Polyline", "SetPen 1 0", "SetBrushStyleColor 1 536870912".
  std::vector<std::string> Calls;

  void Clear() {
    Polylines.clear();
    Polygons.clear();
    DepthLines.clear();
    Texts.clear();
    Calls.clear();
  }

  void Polyline(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) override {
    const auto slice =
        APoints.subspan(static_cast<size_t>(AStartIndex), static_cast<size_t>(ANumPts));
    Polylines.emplace_back(slice.begin(), slice.end());
    Calls.push_back("Polyline");
  }
  void Polygon(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) override {
    if (ANumPts < 0) ANumPts = static_cast<int32_t>(APoints.size()) - AStartIndex;
    const auto slice =
        APoints.subspan(static_cast<size_t>(AStartIndex), static_cast<size_t>(ANumPts));
    Polygons.emplace_back(slice.begin(), slice.end());
    Calls.push_back("Polygon");
  }
  void DrawDepthLine(TPoint AP1, TPoint AP2, int32_t ADepth) override {
    DepthLines.push_back({AP1, AP2, ADepth});
    Calls.push_back("DrawDepthLine");
  }
  void SetPen(const TPen *APen) override {
    Calls.push_back(APen == nullptr ? "SetPen none"
                                    : "SetPen " + std::to_string(APen->Width()) + " " +
                                          std::to_string(APen->Color()));
  }
  void SetPenStyleColor(TPenStyle AStyle, TChartColor AColor) override {
    Calls.push_back("SetPenStyleColor " + std::to_string(AStyle) + " " + std::to_string(AColor));
  }
  void SetBrushStyleColor(TBrushStyle AStyle, TChartColor AColor) override {
    Calls.push_back("SetBrushStyleColor " + std::to_string(AStyle) + " " + std::to_string(AColor));
  }
  void SetBrush(const TBrush &) override { Calls.push_back("SetBrush"); }

  void WriteTextLine(int32_t AX, int32_t AY, const std::string &AText) override {
    Texts.push_back({{AX, AY}, AText});
  }
  TPoint TextLineExtent(const std::string &AText) override {
    return {static_cast<int32_t>(AText.size()) * 10, 12};
  }
  double FontAngleRadians() override { return 0; }

  void AddFontRotation(int32_t) override {}
  void BeginClip(const TRect &) override {}
  void BeginClip() override {}
  void EndClip() override {}
  void Ellipse(int32_t, int32_t, int32_t, int32_t) override {}
  void FillRect(int32_t, int32_t, int32_t, int32_t) override {}
  TChartColor GetBrushColor() override { return 0; }
  void Line(int32_t, int32_t, int32_t, int32_t) override {}
  void Line(TPoint, TPoint) override {}
  void LineTo(int32_t, int32_t) override {}
  void MoveTo(int32_t, int32_t) override {}
  void UseThinPen(TChartColor) override {}
  void PieSector(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void Rectangle(const TRect &) override {}
  void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
  void ResetFontRotation() override {}
  void SetAntialiasingMode(TChartAntialiasingMode) override {}
  void SetBrushColor(TChartColor) override {}
  void SetFont(const TFont &) override {}
  void SetTransparency(TChartTransparency) override {}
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
