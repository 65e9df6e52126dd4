// chart/element/chart_text_element.h
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "chart/data/chart_value_text.h"
#include "chart/draw/text_out.h"
#include "chart/element/chart_element.h"
#include "platform/delegate.h"
#include "platform/geometry_types.h"

namespace velloran {

class IChartDrawer;
class TBrush;
class TChartLabelMargins;
class TChartMargins;
class TChartPen;
class TFont;
class TChartTextElement;

enum TChartLabelShape { clsRectangle, clsEllipse, clsRoundRect, clsRoundSide, clsUserDefined };

// opHideNeighbour skips a label whose box overlaps the box of the label drawn just before it.
enum TChartMarksOverlapPolicy { opIgnore, opHideNeighbour };

// May replace APolygon, the box outline around ABoundingBox (both centred on the origin,
// before rotation).
using TChartGetShapeEvent =
    TDelegate<void(TChartTextElement *ASender, const TRect &ABoundingBox, TPointArray &APolygon)>;

// A text in an optional box (titles, data labels, axis labels): measured and drawn rotated by
// its font's orientation, with a link line from the point it belongs to.
class TChartTextElement : public TChartElement {
public:
  explicit TChartTextElement(IChartElementOwner *AOwner);
  ~TChartTextElement() override;

  void SetOwner(IChartElementOwner *AValue) override;

  // How the lines of a multi-line text line up.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValue);
  // False: the label is drawn with the drawer's clipping switched off.
  bool Clipped() const { return FClipped; }
  void SetClipped(bool AValue);
  // The room between the text and its box.
  TChartLabelMargins &Margins() const { return *FMargins; }
  void SetMargins(const TChartMargins &AValue);
  TChartLabelShape Shape() const { return FShape; }
  void SetShape(TChartLabelShape AValue);
  TChartMarksOverlapPolicy OverlapPolicy() const { return FOverlapPolicy; }
  void SetOverlapPolicy(TChartMarksOverlapPolicy AValue);
  // In tenths of a degree; not 0: the box gets a wedge of this opening towards the data point.
  uint32_t CalloutAngle() const { return FCalloutAngle; }
  void SetCalloutAngle(uint32_t AValue);
  const TChartGetShapeEvent &OnGetShape() const { return FOnGetShape; }
  void SetOnGetShape(const TChartGetShapeEvent &AValue);

  virtual void UseLabelFont(IChartDrawer &ADrawer) const;
  // The line from the data point to the label's centre, when the two differ.
  virtual void DrawLink(IChartDrawer &ADrawer, TPoint ADataPoint, TPoint ALabelCenter) const;
  // The pen of the box outline.
  virtual TChartPen &GetFrame() const = 0;
  // The angle the label is drawn at, in radians as the rotation functions take it (the font's
  // counter-clockwise orientation negated, since screen Y grows downwards).
  virtual double LabelAngle() const;
  // The box fill.
  virtual TBrush &GetLabelBrush() const = 0;
  virtual TFont &GetLabelFont() const = 0;
  // Null: no link is drawn.
  virtual TChartPen *GetLinkPen() const { return nullptr; }

  // The box is drawn: it is filled, or its frame is drawn.
  bool HasBox() const;
  // The width and height of the label's box after rotation.
  TPoint MeasureLabel(IChartDrawer &ADrawer, const std::string &AText) const;
  // The largest width (AHeights: height) of the labels of AValues as MeasureLabel measures each;
  // 0 for none. The font is set and the angle taken once: an axis may have thousands.
  int32_t LargestLabelSize(IChartDrawer &ADrawer, std::span<const TChartValueText> AValues,
                           bool AHeights) const;
  // Draws one label whose box is centred on ALabelCenter, with a link from ADataPoint.
  // APrevLabelPoly is the caller's box of the label drawn before (start it empty); it becomes
  // this label's box, unless the label is hidden by the overlap policy.
  void DrawLabel(IChartDrawer &ADrawer, TPoint ADataPoint, TPoint ALabelCenter,
                 const std::string &AText, TPointArray &APrevLabelPoly);

  void Assign(const TChartElement &ASource) override;

protected:
  // The box around a text of ATextSize, centred on the origin, unrotated.
  TRect LabelBoundingBox(IChartDrawer &ADrawer, TPoint ATextSize) const;
  // The box outline by Shape (or OnGetShape), rotated by LabelAngle about the origin.
  TPointArray LabelPolygon(IChartDrawer &ADrawer, TPoint ATextSize);

  TAlignment FAlignment = taLeftJustify;

private:
  // The steps of DrawLabel that run in the label's clipping state: the link, the box ABox
  // (already at the label) and the text.
  void DrawLinkBoxAndText(IChartDrawer &ADrawer, TPoint ADataPoint, TPoint ALabelCenter,
                          const std::string &AText, TPoint ATextSize,
                          const TPointArray &ABox) const;

  bool FClipped = true;
  std::unique_ptr<TChartLabelMargins> FMargins;
  TChartLabelShape FShape = clsRectangle;
  TChartMarksOverlapPolicy FOverlapPolicy = opIgnore;
  uint32_t FCalloutAngle = 0;
  TChartGetShapeEvent FOnGetShape;
};

} // namespace velloran
