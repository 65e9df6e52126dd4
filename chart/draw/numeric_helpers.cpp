// chart/draw/numeric_helpers.cpp
#include "chart/draw/numeric_helpers.h"

#include "platform/exception.h"

namespace velloran {

// Must not return: RoundToCoord would then cast an out-of-range value or NaN.
void RaiseRangeError() { throw ERangeError(); }

} // namespace velloran
