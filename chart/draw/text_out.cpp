// chart/draw/text_out.cpp
#include "chart/draw/text_out.h"

#include "chart/draw/drawer.h"
#include "chart/draw/geometry.h"
#include "platform/strings.h"

namespace velloran {

TChartTextOut::TChartTextOut(std::shared_ptr<ISimpleTextOut> ASimpleTextOut)
    : FSimpleTextOut(std::move(ASimpleTextOut)) {}

void TChartTextOut::Done() {
  if (!FSimpleTextOut) return;
  // Held here to the end of the call, released on the way out even when writing fails.
  const std::shared_ptr<ISimpleTextOut> out = std::move(FSimpleTextOut);
  if (FText.find("\r\n") == std::string::npos) {
    out->WriteTextLine(FPos.X, FPos.Y, FText);
    return;
  }
  TStringList lines;
  lines.SetText(FText);
  WriteLines(*out, lines);
}

void TChartTextOut::WriteLines(ISimpleTextOut &AOut, const TStrings &ALines) {
  // Screen Y grows downwards while the font's orientation is counter-clockwise.
  const double angle = -AOut.FontAngleRadians();
  for (int32_t i = 0; i < ALines.Count(); ++i) {
    const std::string line = ALines.Strings(i);
    const TPoint extent = AOut.TextLineExtent(line);
    const int64_t room = int64_t{FWidth} - extent.X;
    TPoint at = FPos;
    if (FAlignment == taRightJustify) at = at + RotateXOffset(static_cast<double>(room), angle);
    if (FAlignment == taCenter) at = at + RotateXOffset(static_cast<double>(room / 2), angle);
    AOut.WriteTextLine(at.X, at.Y, line);
    FPos = FPos + RotatePixel({0, extent.Y + 2}, angle);
  }
}

} // namespace velloran
