#include "app/loader/pair_reader.h"

#include "platform/text_file.h"

namespace velloran {

namespace {

// Large enough that the two threads meet rarely, small enough to stay in the cache.
constexpr std::size_t kPairsPerBatch = 16 * 1024;
// Batches read ahead of the caller; bounds the memory the reader holds.
constexpr std::size_t kBatchesAhead = 4;
// Fewer bytes than a pair may need: the next pair may wait for the writer, so the pairs read
// before go to the caller first.
constexpr std::size_t kBytesThatMayNotHoldAPair = 1024;

} // namespace

TPairReader::TPairReader(TTextFile &AFile) : FFile(AFile) {
  FFilling.Pairs.reserve(kPairsPerBatch);
  FFile.SetStopFlag(&FStop);
  FThread = std::thread([this] { Read(); });
}

TPairReader::~TPairReader() {
  FStop = true;
  {
    const std::lock_guard lock(FLock);
    FStopped = true;
  }
  FChanged.notify_all();
  FThread.join();
  FFile.SetStopFlag(nullptr);
}

void TPairReader::Read() {
  try {
    for (;;) {
      if (FFile.BufferedBytes() < kBytesThatMayNotHoldAPair && !FFilling.Pairs.empty() &&
          !Publish(false))
        return;
      if (FFile.AtEndOfData()) break;
      double x, y;
      FFile.ReadPair(x, y);
      FFilling.Pairs.push_back({x, y});
      if (FFilling.Pairs.size() == kPairsPerBatch && !Publish(false)) return;
    }
  } catch (const EAbandoned &) {
    return; // the caller is gone
  } catch (...) {
    FFilling.Failure = std::current_exception();
    FFilling.FailureOffset = FFile.Offset();
  }
  Publish(true);
}

bool TPairReader::Publish(bool ALast) {
  FFilling.Last = ALast;
  FFilling.End = FFile.Offset();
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

const TPairBatch *TPairReader::Next(std::chrono::milliseconds AWait) {
  std::unique_lock lock(FLock);
  if (FTaken.Pairs.capacity() > 0) FSpare.push_back(std::move(FTaken));
  FTaken = TBatch();
  if (!FChanged.wait_for(lock, AWait, [this] { return !FFull.empty(); })) return nullptr;
  FTaken = std::move(FFull.front());
  FFull.pop_front();
  lock.unlock();
  FChanged.notify_all();
  FBytesRead = FTaken.End;
  FHanded = {FTaken.Pairs.data(), FTaken.Pairs.size(), FTaken.Failure, FTaken.FailureOffset,
             FTaken.Last};
  return &FHanded;
}

} // namespace velloran
