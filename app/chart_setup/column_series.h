// app/chart_setup/column_series.h
#pragma once

#include <vector>

namespace velloran {

class TChart;
class TComponent;
class TLineSeries;
struct TColumnPair;
struct TLenientReading;

// Appends AReading's series to ASeries, in column-pair order: ASeries holds at least the first,
// and every further series it lacks is made as a line series, a component of AOwner added to
// AChart, drawn in a colour of its own. Each series is named after its header column, else
// "column N" after its Y column. With more than one series the legend is shown.
void AddColumnSeries(TChart &AChart, std::vector<TLineSeries *> &ASeries,
                     const TLenientReading &AReading, const std::vector<TColumnPair> &AColumns,
                     TComponent *AOwner);

} // namespace velloran
