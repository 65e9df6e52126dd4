// tests/axis/axis_test_support.h
#pragma once

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "chart/axis/axis_draw_helper.h"
#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/axis/coord_transformer.h"
#include "chart/data/chart_types.h"
#include "chart/data/list_source.h"
#include "chart/transform/axis_transform.h"
#include "platform/exception.h"
#include "support/log_drawer.h"

namespace velloran::testing {

// Graph values mapped linearly onto a plot rectangle, as the chart maps them after a layout
// without margins: the extent's X range onto Left .. Right, its Y range onto Bottom .. Top.
class TTestMapper : public ICoordTransformer {
public:
  TDoublePoint Scale{1, 1};
  TDoublePoint Offset{0, 0};

  void Fit(const TRect &APlot, const TDoubleRect &AExtent) {
    Scale.X = (APlot.Right - APlot.Left) / (AExtent.B.X - AExtent.A.X);
    Offset.X = APlot.Left - AExtent.A.X * Scale.X;
    Scale.Y = (APlot.Top - APlot.Bottom) / (AExtent.B.Y - AExtent.A.Y);
    Offset.Y = APlot.Bottom - AExtent.A.Y * Scale.Y;
  }

  int32_t GraphXToPixel(double AX) const override { return ToPixel(AX * Scale.X + Offset.X); }
  int32_t GraphYToPixel(double AY) const override { return ToPixel(AY * Scale.Y + Offset.Y); }

private:
  static int32_t ToPixel(double AValue) {
    if (std::isnan(AValue)) throw ERangeError();
    constexpr double limit = 2147483647.0;
    AValue = AValue < -limit ? -limit : AValue > limit ? limit : AValue;
    return static_cast<int32_t>(std::nearbyint(AValue));
  }
};

// Marks taken from a list source: exactly the given values (X and Y alike), each labelled
// with its value.
struct TFixedMarks {
  TListChartSource Source;
  explicit TFixedMarks(std::initializer_list<double> AValues) {
    for (double v : AValues) Source.Add(v, v);
  }
};

// Maps the value 40 to NaN, which no image coordinate stands for.
class THoleTransform : public TAxisTransform {
public:
  double AxisToGraph(double AX) const override { return AX == 40 ? std::nan("") : AX; }
};

inline std::string PointText(TPoint AP) { return PointsText({&AP, 1}); }

// The shared log drawer with text lines 12 pixels high, which also logs the rectangles filled,
// the colour of thin pens and the transparency.
class TAxisLogDrawer : public TLogDrawer {
public:
  TAxisLogDrawer() : TLogDrawer(12) {}

  void FillRect(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override {
    Log.push_back("FillRect " + PointsText(std::vector<TPoint>{{AX1, AY1}, {AX2, AY2}}));
  }
  void UseThinPen(TChartColor AColor) override { Log.push_back("UseThinPen " + Hex(AColor)); }
  void SetTransparency(TChartTransparency AValue) override {
    Log.push_back("SetTransparency " + std::to_string(AValue));
  }
};

// The axes' share of a drawing pass without a chart: a list with its axes, a fixed plot
// rectangle and extent, a linear mapping between them and a logging drawer. By default X runs
// from 0 to 10 over 300 pixels and Y from 0 to 100 over 200 pixels.
struct TAxisBench {
  TChartAxisList List{nullptr};
  TRect PlotRect{50, 20, 350, 220};
  TDoubleRect Extent{{0, 0}, {10, 100}};
  std::shared_ptr<TAxisLogDrawer> Drawer = std::make_shared<TAxisLogDrawer>();
  TTestMapper Mapper;
  TRect Margins;

  TChartAxis &AddAxis(TChartAxisAlignment AAlign) {
    TChartAxis &axis = List.Add();
    axis.SetAlignment(AAlign);
    return axis;
  }

  // BuildGroups, NewDrawHelper, one Measure and Place, as one round of the chart's layout.
  void Layout(int32_t ADepth = 0) {
    Mapper.Fit(PlotRect, Extent);
    List.BuildGroups();
    for (TChartAxis *axis : List) axis->NewDrawHelper(*Drawer, Mapper, PlotRect, ADepth);
    List.Measure(Extent, ADepth, Margins);
    List.Place(PlotRect);
  }

  std::vector<double> MarkValues(const TChartAxis &AAxis) const {
    std::vector<double> result;
    for (const auto &m : AAxis.MarkValues()) result.push_back(m.Value);
    return result;
  }
  std::vector<std::string> MarkTexts(const TChartAxis &AAxis) const {
    std::vector<std::string> result;
    for (const auto &m : AAxis.MarkValues()) result.push_back(m.Text);
    return result;
  }
};

} // namespace velloran::testing
