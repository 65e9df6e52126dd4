// app/loader/pair_batches.h
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "chart/data/chart_types.h"

namespace velloran {

// A run of pairs of a data file in file order, and how the reading ended after them.
struct TPairBatch {
  const TDoublePoint *Pairs = nullptr;
  std::size_t Count = 0;
  std::exception_ptr Failure; // the file's first failure, right after these pairs
  int64_t FailureOffset = -1; // where the token that failed starts (or where reading stopped)
  bool Last = false;          // nothing comes after this batch
};

// The pairs of a data file, batch by batch, read on other threads while the caller adds them on
// its own: every pair, value and failure exactly as one reading from the start gives them.
class IPairBatches {
public:
  virtual ~IPairBatches() = default;

  // The next batch, or nullptr when none came within AWait. Valid until the next call.
  virtual const TPairBatch *Next(std::chrono::milliseconds AWait) = 0;
  // The bytes of the file that the batches handed out so far cover.
  virtual int64_t BytesRead() const = 0;
};

} // namespace velloran
