// chart/element/chart_brush.h
#pragma once

#include "platform/brush.h"

namespace velloran {

// A brush that fills nothing unless told otherwise.
class TClearBrush : public TBrush {
public:
  TClearBrush();
};

// The background of data labels.
class TChartLabelBrush : public TBrush {
public:
  TChartLabelBrush();
};

} // namespace velloran
