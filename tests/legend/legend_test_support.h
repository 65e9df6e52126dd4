// tests/core/legend_test_support.h
#pragma once

#include <string>

#include "element/element_test_support.h"

namespace velloran::testing {

// The log drawer with the rectangles, clipping, transparency and fonts that the legend's
// drawing is checked by.
class TLegendLogDrawer : public TLogDrawer {
public:
  void Rectangle(const TRect &ARect) override { Log.push_back("Rectangle " + RectText(ARect)); }
  void Rectangle(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override {
    Rectangle(TRect{AX1, AY1, AX2, AY2});
  }
  void BeginClip(const TRect &ARect) override { Log.push_back("BeginClip " + RectText(ARect)); }
  void SetTransparency(TChartTransparency AValue) override {
    Log.push_back("SetTransparency " + std::to_string(AValue));
  }
  void SetFont(const TFont &AFont) override {
    TLogDrawer::SetFont(AFont);
    Log.back() += ' ' + AFont.Name();
  }
};

} // namespace velloran::testing
