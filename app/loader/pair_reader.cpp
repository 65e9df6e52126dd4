/*
 * Passes pairs from a reading thread to the caller through a bounded queue. Read fills FFilling
 * and Publish moves it into FFull; Next moves the front into FTaken and returns the old buffer
 * through FSpare. FLock guards FFull, FSpare and FStopped.
 */
#include "app/loader/pair_reader.h"

#include "platform/text_file.h"

namespace velloran {

namespace {

// Large enough that the two threads meet rarely, small enough to stay in the cache.
constexpr std::size_t kPairsPerBatch = 16 * 1024;
// Batches read ahead of the caller; bounds the memory the reader holds.
constexpr std::size_t kBatchesAhead = 4;

} // namespace

TPairReader::TPairReader(TTextFile &AFile) : FFile(AFile) {
  FFilling.Pairs.reserve(kPairsPerBatch);
  FThread = std::thread([this] { Read(); });
}

TPairReader::~TPairReader() {
  {
    // Set under the lock, so a Publish about to wait cannot miss it.
    const std::lock_guard lock(FLock);
    FStopped = true;
  }
  FChanged.notify_all();
  FThread.join();
}

void TPairReader::Read() {
  try {
    while (!FFile.AtEndOfData()) {
      double x, y;
      FFile.ReadPair(x, y);
      FFilling.Pairs.push_back({x, y});
      if (FFilling.Pairs.size() == kPairsPerBatch && !Publish(false)) return;
    }
  } catch (...) {
    // The pairs already in FFilling travel with the failure.
    FFilling.Failure = std::current_exception();
  }
  Publish(true);
}

bool TPairReader::Publish(bool ALast) {
  FFilling.Last = ALast;
  std::unique_lock lock(FLock);
  FChanged.wait(lock, [this] { return FStopped || FFull.size() < kBatchesAhead; });
  if (FStopped) return false;
  FFull.push_back(std::move(FFilling));
  FFilling = TBatch();
  if (!FSpare.empty()) {
    FFilling.Pairs = std::move(FSpare.back().Pairs);
    FSpare.pop_back();
  }
  lock.unlock();
  FChanged.notify_all();
  if (ALast) return false;
  FFilling.Pairs.clear();
  FFilling.Pairs.reserve(kPairsPerBatch);
  return true;
}

// Ends the use of the batch returned before. Not to be called after the Last batch: nothing
// follows it, and the wait would not end.
TPairReader::TBatch &TPairReader::Next() {
  std::unique_lock lock(FLock);
  if (FTaken.Pairs.capacity() > 0) FSpare.push_back(std::move(FTaken));
  FChanged.wait(lock, [this] { return !FFull.empty(); });
  FTaken = std::move(FFull.front());
  FFull.pop_front();
  lock.unlock();
  FChanged.notify_all();
  return FTaken;
}

} // namespace velloran
