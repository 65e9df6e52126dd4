// chart/element/chart_marks.h
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "chart/data/chart_types.h"
#include "chart/data/mark_formats.h"
#include "chart/draw/drawer.h"
#include "chart/draw/geometry.h"
#include "chart/element/chart_arrow.h"
#include "chart/element/chart_brush.h"
#include "chart/element/chart_pen.h"
#include "chart/element/chart_text_element.h"
#include "platform/font.h"

namespace velloran {

// maCenter puts the label's centre at the computed position; the others put its edge there.
enum TChartMarkAttachment { maDefault, maEdge, maCenter };

// Labels attached to values: the data labels of a series (TChartMarks) and the labels of an
// axis. The three type parameters are the kinds of the box fill, the link pen and the frame.
// Distance is in pixels before the drawer's scaling; LinkDistance in pixels, never scaled.
template <class TLabelBrush, class TLinkPen, class TFramePen>
class TGenericChartMarks : public TChartTextElement {
public:
  explicit TGenericChartMarks(IChartElementOwner *AOwner)
      : TChartTextElement(AOwner), FArrow(std::make_unique<TChartArrow>(AOwner)),
        FFrame(std::make_unique<TFramePen>()), FLabelBrush(std::make_unique<TLabelBrush>()),
        FLabelFont(std::make_unique<TFont>()), FLinkPen(std::make_unique<TLinkPen>()) {
    FVisible = true;
    FFrame->SetOnChange(ChangeHandler());
    FLabelBrush->SetOnChange(ChangeHandler());
    FLabelFont->SetOnChange(ChangeHandler());
    FLinkPen->SetOnChange(ChangeHandler());
  }

  void SetOwner(IChartElementOwner *AValue) override {
    TChartTextElement::SetOwner(AValue);
    FArrow->SetOwner(AValue);
  }

  // The arrow head at the data-point end of the link.
  TChartArrow &Arrow() const { return *FArrow; }
  void SetArrow(const TChartArrow &AValue) {
    FArrow->Assign(AValue);
    ElementChanged(this);
  }
  TChartMarkAttachment Attachment() const { return FAttachment; }
  void SetAttachment(TChartMarkAttachment AValue) { StoreAndReport(FAttachment, AValue); }
  // The series reserves room for its labels.
  bool AutoMargins() const { return FAutoMargins; }
  void SetAutoMargins(bool AValue) { StoreAndReport(FAutoMargins, AValue); }
  // From the data point to the label.
  TChartDistance Distance() const { return FDistance; }
  void SetDistance(TChartDistance AValue) { StoreAndReport(FDistance, AValue); }
  // The link starts this far from the data point.
  TChartDistance LinkDistance() const { return FLinkDistance; }
  void SetLinkDistance(TChartDistance AValue) { StoreAndReport(FLinkDistance, AValue); }
  // Which Y value of an item the label shows.
  int32_t YIndex() const { return FYIndex; }
  void SetYIndex(int32_t AValue) { StoreAndReport(FYIndex, AValue); }

  // Style and Format are coupled (see TMarkStyleFormat). A format that cannot format the mark
  // arguments raises EConvertError and changes nothing.
  TSeriesMarksStyle Style() const { return FStyleFormat.Style(); }
  void SetStyle(TSeriesMarksStyle AValue) {
    if (FStyleFormat.SetStyle(AValue)) ElementChanged(this);
  }
  const std::string &Format() const { return FStyleFormat.Format(); }
  void SetFormat(const std::string &AValue) {
    if (FStyleFormat.SetFormat(AValue)) ElementChanged(this);
  }

  TFramePen &Frame() const { return *FFrame; }
  void SetFrame(const TChartPen &AValue) {
    FFrame->Assign(AValue);
    ElementChanged(this);
  }
  TLabelBrush &LabelBrush() const { return *FLabelBrush; }
  void SetLabelBrush(const TBrush &AValue) {
    FLabelBrush->Assign(AValue);
    ElementChanged(this);
  }
  TFont &LabelFont() const { return *FLabelFont; }
  void SetLabelFont(const TFont &AValue) {
    FLabelFont->Assign(AValue);
    ElementChanged(this);
  }
  TLinkPen &LinkPen() const { return *FLinkPen; }
  void SetLinkPen(const TChartPen &AValue) {
    FLinkPen->Assign(AValue);
    ElementChanged(this);
  }

  // An extra rotation of the labels in radians, set by series that turn their labels; it is
  // not a setting and changes nothing by itself.
  double ExtraAngle() const { return FExtraAngle; }
  void SetExtraAngle(double AAngle) { FExtraAngle = AAngle; }

  TChartPen &GetFrame() const override { return *FFrame; }
  TBrush &GetLabelBrush() const override { return *FLabelBrush; }
  TFont &GetLabelFont() const override { return *FLabelFont; }
  TChartPen *GetLinkPen() const override { return FLinkPen.get(); }

  void UseLabelFont(IChartDrawer &ADrawer) const override {
    TChartTextElement::UseLabelFont(ADrawer);
    if (FExtraAngle == 0) return;
    // Whole degrees, in the tenths the font's orientation counts in (multiplied before the
    // range check, so that a turn too large for it raises instead of overflowing).
    ADrawer.AddFontRotation(
        RoundToCoord(10 * std::nearbyint(FExtraAngle * 180 / std::numbers::pi)));
  }

  double LabelAngle() const override { return TChartTextElement::LabelAngle() - FExtraAngle; }

  // The link, then the arrow at its data-point end, pointing from the label to the point.
  void DrawLink(IChartDrawer &ADrawer, TPoint ADataPoint, TPoint ALabelCenter) const override {
    if (ADataPoint == ALabelCenter) return;
    const double angle = std::atan2(static_cast<double>(ADataPoint.Y) - ALabelCenter.Y,
                                    static_cast<double>(ADataPoint.X) - ALabelCenter.X);
    // The start moves along the link towards the label.
    const TPoint start =
        FLinkDistance == 0 ? ADataPoint : ADataPoint - RotateXOffset(FLinkDistance, angle);
    TChartTextElement::DrawLink(ADrawer, start, ALabelCenter);
    if (!FArrow->Visible()) return;
    // A hidden link pen has not been set: the head must not borrow whatever pen is current.
    if (!FLinkPen->Visible()) ADrawer.SetPenStyleColor(psClear, ChartColorNone);
    FArrow->Draw(ADrawer, start, angle, *FLinkPen);
  }

  // Labels are drawn at all: visible, with a style and a format.
  bool LabelsShown() const { return Visible() && Style() != smsNone && !Format().empty(); }

  // How far the label's centre lies from its point in each direction.
  TPoint MarkOffset(IChartDrawer &ADrawer, const std::string &AText) const {
    const int32_t d = ADrawer.Scale(FDistance);
    TPoint result{d, d};
    if (FAttachment == maCenter) return result;
    const TPoint size = MeasureLabel(ADrawer, AText);
    result.X += size.X / 2;
    result.Y += size.Y / 2;
    return result;
  }

  // Copies the link pen and the label settings, not the arrow, frame, brush and font.
  void Assign(const TChartElement &ASource) override {
    if (const auto *source = dynamic_cast<const TGenericChartMarks *>(&ASource)) {
      FLinkPen->Assign(*source->FLinkPen);
      FAutoMargins = source->FAutoMargins;
      FAttachment = source->FAttachment;
      FDistance = source->FDistance;
      FLinkDistance = source->FLinkDistance;
      FStyleFormat = source->FStyleFormat;
      FYIndex = source->FYIndex;
    }
    TChartTextElement::Assign(ASource);
  }

protected:
  // Kinds of marks with other defaults set these in their constructors, without notifying.
  TChartDistance FDistance = 20;
  TMarkStyleFormat FStyleFormat{smsNone};

private:
  std::unique_ptr<TChartArrow> FArrow;
  TChartMarkAttachment FAttachment = maDefault;
  bool FAutoMargins = true;
  TChartDistance FLinkDistance = 0;
  int32_t FYIndex = 0;
  std::unique_ptr<TFramePen> FFrame;
  std::unique_ptr<TLabelBrush> FLabelBrush;
  std::unique_ptr<TFont> FLabelFont;
  std::unique_ptr<TLinkPen> FLinkPen;
  double FExtraAngle = 0;
};

// The data labels of a series: hidden (no style), yellow boxes with a black frame, white links.
class TChartMarks : public TGenericChartMarks<TChartLabelBrush, TChartLinkPen, TChartPen> {
public:
  explicit TChartMarks(IChartElementOwner *AOwner);
};

} // namespace velloran
