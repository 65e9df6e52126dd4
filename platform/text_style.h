// platform/text_style.h
#pragma once

namespace velloran {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

// How TCanvas::TextRect writes a text into its rectangle. A canvas keeps one (TextStyle) that
// callers copy and change per call.
struct TTextStyle {
  TAlignment Alignment = taLeftJustify; // horizontal, within the rectangle
  TTextLayout Layout = tlTop;           // vertical, within the rectangle
  bool SingleLine = true;               // line ends are not line breaks
  bool Clipping = true;                 // nothing is drawn outside the rectangle
  bool ExpandTabs = false;              // tabs advance to the next multiple of 8 spaces
  bool ShowPrefix = false;              // '&' underlines the next character, "&&" is '&'
  bool Wordbreak = true;                // long lines wrap at word boundaries (unless SingleLine)
  bool Opaque = false;                  // the text's box is filled with the brush colour first
  bool RightToLeft = false;             // right-to-left reading order
  bool EndEllipsis = false;             // a line too wide for the rectangle ends in "..."
};

} // namespace velloran
