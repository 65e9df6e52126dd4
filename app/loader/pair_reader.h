// app/loader/pair_reader.h
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "app/loader/pair_batches.h"

namespace velloran {

class TTextFile;

// Reads the X/Y pairs of a data file from its start to its end on a thread of its own: for a
// FIFO, which can only be read in order and may keep a reader waiting for its writer. The first
// failure of the file (an in/out error, "Invalid input", no memory) comes after the last pair
// read before it.
class TPairReader : public IPairBatches {
public:
  // Starts reading AFile, which must outlive the reader.
  explicit TPairReader(TTextFile &AFile);
  // Stops the reading thread (also one that waits for a silent writer) and waits for it.
  ~TPairReader() override;
  TPairReader(const TPairReader &) = delete;
  TPairReader &operator=(const TPairReader &) = delete;

  const TPairBatch *Next(std::chrono::milliseconds AWait) override;
  int64_t BytesRead() const override { return FBytesRead; }

private:
  struct TBatch {
    std::vector<TDoublePoint> Pairs;
    std::exception_ptr Failure;
    int64_t FailureOffset = -1;
    int64_t End = 0; // the file's position after the batch
    bool Last = false;
  };

  void Read();
  // Publishes the batch being filled and returns an empty one to fill; false when stopped.
  bool Publish(bool ALast);

  TTextFile &FFile;
  std::atomic<bool> FStop{false};
  std::mutex FLock;
  std::condition_variable FChanged;
  std::deque<TBatch> FFull;   // read, not yet taken
  std::vector<TBatch> FSpare; // taken and handed back
  TBatch FFilling;            // the reading thread's
  TBatch FTaken;              // the caller's
  TPairBatch FHanded;
  int64_t FBytesRead = 0;
  bool FStopped = false;
  std::thread FThread;
};

} // namespace velloran
