// tests/core/chart_test_support.h
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/axis/chart_axis_list.h"
#include "chart/core/basic_chart_series.h"
#include "chart/core/chart.h"
#include "chart/element/chart_shadow.h"
#include "chart/transform/axis_transformations.h"
#include "platform/exception.h"
#include "support/log_drawer.h"

namespace velloran::testing {

// The shared log drawer with the chart's own calls logged as well, and rectangles, clips, pens
// and lines written with their coordinates. Text is 10 pixels per character wide and 12 pixels
// high, and written as "Text <text> at (x,y)"; fonts are not rotated.
class TChartLogDrawer : public TLogDrawer {
public:
  using TLogDrawer::Line;

  TChartLogDrawer() : TLogDrawer(12) {}

  void Add(std::string AEntry) { Log.push_back(std::move(AEntry)); }
  // Position of the first entry that starts with APrefix, from AFrom on; -1 when none.
  int Find(const std::string &APrefix, int AFrom = 0) const {
    for (int i = AFrom; i < int(Log.size()); ++i)
      if (Log[size_t(i)].rfind(APrefix, 0) == 0) return i;
    return -1;
  }

  void WriteTextLine(int32_t AX, int32_t AY, const std::string &AText) override {
    Add("Text " + AText + " at (" + std::to_string(AX) + ',' + std::to_string(AY) + ')');
  }
  void SetFont(const TFont &) override {}
  void AddFontRotation(int32_t) override {}
  void ResetFontRotation() override { Add("ResetFontRotation"); }

  void StartPaint(const TRect &ARect) override { Add("StartPaint " + RectText(ARect)); }
  void FinishPaint() override { Add("FinishPaint"); }
  void SetRightToLeft(bool AValue) override {
    TLogDrawer::SetRightToLeft(AValue);
    Add("SetRightToLeft " + std::to_string(AValue));
  }
  void SetXorMode(bool AValue) override {
    TLogDrawer::SetXorMode(AValue);
    Add("SetXorMode " + std::to_string(AValue));
  }
  void SetMonochromeColor(TChartColor AColor) override {
    TLogDrawer::SetMonochromeColor(AColor);
    Add("SetMonochromeColor " + Hex(AColor));
  }
  void SetTransparency(TChartTransparency AValue) override {
    FTransparency = AValue;
    Add("SetTransparency " + std::to_string(AValue));
  }
  void SetAntialiasingMode(TChartAntialiasingMode AValue) override {
    Add("SetAntialiasingMode " + std::to_string(AValue));
  }
  void BeginClip(const TRect &ARect) override { Add("BeginClip " + RectText(ARect)); }
  void Line(TPoint AP1, TPoint AP2) override {
    Add("Line " + RectText(TRect(AP1.X, AP1.Y, AP2.X, AP2.Y)));
  }
  void UseThinPen(TChartColor AColor) override { Add("UseThinPen " + Hex(AColor)); }
  void Rectangle(const TRect &ARect) override { Add("Rectangle " + RectText(ARect)); }
  void Rectangle(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override {
    Rectangle(TRect(AX1, AY1, AX2, AY2));
  }
  void SetPen(const TPen *APen) override {
    if (APen == nullptr) return TLogDrawer::SetPen(APen);
    Add("SetPen " + Hex(APen->Color()) + " width " + std::to_string(APen->Width()));
  }
};

// A series whose bounds, activity and drawing the test sets. Its graph bounds are Data, passed
// through the chain of the axis at AxisIndexY (Y only) as a real series does.
class TTestSeries : public TBasicChartSeries {
public:
  TDoubleRect Data = EmptyExtent;
  int32_t AxisIndexY = -1;
  // AxisValueBounds answers these for the axis at BoundAxisIndex.
  int32_t BoundAxisIndex = -1;
  double BoundMin = 0;
  double BoundMax = 0;
  // Called by ReserveMargins, which counts its calls.
  std::function<void(TRect &)> OnReserveMargins;
  int ReserveMarginsCalls = 0;
  bool FailBounds = false;
  bool FailDraw = false;
  int AddedToChartCalls = 0;
  int DrawCalls = 0;
  bool *DestroyedFlag = nullptr;

  explicit TTestSeries(const std::string &AName = "S", TComponent *AOwner = nullptr)
      : TBasicChartSeries(AOwner), FShadow(std::make_unique<TChartShadow>(nullptr)) {
    SetName(AName);
  }
  ~TTestSeries() override {
    if (DestroyedFlag != nullptr) *DestroyedFlag = true;
  }

  void SetPoints(std::initializer_list<TDoublePoint> APoints) {
    Data = EmptyExtent;
    for (TDoublePoint p : APoints) {
      Data.A.X = std::min(Data.A.X, p.X);
      Data.A.Y = std::min(Data.A.Y, p.Y);
      Data.B.X = std::max(Data.B.X, p.X);
      Data.B.Y = std::max(Data.B.Y, p.Y);
    }
  }

  void SetDepth(TChartDistance AValue) override { FDepth = AValue; }
  bool Active() const override { return FActive; }
  void SetActive(bool AValue) override {
    if (FActive == AValue) return;
    FActive = AValue;
    Report();
  }
  bool GetShowInLegend() const override { return true; }
  void SetShowInLegend(bool) override {}
  TChartShadow &Shadow() const override { return *FShadow; }
  void SetShadow(const TChartShadow &AValue) override { FShadow->Assign(AValue); }
  TChartTransparency Transparency() const override { return FTransparency; }
  void SetTransparency(TChartTransparency AValue) override { FTransparency = AValue; }
  TChartDistance ZPosition() const override { return FZPosition; }
  void SetZPosition(TChartDistance AValue) override { FZPosition = AValue; }

  void AddedToChart() override { ++AddedToChartCalls; }
  void AddLegendItems(TChartLegendItems &) override {}
  void BeforeDraw() override { Log("BeforeDraw"); }
  void AfterDraw(IChartDrawer &) override { Log("AfterDraw"); }
  void ReserveMargins(IChartDrawer &, TRect &AMargins) override {
    ++ReserveMarginsCalls;
    if (OnReserveMargins) OnReserveMargins(AMargins);
  }
  // Logs where it would draw: the plot rectangle and the pixel of the view's first corner.
  void Draw(IChartDrawer &ADrawer) override {
    ++DrawCalls;
    if (auto *log = dynamic_cast<TChartLogDrawer *>(&ADrawer)) {
      const TPoint p = Chart()->GraphToPixel(Chart()->ViewExtent().A);
      log->Add("Series " + Name() + " plot " + RectText(Chart()->PlotRect()) + " corner (" +
               std::to_string(p.X) + ',' + std::to_string(p.Y) + ')');
    }
    if (FailDraw) throw Exception("draw failed");
  }
  bool AxisValueBounds(const TChartAxis &AAxis, double &AMin, double &AMax) const override {
    if (AAxis.Index() != BoundAxisIndex) return false;
    AMin = BoundMin;
    AMax = BoundMax;
    return true;
  }
  void GraphBounds(TDoubleRect &ABounds) override {
    if (FailBounds) throw Exception("bounds failed");
    ABounds = Data;
    if (AxisIndexY >= 0 && Chart() != nullptr)
      Chart()->AxisList().ChainForIndex(AxisIndexY).MapRange(ABounds.A.Y, ABounds.B.Y);
  }
  bool IsEmpty() const override { return false; }

  // Also receives BeforeDraw and AfterDraw, for tests of the order of calls.
  std::vector<std::string> *CallLog = nullptr;

private:
  void Log(const std::string &ACall) {
    if (CallLog != nullptr) CallLog->push_back(ACall + ' ' + Name());
  }
  void Report() {
    if (Chart() != nullptr) Chart()->ElementChanged(this);
  }

  bool FActive = true;
  std::unique_ptr<TChartShadow> FShadow;
  TChartTransparency FTransparency = 0;
  TChartDistance FZPosition = 0;
};

} // namespace velloran::testing
