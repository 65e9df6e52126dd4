// platform/special_values.h
#pragma once

#include <limits>

namespace velloran {

// The one spelling of the special doubles.
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace velloran
