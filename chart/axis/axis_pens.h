// chart/axis/axis_pens.h
#pragma once

#include "chart/element/chart_pen.h"

namespace velloran {

// The pens of an axis differ from a chart pen only in what they start as.

// The axis line: not drawn unless asked for.
class TChartAxisPen : public TChartPen {
public:
  TChartAxisPen();
};

// The grid lines across the plot area: dotted.
class TChartAxisGridPen : public TChartPen {
public:
  TChartAxisGridPen();
};

// The frame around an axis label or title: clear.
class TChartAxisFramePen : public TChartPen {
public:
  TChartAxisFramePen();
};

} // namespace velloran
