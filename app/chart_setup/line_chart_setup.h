// app/chart_setup/line_chart_setup.h
#pragma once

namespace velloran {

class TChart;
class TChartAxisTransformations;
class TComponent;
class TLineSeries;
class TLogarithmAxisTransform;

// The parts of the chart that both programs show, as SetUpLineChart made them.
struct TLineChartParts {
  TChartAxisTransformations *AxisTransform;
  TLogarithmAxisTransform *AxisTransformLog;
  TLineSeries *Line;
};

// Gives AChart exactly two axes: a left one whose marks go through a chain holding a base-10
// logarithm (switched off), with a vertical title, and a bottom one with the identity mapping;
// a title "Morvane" and a foot, both hidden; and one line series with default settings that
// names no axis, so the line itself never passes through the logarithm. The chain, its
// logarithm and the series are created in this order as components of AOwner, which destroys
// them (the series first) before the chart when AOwner owns the chart too.
TLineChartParts SetUpLineChart(TChart &AChart, TComponent *AOwner);

} // namespace velloran
