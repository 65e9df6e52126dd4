/*
 * Keeps a mark's style and format text in step: setting either one updates the other through the
 * MarkFormats table, and the result tells whether anything changed.
 */
#include "chart/data/mark_formats.h"

#include "chart/data/custom_chart_source.h"

namespace velloran {

TSeriesMarksStyle StyleOfFormat(std::string_view AFormat) {
  for (int style = smsXValue; style >= smsNone; --style)
    if (MarkFormats[static_cast<size_t>(style)] == AFormat)
      return static_cast<TSeriesMarksStyle>(style);
  return smsCustom;
}

bool TMarkStyleFormat::SetStyle(TSeriesMarksStyle AValue) {
  if (FStyle == AValue) return false;
  FStyle = AValue;
  // The table's own texts need no check; smsCustom keeps whatever format there is.
  if (FStyle != smsCustom) FFormat = MarkFormats[FStyle];
  return true;
}

bool TMarkStyleFormat::SetFormat(const std::string &AValue) {
  // An equal text also leaves the style alone: after SetStyle(smsLabel), setting "%2:s" again does
  // not turn it into smsLegend.
  if (FFormat == AValue) return false;
  TCustomChartSource::ValidateFormat(AValue);
  FFormat = AValue;
  FStyle = StyleOfFormat(FFormat);
  return true;
}

} // namespace velloran
