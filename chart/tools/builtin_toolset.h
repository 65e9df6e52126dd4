// chart/tools/builtin_toolset.h
#pragma once

#include <memory>

#include "chart/core/basic_chart_toolset.h"

namespace velloran {

// The tool set every chart starts with: a zoom drag tool for the left button, a pan drag tool
// for the right button and a reticule tool, in that order, all with their default settings.
// This is the process-wide BuiltinToolsetFactory.
std::unique_ptr<TBasicChartToolset> CreateBuiltinToolset(TChart &AChart);

} // namespace velloran
