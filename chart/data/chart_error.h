// chart/data/chart_error.h
#pragma once

#include "platform/exception.h"

namespace velloran {

// The chart's own errors.
class EChartError : public Exception {
public:
  using Exception::Exception;
};

// Misuse of listeners and broadcasters.
class EListenerError : public EChartError {
public:
  using EChartError::EChartError;
};

// Misuse of the per-chart data registry.
class EDrawDataError : public EChartError {
public:
  using EChartError::EChartError;
};

} // namespace velloran
