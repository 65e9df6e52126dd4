// chart/draw/basic_drawer.h
#pragma once

#include <memory>

#include "chart/draw/drawer.h"
#include "platform/enum_set.h"

namespace velloran {

enum TChartScalingFlag { ScaleFonts, ScalePens };
using TChartScalingFlags = TEnumSet<TChartScalingFlag>;

// The base of every drawer: the state that does not depend on a canvas, and the operations
// built from a few primitives (point forms of lines and moves, the depth line, multi-line
// measurement, the text builder). Create drawers with std::make_shared, so that a text builder
// can keep its drawer alive.
class TBasicDrawer : public IChartDrawer, public ISimpleTextOut {
public:
  TBasicDrawer();

  using IChartDrawer::LineTo;
  using IChartDrawer::MoveTo;

  void StartPaint(const TRect &ABoundingBox) override;
  void FinishPaint() override;
  void LineTo(TPoint AP) override { LineTo(AP.X, AP.Y); }
  void MoveTo(TPoint AP) override { MoveTo(AP.X, AP.Y); }
  void PutImage(int32_t AX, int32_t AY, const QImage &AImage) override;
  void PutPixel(int32_t AX, int32_t AY, TChartColor AColor) override;
  int32_t Scale(int32_t ADistance) override { return ADistance; }

  void DrawDepthLine(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2, int32_t ADepth) override;
  void DrawDepthLine(TPoint AP1, TPoint AP2, int32_t ADepth) override;
  void SetColorConverter(TChartColorToWideColorFunc AFunc) override { FColorConverter = AFunc; }
  void SetFontOrientationQuery(TGetFontOrientationFunc AFunc) override {
    FFontOrientationQuery = AFunc;
  }
  void SetMonochromeColor(TChartColor AColor) override { FMonochromeColor = AColor; }
  bool GetRightToLeft() override { return FRightToLeft; }
  void SetRightToLeft(bool AValue) override { FRightToLeft = AValue; }
  void SetXorMode(bool AValue) override { FXorMode = AValue; }
  TPoint TextExtent(const std::string &AText) override;
  TPoint TextExtent(const TStrings &ALines) override;
  TChartTextOut TextOut() override;

  TChartColorToWideColorFunc ColorConverter() const { return FColorConverter; }
  TGetFontOrientationFunc FontOrientationQuery() const { return FFontOrientationQuery; }
  TChartColor MonochromeColor() const { return FMonochromeColor; }
  TChartTransparency Transparency() const { return FTransparency; }
  bool XorMode() const { return FXorMode; }
  TChartScalingFlags ScalingFlags() const { return FScalingFlags; }

protected:
  // AColor, or the monochrome colour while one is set.
  TChartColor ColorOrMono(TChartColor AColor) const {
    return FMonochromeColor == ChartColorNone ? AColor : FMonochromeColor;
  }

  TChartColorToWideColorFunc FColorConverter;
  TGetFontOrientationFunc FFontOrientationQuery;
  TChartColor FMonochromeColor = ChartColorNone;
  bool FRightToLeft = false;
  TChartTransparency FTransparency = 0;
  bool FXorMode = false;
  // Set by descendants; no operation of the interface changes it.
  TChartScalingFlags FScalingFlags;
};

} // namespace velloran
