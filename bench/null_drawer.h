// bench/null_drawer.h
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "chart/draw/basic_drawer.h"

namespace velloran {

// A drawer that takes every call and draws nothing, so that a benchmark shows the caller's own
// work. Text is 7 pixels per character and 13 high; the points of the polylines are counted, so
// that what a walk produced is used.
class TNullDrawer : public TBasicDrawer {
public:
  int64_t PointsDrawn = 0;

  void Polyline(std::span<const TPoint>, int32_t, int32_t ANumPts) override {
    PointsDrawn += ANumPts;
  }
  void Polygon(std::span<const TPoint>, int32_t, int32_t) override {}
  void WriteTextLine(int32_t, int32_t, const std::string &) override {}
  TPoint TextLineExtent(const std::string &AText) override {
    return {static_cast<int32_t>(AText.size()) * 7, 13};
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
  void SetBrush(const TBrush &) override {}
  void SetBrushStyleColor(TBrushStyle, TChartColor) override {}
  void SetFont(const TFont &) override {}
  void SetPen(const TPen *) override {}
  void SetPenStyleColor(TPenStyle, TChartColor) override {}
  void SetTransparency(TChartTransparency) override {}
};

} // namespace velloran
