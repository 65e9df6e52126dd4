// chart/data/mark_formats.h
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chart/data/chart_types.h"

namespace velloran {

// The format text of each mark style. Every mark text formats one of these (or the user's own)
// with the same five arguments: 0 the Y value, 1 Y as a percentage of the total, 2 the item's
// text, 3 the total of all Y values, 4 the X value.
inline constexpr std::array<std::string_view, smsXValue + 1> MarkFormats = {
    "",                 // smsCustom: the user's own format stays
    "",                 // smsNone: no text
    "%0:.9g",           // smsValue
    "%1:.2f%%",         // smsPercent
    "%2:s",             // smsLabel
    "%2:s %1:.2f%%",    // smsLabelPercent
    "%2:s %0:.9g",      // smsLabelValue
    "%2:s",             // smsLegend
    "%1:.2f%% of %3:g", // smsPercentTotal
    "%1:.2f%% of %3:g", // smsLabelPercentTotal
    "%4:.9g",           // smsXValue
};

// The highest style whose format is exactly AFormat, searched from smsXValue down to smsNone;
// smsCustom when none is. So "%2:s" is smsLegend and "" is smsNone.
TSeriesMarksStyle StyleOfFormat(std::string_view AFormat);

// The coupled Style and Format of a mark (axis marks, series marks): a style other than smsCustom
// brings its format along, and a format brings the style it belongs to. The setters report
// whether anything changed, so that the owner knows when to notify.
class TMarkStyleFormat {
public:
  explicit TMarkStyleFormat(TSeriesMarksStyle AStyle)
      : FStyle(AStyle), FFormat(MarkFormats[AStyle]) {}

  TSeriesMarksStyle Style() const { return FStyle; }
  const std::string &Format() const { return FFormat; }

  bool SetStyle(TSeriesMarksStyle AValue);
  // Raises EConvertError, changing nothing, when AValue cannot format the five mark arguments.
  bool SetFormat(const std::string &AValue);

private:
  TSeriesMarksStyle FStyle;
  std::string FFormat;
};

} // namespace velloran
