// chart/draw/basic_drawer.cpp
#include "chart/draw/basic_drawer.h"

#include <algorithm>

#include "platform/strings.h"

namespace velloran {

namespace {

// Makes the query callable from construction on, until SetFontOrientationQuery replaces it.
int32_t NoFontOrientation(const TFont &) { return 0; }

} // namespace

TBasicDrawer::TBasicDrawer()
    : FColorConverter(ChartColorToWideColor), FFontOrientationQuery(NoFontOrientation) {}

void TBasicDrawer::StartPaint(const TRect &) {}

void TBasicDrawer::FinishPaint() {}

void TBasicDrawer::PutImage(int32_t, int32_t, const QImage &) {}

void TBasicDrawer::PutPixel(int32_t, int32_t, TChartColor) {}

void TBasicDrawer::DrawDepthLine(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2,
                                 int32_t ADepth) {
  DrawDepthLine(TPoint{AX1, AY1}, TPoint{AX2, AY2}, ADepth);
}

void TBasicDrawer::DrawDepthLine(TPoint AP1, TPoint AP2, int32_t ADepth) {
  // Y grows downwards, so a positive depth shifts right and up: (0,0) to (10,0) at depth 5 gives
  // the corners (0,0), (5,-5), (15,-5), (10,0).
  const TPoint d{ADepth, -ADepth};
  const TPoint points[] = {AP1, AP1 + d, AP2 + d, AP2};
  Polygon(points, 0, 4);
}

TPoint TBasicDrawer::TextExtent(const std::string &AText) {
  // Only CR LF makes a text multi-line; once it is, the list splits at every line end.
  if (AText.find("\r\n") == std::string::npos) return TextLineExtent(AText);
  TStringList lines;
  lines.SetText(AText);
  return TextExtent(lines);
}

TPoint TBasicDrawer::TextExtent(const TStrings &ALines) {
  TPoint result{0, -2};
  for (int32_t i = 0; i < ALines.Count(); ++i) {
    const TPoint e = TextLineExtent(ALines.Strings(i));
    result.X = std::max(result.X, e.X);
    result.Y += e.Y + 2;
  }
  return result;
}

TChartTextOut TBasicDrawer::TextOut() {
  // The aliasing constructor shares ownership of the drawer while pointing at its ISimpleTextOut
  // base.
  return TChartTextOut(std::shared_ptr<ISimpleTextOut>(SharedDrawer(*this), this));
}

} // namespace velloran
