/*
 * Measures and draws text labels: a link to the data point, an optional box and the text, turned
 * by the label font's orientation. Measuring and drawing share one box centred on the origin, so
 * outlines are built unrotated there, turned by LabelAngle and only then moved to the label's
 * centre. The label font must be set on the drawer before a text extent is taken. DrawLabel passes
 * the last drawn outline from call to call through its caller's array, which is how overlapping
 * neighbours get hidden.
 */
#include "chart/element/chart_text_element.h"

#include <algorithm>
#include <numbers>

#include "chart/draw/drawer.h"
#include "chart/draw/geometry.h"
#include "chart/draw/outlines.h"
#include "chart/draw/polygon_predicates.h"
#include "chart/element/chart_margins.h"
#include "chart/element/chart_pen.h"
#include "platform/brush.h"
#include "platform/font.h"
#include "platform/scope_guard.h"

namespace velloran {

namespace {

// The longest edge of the curved box outlines, in pixels.
constexpr int32_t kOutlineStep = 3;

} // namespace

TChartTextElement::TChartTextElement(IChartElementOwner *AOwner)
    : TChartElement(AOwner), FMargins(std::make_unique<TChartLabelMargins>(AOwner)) {}

TChartTextElement::~TChartTextElement() = default;

void TChartTextElement::SetOwner(IChartElementOwner *AValue) {
  TChartElement::SetOwner(AValue);
  FMargins->SetOwner(AValue);
}

void TChartTextElement::SetAlignment(TAlignment AValue) { StoreAndReport(FAlignment, AValue); }

void TChartTextElement::SetClipped(bool AValue) { StoreAndReport(FClipped, AValue); }

// The values are copied into the existing margins object, which keeps its own owner; the report
// names this element as sender, even when nothing differed.
void TChartTextElement::SetMargins(const TChartMargins &AValue) {
  FMargins->Assign(AValue);
  ElementChanged(this);
}

void TChartTextElement::SetShape(TChartLabelShape AValue) { StoreAndReport(FShape, AValue); }

void TChartTextElement::SetOverlapPolicy(TChartMarksOverlapPolicy AValue) {
  StoreAndReport(FOverlapPolicy, AValue);
}

void TChartTextElement::SetCalloutAngle(uint32_t AValue) { StoreAndReport(FCalloutAngle, AValue); }

void TChartTextElement::SetOnGetShape(const TChartGetShapeEvent &AValue) {
  StoreAndReport(FOnGetShape, AValue);
}

void TChartTextElement::UseLabelFont(IChartDrawer &ADrawer) const {
  ADrawer.SetFont(GetLabelFont());
}

void TChartTextElement::DrawLink(IChartDrawer &ADrawer, TPoint ADataPoint,
                                 TPoint ALabelCenter) const {
  if (ADataPoint == ALabelCenter) return;
  TChartPen *pen = GetLinkPen();
  // Returning here leaves the drawer's pen as it was, so whatever is drawn next has to set its
  // own.
  if (!pen || !pen->Visible()) return;
  ADrawer.SetPen(pen);
  ADrawer.Line(ADataPoint, ALabelCenter);
}

// Orientation counts tenths of a degree counter-clockwise while screen Y grows downwards, hence
// the minus: 900 gives -pi/2.
double TChartTextElement::LabelAngle() const {
  return -(GetLabelFont().Orientation() / 10.0) * std::numbers::pi / 180;
}

bool TChartTextElement::HasBox() const {
  return GetLabelBrush().Style() != bsClear || GetFrame().IsDrawn();
}

TRect TChartTextElement::LabelBoundingBox(IChartDrawer &ADrawer, TPoint ATextSize) const {
  // Each half is taken with integer division: an odd extent loses a pixel.
  TRect box(-ATextSize.X / 2, -ATextSize.Y / 2, ATextSize.X / 2, ATextSize.Y / 2);
  // Margins count only around a box that shows; bare text keeps its plain extent, so 40 x 10 stays
  // (-20, -5, 20, 5).
  if (HasBox()) FMargins->GrowRectScaled(ADrawer, box);
  return box;
}

TPoint TChartTextElement::MeasureLabel(IChartDrawer &ADrawer, const std::string &AText) const {
  UseLabelFont(ADrawer);
  const TRect box = LabelBoundingBox(ADrawer, ADrawer.TextExtent(AText));
  return RotatedBoxSize({box.Width(), box.Height()}, LabelAngle());
}

// Font and angle are taken once for the whole list; each value is then sized as in MeasureLabel.
int32_t TChartTextElement::LargestLabelSize(IChartDrawer &ADrawer,
                                            std::span<const TChartValueText> AValues,
                                            bool AHeights) const {
  if (AValues.empty()) return 0;
  UseLabelFont(ADrawer);
  const double angle = LabelAngle();
  int32_t result = 0;
  for (const TChartValueText &value : AValues) {
    const TRect box = LabelBoundingBox(ADrawer, ADrawer.TextExtent(value.Text));
    const TPoint size = RotatedBoxSize({box.Width(), box.Height()}, angle);
    result = std::max(result, AHeights ? size.Y : size.X);
  }
  return result;
}

TPointArray TChartTextElement::LabelPolygon(IChartDrawer &ADrawer, TPoint ATextSize) {
  const TRect box = LabelBoundingBox(ADrawer, ATextSize);
  const int32_t side = std::min(box.Width(), box.Height());
  TPointArray polygon;
  switch (FShape) {
  case clsRectangle:
    polygon = RectCorners(box);
    break;
  case clsEllipse:
    polygon = EllipseOutline(box, kOutlineStep);
    break;
  case clsRoundRect:
    // Rounding follows the shorter side: a 30 x 12 box passes 4 here and 6 for clsRoundSide.
    polygon = RoundRectOutline(box, side / 3, kOutlineStep);
    break;
  case clsRoundSide:
    polygon = RoundRectOutline(box, side / 2, kOutlineStep);
    break;
  case clsUserDefined:
    break;
  }
  // The handler runs for every shape, after the built-in outline and before the rotation, so it
  // works in unrotated coordinates around (0, 0). For clsUserDefined it receives an empty polygon.
  if (FOnGetShape) FOnGetShape(this, box, polygon);
  const double angle = LabelAngle();
  for (TPoint &p : polygon) p = RotatePixel(p, angle);
  return polygon;
}

void TChartTextElement::DrawLabel(IChartDrawer &ADrawer, TPoint ADataPoint, TPoint ALabelCenter,
                                  const std::string &AText, TPointArray &APrevLabelPoly) {
  UseLabelFont(ADrawer);
  const TPoint textSize = ADrawer.TextExtent(AText);
  TPointArray polygon = LabelPolygon(ADrawer, textSize);
  for (TPoint &p : polygon) p = p + ALabelCenter;
  // Tenths of a degree again: 300 becomes pi/6, and 0 means no callout. The callout joins the
  // outline before the overlap test, so it counts there too.
  if (FCalloutAngle != 0)
    polygon = CalloutOutline(polygon, ALabelCenter, ADataPoint,
                             FCalloutAngle / 10.0 * std::numbers::pi / 180);
  // A hidden label returns before APrevLabelPoly is replaced: if B hits A and is dropped, C is
  // still tested against A. An empty array, as for the first label, overlaps nothing.
  if (FOverlapPolicy == opHideNeighbour && OutlinesOverlap(APrevLabelPoly, polygon)) return;
  APrevLabelPoly = std::move(polygon);

  if (FClipped) {
    DrawLinkBoxAndText(ADrawer, ADataPoint, ALabelCenter, AText, textSize, APrevLabelPoly);
    return;
  }
  ADrawer.EndClip();
  // Clipping comes back on also when drawing fails, so that what is drawn next is clipped.
  RunThenUndo(
      [&] {
        DrawLinkBoxAndText(ADrawer, ADataPoint, ALabelCenter, AText, textSize, APrevLabelPoly);
      },
      [&] { ADrawer.BeginClip(); });
}

void TChartTextElement::DrawLinkBoxAndText(IChartDrawer &ADrawer, TPoint ADataPoint,
                                           TPoint ALabelCenter, const std::string &AText,
                                           TPoint ATextSize, const TPointArray &ABox) const {
  // The link runs to the label's centre, so it goes first and the box and text are painted over
  // that end.
  DrawLink(ADrawer, ADataPoint, ALabelCenter);
  ADrawer.SetBrush(GetLabelBrush());
  if (HasBox()) {
    TChartPen &frame = GetFrame();
    // A hidden frame needs an explicit clear pen, or the box would be outlined with the pen left
    // by the link.
    if (frame.Visible())
      ADrawer.SetPen(&frame);
    else
      ADrawer.SetPenStyleColor(psClear, ChartColorNone);
    ADrawer.Polygon(ABox, 0, static_cast<int32_t>(ABox.size()));
  }
  // The top-left corner of the unrotated text, turned about the label's centre.
  const TPoint textPos =
      RotatePixel({-ATextSize.X / 2, -ATextSize.Y / 2}, LabelAngle()) + ALabelCenter;
  // Lines are aligned within the text's own width. Unrotated text of 40 x 10 centred at (100, 50)
  // starts at (80, 45).
  ADrawer.TextOut().Pos(textPos).Alignment(FAlignment).Width(ATextSize.X).Text(AText).Done();
}

// Fields are written directly, bypassing the reporting setters. FOnGetShape is not copied, and a
// source that is no text element reaches only the base class.
void TChartTextElement::Assign(const TChartElement &ASource) {
  if (const auto *source = dynamic_cast<const TChartTextElement *>(&ASource)) {
    FAlignment = source->FAlignment;
    FCalloutAngle = source->FCalloutAngle;
    FClipped = source->FClipped;
    FMargins->Assign(*source->FMargins);
    FOverlapPolicy = source->FOverlapPolicy;
    FShape = source->FShape;
  }
  TChartElement::Assign(ASource);
}

} // namespace velloran
