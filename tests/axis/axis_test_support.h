// tests/axis/axis_test_support.h
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/axis/coord_transformer.h"
#include "chart/data/chart_types.h"
#include "chart/draw/basic_drawer.h"
#include "platform/exception.h"
#include "platform/font.h"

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

inline std::string PointText(TPoint AP) {
  return '(' + std::to_string(AP.X) + ',' + std::to_string(AP.Y) + ')';
}

// A drawer without a canvas that logs the calls the axes make, one text per call. Every line
// of text is 10 pixels per character wide and 12 high; Scale multiplies by ScaleFactor; the
// font orientation follows SetFont.
class TAxisLogDrawer : public TBasicDrawer {
public:
  int32_t ScaleFactor = 1;
  int32_t Orientation = 0;
  std::vector<std::string> Log;

  // The calls whose text starts with APrefix.
  std::vector<std::string> Calls(const std::string &APrefix) const {
    std::vector<std::string> result;
    for (const auto &entry : Log)
      if (entry.rfind(APrefix, 0) == 0) result.push_back(entry);
    return result;
  }

  void WriteTextLine(int32_t AX, int32_t AY, const std::string &AText) override {
    Add("Text " + PointText({AX, AY}) + ' ' + AText);
  }
  TPoint TextLineExtent(const std::string &AText) override {
    return {static_cast<int32_t>(AText.size()) * 10, 12};
  }
  double FontAngleRadians() override { return Orientation / 10.0 * std::numbers::pi / 180; }
  int32_t Scale(int32_t ADistance) override { return ADistance * ScaleFactor; }

  void Line(TPoint AP1, TPoint AP2) override {
    Add("Line " + PointText(AP1) + ' ' + PointText(AP2));
  }
  void Line(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override {
    Line(TPoint{AX1, AY1}, TPoint{AX2, AY2});
  }
  void FillRect(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override {
    Add("FillRect " + PointText({AX1, AY1}) + ' ' + PointText({AX2, AY2}));
  }
  void Polygon(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) override {
    Add("Polygon" + Points(APoints.subspan(AStartIndex, ANumPts)));
  }
  void Polyline(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) override {
    Add("Polyline" + Points(APoints.subspan(AStartIndex, ANumPts)));
  }
  void SetFont(const TFont &AFont) override {
    Orientation = AFont.Orientation();
    Add("SetFont");
  }
  void SetPen(const TPen *APen) override {
    Add("SetPen " + Hex(APen->Color()) + " style " + std::to_string(APen->Style()));
  }
  void SetPenStyleColor(TPenStyle AStyle, TChartColor AColor) override {
    Add("SetPenStyleColor " + std::to_string(AStyle) + ' ' + Hex(AColor));
  }
  void UseThinPen(TChartColor AColor) override { Add("UseThinPen " + Hex(AColor)); }
  void SetBrush(const TBrush &ABrush) override {
    Add("SetBrush " + Hex(ABrush.Color()) + " style " + std::to_string(ABrush.Style()));
  }
  void SetBrushColor(TChartColor AColor) override { Add("SetBrushColor " + Hex(AColor)); }
  void SetBrushStyleColor(TBrushStyle AStyle, TChartColor AColor) override {
    Add("SetBrushStyleColor " + std::to_string(AStyle) + ' ' + Hex(AColor));
  }
  void SetTransparency(TChartTransparency AValue) override {
    Add("SetTransparency " + std::to_string(AValue));
  }
  void BeginClip(const TRect &) override { Add("BeginClip rect"); }
  void BeginClip() override { Add("BeginClip"); }
  void EndClip() override { Add("EndClip"); }

  void AddFontRotation(int32_t) override {}
  void Ellipse(int32_t, int32_t, int32_t, int32_t) override {}
  TChartColor GetBrushColor() override { return 0; }
  void LineTo(int32_t, int32_t) override {}
  void MoveTo(int32_t, int32_t) override {}
  void PieSector(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void Rectangle(const TRect &) override {}
  void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
  void ResetFontRotation() override { Orientation = 0; }
  void SetAntialiasingMode(TChartAntialiasingMode) override {}

  static std::string Hex(TChartColor AColor) {
    std::ostringstream s;
    s << "$" << std::hex << std::uppercase << AColor;
    return s.str();
  }

private:
  static std::string Points(std::span<const TPoint> APoints) {
    std::string result;
    for (TPoint p : APoints) result += ' ' + PointText(p);
    return result;
  }
  void Add(std::string AEntry) { Log.push_back(std::move(AEntry)); }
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
