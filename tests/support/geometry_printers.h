// tests/support/geometry_printers.h
#pragma once

#include <ostream>

#include "chart/data/chart_types.h"
#include "platform/geometry_types.h"

namespace velloran {

// Points as GoogleTest prints them in failure messages.
inline void PrintTo(const TPoint &APoint, std::ostream *AOut) {
  *AOut << "(" << APoint.X << ", " << APoint.Y << ")";
}
inline void PrintTo(const TDoublePoint &APoint, std::ostream *AOut) {
  *AOut << "(" << APoint.X << ", " << APoint.Y << ")";
}

} // namespace velloran
