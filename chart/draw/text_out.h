// chart/draw/text_out.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry_types.h"
#include "platform/text_style.h"

namespace velloran {

class ISimpleTextOut;
class TStrings;

// One text output, collected step by step and written by Done:
//   ADrawer->TextOut().Pos(q).Alignment(taCenter).Width(w).Text(s).Done();
// Text with CR LF is written line by line, each line aligned within Width and advanced along the
// font's rotation; a single line ignores Alignment and Width. The builder keeps its drawer alive
// until Done, which writes once and lets the drawer go (a second Done writes nothing).
class TChartTextOut {
public:
  explicit TChartTextOut(std::shared_ptr<ISimpleTextOut> ASimpleTextOut);
  TChartTextOut(TChartTextOut &&) = default;
  TChartTextOut &operator=(TChartTextOut &&) = default;
  TChartTextOut(const TChartTextOut &) = delete;
  TChartTextOut &operator=(const TChartTextOut &) = delete;

  TChartTextOut &Alignment(TAlignment AAlignment) {
    FAlignment = AAlignment;
    return *this;
  }
  TChartTextOut &Pos(int32_t AX, int32_t AY) { return Pos(TPoint{AX, AY}); }
  TChartTextOut &Pos(TPoint APos) {
    FPos = APos;
    return *this;
  }
  TChartTextOut &Text(std::string AText) {
    FText = std::move(AText);
    return *this;
  }
  TChartTextOut &Width(int32_t AWidth) {
    FWidth = AWidth;
    return *this;
  }

  void Done();

private:
  void WriteLines(ISimpleTextOut &AOut, const TStrings &ALines);

  TAlignment FAlignment = taLeftJustify;
  TPoint FPos;
  std::shared_ptr<ISimpleTextOut> FSimpleTextOut;
  std::string FText;
  int32_t FWidth = 0;
};

} // namespace velloran
