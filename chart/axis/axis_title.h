// chart/axis/axis_title.h
#pragma once

#include <string>

#include "chart/axis/axis_marks.h"

namespace velloran {

// The caption beside an axis, rotated by its font's orientation (900 on the usual left axis:
// reading upwards). Hidden and empty by default; its font is the label font.
class TChartAxisTitle : public TCustomChartAxisMarksBase {
public:
  explicit TChartAxisTitle(IChartElementOwner *AOwner);

  const std::string &Caption() const { return FCaption; }
  void SetCaption(const std::string &AValue);
  TFont &Font() const { return LabelFont(); }
  void SetFont(const TFont &AValue) { SetLabelFont(AValue); }
  // False: centred on the whole axis; true: between the outermost marks.
  bool PositionOnMarks() const { return FPositionOnMarks; }
  void SetPositionOnMarks(bool AValue);

  // Also copies the caption, PositionOnMarks, the font, the frame and the brush from another
  // axis title.
  void Assign(const TChartElement &ASource) override;

private:
  std::string FCaption;
  bool FPositionOnMarks = false;
};

} // namespace velloran
