// app/loader/pair_reader.h
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "chart/data/chart_types.h"

namespace velloran {

class TTextFile;

// Reads the X/Y pairs of a data file on a thread of its own, while the caller adds the pairs
// read so far on its own thread. The pairs come in file order, batch by batch; the first
// failure of the file (an in/out error, "Invalid input", no memory) comes after the last pair
// read before it, so the caller sees exactly what a reading on one thread would give.
class TPairReader {
public:
  struct TBatch {
    std::vector<TDoublePoint> Pairs;
    std::exception_ptr Failure; // set in the last batch when the file failed
    bool Last = false;
  };

  // Starts reading AFile, which must outlive the reader.
  explicit TPairReader(TTextFile &AFile);
  // Stops the reading thread (also when the caller fails half-way) and waits for it.
  ~TPairReader();
  TPairReader(const TPairReader &) = delete;
  TPairReader &operator=(const TPairReader &) = delete;

  // The next batch, waiting for it; hands the previous one back for reuse.
  TBatch &Next();

private:
  void Read();
  // Publishes the batch being filled and returns an empty one to fill; false when stopped.
  bool Publish(bool ALast);

  TTextFile &FFile;
  std::mutex FLock;
  std::condition_variable FChanged;
  std::deque<TBatch> FFull;   // read, not yet taken
  std::vector<TBatch> FSpare; // taken and handed back
  TBatch FFilling;            // the reading thread's
  TBatch FTaken;              // the caller's
  bool FStopped = false;
  std::thread FThread;
};

} // namespace velloran
