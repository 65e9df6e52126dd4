// chart/element/chart_element_owner.h
#pragma once

#include "platform/object.h"

namespace velloran {

// What a chart element needs from the chart it belongs to: somewhere to report that the
// picture has changed. The chart implements it; its answer (invalidate and broadcast, unless
// redrawing is locked) is the chart's business, so an element never repaints by itself.
class IChartElementOwner {
public:
  virtual void ElementChanged(TObject *ASender) = 0;

protected:
  ~IChartElementOwner() = default;
};

} // namespace velloran
