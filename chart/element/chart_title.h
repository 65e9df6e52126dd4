// chart/element/chart_title.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "chart/data/chart_types.h"
#include "chart/element/chart_text_element.h"

namespace velloran {

class TBrush;
class TChartTitleFramePen;
class TNotifyingStringList;
class TStrings;

// A row of text above (the chart's Title) or below (its Foot) the plot. Hidden by default.
class TChartTitle : public TChartTextElement {
public:
  explicit TChartTitle(IChartElementOwner *AOwner);
  ~TChartTitle() override;

  // Filled in the chart's colour (clBtnFace; the chart creates its titles with that colour).
  TBrush &Brush() const { return *FBrush; }
  void SetBrush(const TBrush &AValue);
  TFont &Font() const { return *FFont; }
  void SetFont(const TFont &AValue);
  TChartTitleFramePen &Frame() const { return *FFrame; }
  void SetFrame(const TChartPen &AValue);
  // The room after the title's row, in pixels.
  TChartDistance Margin() const { return FMargin; }
  void SetMargin(TChartDistance AValue);
  TStrings &Text() const;
  void SetText(const TStrings &AValue);

  TChartPen &GetFrame() const override;
  TBrush &GetLabelBrush() const override;
  TFont &GetLabelFont() const override;

  // The centre of the label, as the last Measure placed it.
  TPoint Center() const { return FCenter; }

  // Places the title in the row between ALeft and ARight that starts at AY, and moves AY past
  // it and its margin: downwards for ADir = +1 (the top edge), upwards for -1 (the bottom edge).
  // An invisible or empty title takes no room.
  void Measure(IChartDrawer &ADrawer, int32_t ADir, int32_t ALeft, int32_t ARight, int32_t &AY);
  // Draws the title at its Center; nothing when it is invisible or empty.
  void Draw(IChartDrawer &ADrawer);

  // Follows a change of the chart's reading direction: left and right alignments swap.
  void UpdateBidiMode();

  void Assign(const TChartElement &ASource) override;

private:
  // The lines of Text joined with CR LF.
  std::string JoinedText() const;
  bool IsShown() const;

  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TChartTitleFramePen> FFrame;
  TChartDistance FMargin = 4;
  std::unique_ptr<TNotifyingStringList> FText;
  TPoint FCenter;
};

} // namespace velloran
