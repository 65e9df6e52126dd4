/*
 * Lays out and draws a multi-line title in a row at the top or bottom edge of the chart. Measure
 * has to run before Draw: it stores the label's centre in FCenter and moves the caller's edge past
 * the row, and Draw only uses that centre. Both do nothing unless the title is visible and has at
 * least one line. The brush, font, frame and text are owned objects whose change handlers lead
 * back to this element.
 */
#include "chart/element/chart_title.h"

#include "chart/element/chart_pen.h"
#include "chart/element/notifying_string_list.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/font.h"

namespace velloran {

TChartTitle::TChartTitle(IChartElementOwner *AOwner)
    : TChartTextElement(AOwner), FBrush(std::make_unique<TBrush>()),
      FFont(std::make_unique<TFont>()), FFrame(std::make_unique<TChartTitleFramePen>()),
      FText(std::make_unique<TNotifyingStringList>()) {
  // The defaults are set before the handlers are attached, so they cause no change reports through
  // them.
  FAlignment = taCenter;
  FBrush->SetColor(clBtnFace);
  FFont->SetColor(clBlue);
  FBrush->SetOnChange(ChangeHandler());
  FFont->SetOnChange(ChangeHandler());
  FFrame->SetOnChange(ChangeHandler());
  FText->SetOnChange(ChangeHandler());
}

TChartTitle::~TChartTitle() = default;

void TChartTitle::SetBrush(const TBrush &AValue) {
  FBrush->Assign(AValue);
  ElementChanged(this);
}

void TChartTitle::SetFont(const TFont &AValue) {
  FFont->Assign(AValue);
  ElementChanged(this);
}

void TChartTitle::SetFrame(const TChartPen &AValue) {
  FFrame->Assign(AValue);
  ElementChanged(this);
}

void TChartTitle::SetMargin(TChartDistance AValue) { StoreAndReport(FMargin, AValue); }

TStrings &TChartTitle::Text() const { return *FText; }

void TChartTitle::SetText(const TStrings &AValue) {
  FText->Assign(AValue);
  ElementChanged(this);
}

TChartPen &TChartTitle::GetFrame() const { return *FFrame; }

TBrush &TChartTitle::GetLabelBrush() const { return *FBrush; }

TFont &TChartTitle::GetLabelFont() const { return *FFont; }

// The separator goes between lines only: "A" and "B" give "A", CR LF, "B", with none at the end.
std::string TChartTitle::JoinedText() const {
  std::string result;
  for (int32_t i = 0; i < FText->Count(); ++i) {
    if (i > 0) result += "\r\n";
    result += FText->Strings(i);
  }
  return result;
}

bool TChartTitle::IsShown() const { return Visible() && FText->Count() > 0; }

void TChartTitle::Measure(IChartDrawer &ADrawer, int32_t ADir, int32_t ALeft, int32_t ARight,
                          int32_t &AY) {
  if (!IsShown()) return;
  const TPoint size = MeasureLabel(ADrawer, JoinedText());
  switch (FAlignment) {
  case taLeftJustify:
    FCenter.X = ALeft + size.X / 2;
    break;
  case taRightJustify:
    FCenter.X = ARight - size.X / 2;
    break;
  case taCenter:
    FCenter.X = (ALeft + ARight) / 2;
    break;
  }
  // The size is that of the rotated box. With a height of 20 and a margin of 4, a top title at AY
  // = 10 is centred at 20 and leaves AY at 34; a bottom title at AY = 300 is centred at 290 and
  // leaves AY at 276.
  FCenter.Y = AY + ADir * size.Y / 2;
  AY += ADir * (size.Y + FMargin);
}

void TChartTitle::Draw(IChartDrawer &ADrawer) {
  if (!IsShown()) return;
  // A fresh previous box: a title never hides itself, and with the data point at the centre
  // no link is drawn.
  TPointArray previous;
  DrawLabel(ADrawer, FCenter, FCenter, JoinedText(), previous);
}

// The second test must stay an else: run on its own, it would swap a title just set to the right
// back to the left. A centred title is left as it is.
void TChartTitle::UpdateBidiMode() {
  if (FAlignment == taLeftJustify)
    SetAlignment(taRightJustify);
  else if (FAlignment == taRightJustify)
    SetAlignment(taLeftJustify);
}

void TChartTitle::Assign(const TChartElement &ASource) {
  if (const auto *source = dynamic_cast<const TChartTitle *>(&ASource)) {
    FBrush->Assign(*source->FBrush);
    FFont->Assign(*source->FFont);
    FFrame->Assign(*source->FFrame);
    FText->Assign(*source->FText);
  }
  TChartTextElement::Assign(ASource);
}

} // namespace velloran
