// chart/element/chart_source_visitor.h
#pragma once

#include "platform/delegate.h"

namespace velloran {

class TChartAxis;
class TCustomChartSource;

// Visits one data source on behalf of an axis that takes its marks from series data. AData is
// the visitor's own state, passed through untouched.
using TChartOnSourceVisitor = TDelegate<void(TCustomChartSource *ASource, void *AData)>;

// The axis list's hook for offering the series' sources to an axis; the chart sets it to its
// own operation, which asks every active series in list order.
using TChartOnVisitSources =
    TDelegate<void(TChartOnSourceVisitor AVisitor, TChartAxis *AAxis, void *AData)>;

} // namespace velloran
