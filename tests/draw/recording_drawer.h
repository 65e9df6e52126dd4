// tests/draw/recording_drawer.h
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "chart/draw/basic_drawer.h"

namespace velloran::testing {

// A drawer without a canvas: text is measured as 10 pixels per character and 12 pixels high,
// and the polygons and text lines it is asked for are recorded.
class TRecordingDrawer : public TBasicDrawer {
public:
  struct TTextLine {
    TPoint Pos;
    std::string Text;
    friend bool operator==(const TTextLine &, const TTextLine &) = default;
  };

  int32_t Orientation = 0;
  std::vector<TTextLine> Written;
  std::vector<TPointArray> Polygons;
  // Also receives the written lines, for tests that outlive the drawer.
  std::vector<TTextLine> *Sink = nullptr;

  void WriteTextLine(int32_t AX, int32_t AY, const std::string &AText) override {
    Written.push_back({{AX, AY}, AText});
    if (Sink) Sink->push_back({{AX, AY}, AText});
  }
  TPoint TextLineExtent(const std::string &AText) override {
    return {static_cast<int32_t>(AText.size()) * 10, 12};
  }
  double FontAngleRadians() override { return Orientation / 10.0 * std::numbers::pi / 180; }

  void Polygon(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) override {
    const auto slice = APoints.subspan(AStartIndex, ANumPts);
    Polygons.emplace_back(slice.begin(), slice.end());
  }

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
  void Polyline(std::span<const TPoint>, int32_t, int32_t) override {}
  void UseThinPen(TChartColor) override {}
  void PieSector(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void Rectangle(const TRect &) override {}
  void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
  void ResetFontRotation() override {}
  void SetAntialiasingMode(TChartAntialiasingMode) override {}
  void SetBrushColor(TChartColor) override {}
  void SetBrush(const TBrush &) override {}
  void SetBrushStyleColor(TBrushStyle, TChartColor) override {}
  void SetFont(const TFont &) override {}
  void SetPen(const TPen *) override {}
  void SetPenStyleColor(TPenStyle, TChartColor) override {}
  void SetTransparency(TChartTransparency) override {}
};

} // namespace velloran::testing
