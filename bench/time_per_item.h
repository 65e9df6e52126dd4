// bench/time_per_item.h
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace velloran {

// A counter that shows the time of one iteration divided by the AItems items it handled, in
// nanoseconds.
inline benchmark::Counter NanosecondsPer(int64_t AItems) {
  return benchmark::Counter(static_cast<double>(AItems) * 1e-9,
                            benchmark::Counter::kIsIterationInvariantRate |
                                benchmark::Counter::kInvert);
}

} // namespace velloran
