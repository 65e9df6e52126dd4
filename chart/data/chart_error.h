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

// The ring buffer of accumulating sources ("AOffset", "Empty" or no message).
class EBufferError : public EChartError {
public:
  using EChartError::EChartError;
  EBufferError() : EChartError("") {}
};

// A series was asked for its list source while it draws from a source of another kind.
class EEditableSourceRequired : public EChartError {
public:
  EEditableSourceRequired() : EChartError("Editable chart source required") {}
};

// The source's item layout is fixed.
class EXCountError : public EChartError {
public:
  EXCountError() : EChartError("Cannot set XCount") {}
};

class EYCountError : public EChartError {
public:
  EYCountError() : EChartError("Cannot set YCount") {}
};

} // namespace velloran
