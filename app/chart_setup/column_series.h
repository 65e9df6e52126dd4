// app/chart_setup/column_series.h
#pragma once

#include <vector>

namespace velloran {

class TChart;
class TComponent;
class TLineSeries;
struct TColumnPair;
struct TLenientReading;

// Appends AReading's series to AChart: the first to AFirst, every further one to a new line
// series, a component of AOwner, drawn in a colour of its own. Each series is named after its
// header column, else "column N" after its Y column (AColumns). With more than one series the
// legend is shown. Returns the series in column-pair order.
std::vector<TLineSeries *> AddColumnSeries(TChart &AChart, TLineSeries &AFirst,
                                           const TLenientReading &AReading,
                                           const std::vector<TColumnPair> &AColumns,
                                           TComponent *AOwner);

} // namespace velloran
