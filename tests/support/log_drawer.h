// tests/support/log_drawer.h
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "chart/draw/basic_drawer.h"
#include "platform/brush.h"
#include "platform/exception.h"
#include "platform/font.h"
#include "platform/pen.h"
#include "platform/point_slice.h"

namespace velloran::testing {

// Puts a space between points but none at the ends, so (0,0) and (1,1) read "(0,0) (1,1)". An
// empty span gives an empty text.
inline std::string PointsText(std::span<const TPoint> APoints) {
  std::ostringstream s;
  for (size_t i = 0; i < APoints.size(); ++i)
    s << (i ? " " : "") << '(' << APoints[i].X << ',' << APoints[i].Y << ')';
  return s.str();
}

// Writes the edges in the order left, top, right, bottom, so a 400 x 300 rectangle at the origin
// reads "(0,0,400,300)".
inline std::string RectText(const TRect &ARect) {
  return '(' + std::to_string(ARect.Left) + ',' + std::to_string(ARect.Top) + ',' +
         std::to_string(ARect.Right) + ',' + std::to_string(ARect.Bottom) + ')';
}

// A drawer without a canvas that logs the calls made to it, one text per call, and keeps the
// polygons, polylines and text lines it is asked for. Every line of text is CharWidth pixels per
// character wide and LineHeight high; Scale multiplies by ScaleFactor; the font orientation
// follows SetFont and AddFontRotation (or is set directly). Slices of point arrays are taken as
// the canvas drawer takes them: nothing for an empty one, ERangeError for one outside the array.
class TLogDrawer : public TBasicDrawer {
public:
  struct TTextLine {
    TPoint Pos;
    std::string Text;
    // Lets tests compare whole vectors of written lines, position and text together.
    friend bool operator==(const TTextLine &, const TTextLine &) = default;
  };

  explicit TLogDrawer(int32_t ALineHeight = 13) : LineHeight(ALineHeight) {}

  int32_t CharWidth = 10;
  int32_t LineHeight;
  int32_t ScaleFactor = 1;
  // In tenths of a degree, as FontAngleRadians reads it.
  int32_t Orientation = 0;
  std::vector<std::string> Log;
  // Holds copies of the points actually drawn, one array per call, so callers may reuse their
  // buffers afterwards.
  std::vector<TPointArray> Polygons;
  std::vector<TPointArray> Polylines;
  std::vector<TTextLine> Written;
  // Also receives the written lines, for tests that outlive the drawer.
  std::vector<TTextLine> *Sink = nullptr;

  // The calls whose text starts with APrefix.
  std::vector<std::string> Calls(const std::string &APrefix) const {
    // Searching backwards from position 0 can match only at the very start. A prefix that begins a
    // longer call name matches that too: "SetPen" also returns the "SetPenStyleColor" entries,
    // while "SetPen " does not.
    std::vector<std::string> result;
    for (const auto &entry : Log)
      if (entry.rfind(APrefix, 0) == 0) result.push_back(entry);
    return result;
  }

  void WriteTextLine(int32_t AX, int32_t AY, const std::string &AText) override {
    Written.push_back({{AX, AY}, AText});
    // The sink is not owned and must stay alive for as long as lines are written to it.
    if (Sink) Sink->push_back({{AX, AY}, AText});
    Add("Text (" + std::to_string(AX) + ',' + std::to_string(AY) + ") " + AText);
  }
  TPoint TextLineExtent(const std::string &AText) override {
    // Counts bytes, so a character encoded in several bytes is measured as several. "Data" is 40
    // pixels wide at the default width.
    return {static_cast<int32_t>(AText.size()) * CharWidth, LineHeight};
  }
  // Turns tenths of a degree into radians: 900 becomes 90 degrees, or half of pi.
  double FontAngleRadians() override { return Orientation / 10.0 * std::numbers::pi / 180; }
  int32_t Scale(int32_t ADistance) override { return ADistance * ScaleFactor; }

  void Polygon(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) override {
    // SliceLength settles how many points are meant from the array, the start and the requested
    // count. A result of zero or less leaves no trace in Polygons or the log.
    const int64_t count = SliceLength(APoints, AStartIndex, ANumPts);
    if (count <= 0) return;
    const auto slice = PointSlice(APoints, AStartIndex, count);
    Polygons.emplace_back(slice.begin(), slice.end());
    Add("Polygon " + PointsText(slice));
  }
  void Polyline(std::span<const TPoint> APoints, int32_t AStartIndex, int32_t ANumPts) override {
    // Returns before the slice is looked at, so a count of zero or less is ignored whatever the
    // start index is.
    if (ANumPts <= 0) return;
    const auto slice = PointSlice(APoints, AStartIndex, ANumPts);
    Polylines.emplace_back(slice.begin(), slice.end());
    Add("Polyline " + PointsText(slice));
  }
  // Single lines go to the log only and do not appear in Polylines.
  void Line(TPoint AP1, TPoint AP2) override { Add("Line " + PointsText(std::vector{AP1, AP2})); }
  void Line(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override {
    // Forwards to the other overload, so both ways of asking for a line leave the same text.
    Line(TPoint{AX1, AY1}, TPoint{AX2, AY2});
  }
  void Ellipse(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override {
    Add("Ellipse " + PointsText(std::vector<TPoint>{{AX1, AY1}, {AX2, AY2}}));
  }
  void PutPixel(int32_t AX, int32_t AY, TChartColor AColor) override {
    Add("PutPixel (" + std::to_string(AX) + ',' + std::to_string(AY) + ") " + Hex(AColor));
  }
  void AddFontRotation(int32_t ADelta) override {
    // Adds to the current orientation, whereas SetFont replaces it, so the order of the two calls
    // decides the angle.
    Orientation += ADelta;
    Add("AddFontRotation " + std::to_string(ADelta));
  }
  void SetFont(const TFont &AFont) override {
    Orientation = AFont.Orientation();
    Add("SetFont");
  }
  void SetPen(const TPen *APen) override {
    // A null pen is accepted and logged under its own text, as there is no colour or style to
    // read.
    if (!APen) {
      Add("SetPen none");
      return;
    }
    Add("SetPen " + Hex(APen->Color()) + " style " + std::to_string(APen->Style()));
  }
  void SetPenStyleColor(TPenStyle AStyle, TChartColor AColor) override {
    Add("SetPenStyleColor " + std::to_string(AStyle) + ' ' + Hex(AColor));
  }
  void SetBrush(const TBrush &ABrush) override {
    // Colour comes before style here, while SetBrushStyleColor logs the style first. Expected
    // texts have to follow the order of the call they check.
    Add("SetBrush " + Hex(ABrush.Color()) + " style " + std::to_string(ABrush.Style()));
  }
  void SetBrushColor(TChartColor AColor) override { Add("SetBrushColor " + Hex(AColor)); }
  void SetBrushStyleColor(TBrushStyle AStyle, TChartColor AColor) override {
    Add("SetBrushStyleColor " + std::to_string(AStyle) + ' ' + Hex(AColor));
  }
  // The clip rectangle itself is not recorded, only that one was given.
  void BeginClip(const TRect &) override { Add("BeginClip rect"); }
  void BeginClip() override { Add("BeginClip"); }
  void EndClip() override { Add("EndClip"); }

  void FillRect(int32_t, int32_t, int32_t, int32_t) override { Add("FillRect"); }
  // A fixed answer that does not follow the brush calls, so code that saves and restores the
  // colour through it gets 0.
  TChartColor GetBrushColor() override { return 0; }
  void LineTo(int32_t, int32_t) override { Add("LineTo"); }
  void MoveTo(int32_t, int32_t) override { Add("MoveTo"); }
  void UseThinPen(TChartColor) override { Add("UseThinPen"); }
  void PieSector(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { Add("Pie"); }
  void Rectangle(const TRect &) override { Add("Rectangle"); }
  void Rectangle(int32_t, int32_t, int32_t, int32_t) override { Add("Rectangle"); }
  // Changes the orientation without a log entry, unlike AddFontRotation.
  void ResetFontRotation() override { Orientation = 0; }
  void SetAntialiasingMode(TChartAntialiasingMode) override {}
  void SetTransparency(TChartTransparency) override {}

  // Uppercase digits without padding, so 0 gives "$0" and 255 gives "$FF".
  static std::string Hex(TChartColor AColor) {
    std::ostringstream s;
    s << "$" << std::hex << std::uppercase << AColor;
    return s.str();
  }

private:
  // Each call logged by this class passes through here, so the log keeps the order in which the
  // calls were made.
  void Add(std::string AEntry) { Log.push_back(std::move(AEntry)); }
};

} // namespace velloran::testing
