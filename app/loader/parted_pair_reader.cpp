#include "app/loader/parted_pair_reader.h"

#include <algorithm>
#include <limits>
#include <new>
#include <system_error>

#include "platform/text_file.h"

namespace velloran {

namespace {

// Parts read ahead of the caller beside the one each worker reads; bounds the memory the
// reader holds (the caller, which adds the pairs, is the slower side).
constexpr int kPartsAhead = 4;

} // namespace

TPartedPairReader::TPartedPairReader(TTextFile &AFile, int AWorkers, int64_t APartBytes)
    : FFile(AFile), FPartBytes(std::max<int64_t>(APartBytes, 1)),
      FPartCount(std::max<int64_t>((AFile.OpenedSize() + FPartBytes - 1) / FPartBytes, 1)) {
  const int workers = static_cast<int>(std::clamp<int64_t>(AWorkers, 1, FPartCount));
  FSlotCount = static_cast<std::size_t>(workers) + kPartsAhead;
  FSlots = std::make_unique<TPart[]>(FSlotCount);
  FThreads.reserve(static_cast<std::size_t>(workers));
  try {
    for (int i = 0; i < workers; ++i) FThreads.emplace_back([this] { Work(); });
  } catch (const std::system_error &) {
    if (FThreads.empty()) throw;
    // Fewer threads than asked for read the same parts.
  }
}

TPartedPairReader::~TPartedPairReader() { StopAndJoinWorkers(); }

void TPartedPairReader::StopAndJoinWorkers() {
  StopWorkers();
  for (std::thread &thread : FThreads) thread.join();
  FThreads.clear();
}

void TPartedPairReader::StopWorkers() {
  {
    const std::lock_guard lock(FLock);
    FStopped = true;
  }
  if (FSlots != nullptr)
    for (std::size_t i = 0; i < FSlotCount; ++i) FSlots[i].Changed.notify_all();
}

int64_t TPartedPairReader::PartLimit(int64_t AIndex) const {
  // The last part reads to the end, also of a file that grew after it was opened.
  return AIndex + 1 >= FPartCount ? std::numeric_limits<int64_t>::max() : PartBegin(AIndex + 1);
}

void TPartedPairReader::Work() {
  std::unique_ptr<TTextFile> reader;
  for (;;) {
    int64_t index;
    {
      std::unique_lock lock(FLock);
      index = FNextPart;
      if (index >= FPartCount) return;
      ++FNextPart;
      Slot(index).Changed.wait(
          lock, [&] { return FStopped || index < FConsumed + static_cast<int64_t>(FSlotCount); });
      if (FStopped) return;
    }
    TPart &part = Slot(index);
    part.Limit = PartLimit(index);
    try {
      const int64_t begin = PartBegin(index);
      if (reader == nullptr)
        reader = std::make_unique<TTextFile>(FFile, std::max<int64_t>(begin - 1, 0));
      else
        reader->Seek(std::max<int64_t>(begin - 1, 0));
      reader->SetReadUntil(part.Limit);
      // After the line end that the byte before the part ends or the next one.
      if (begin > 0) reader->SkipLine();
      ReadPairs(*reader, part);
    } catch (...) {
      // Short of memory (or the part's first line could not be read): the workers stop and give
      // their memory back, for the pairs that the caller adds, and the caller reads on alone.
      const std::lock_guard lock(FLock);
      FShortOfMemory = true;
      Slot(FConsumed).Changed.notify_all();
      return;
    }
    {
      const std::lock_guard lock(FLock);
      part.Index = index;
    }
    part.Changed.notify_all();
  }
}

void TPartedPairReader::ReadPairs(TTextFile &AReader, TPart &APart) {
  APart.Pairs.clear();
  APart.StartCount = 0;
  APart.Ended = false;
  APart.Failure = nullptr;
  APart.FailureOffset = -1;
  APart.Start = AReader.Offset();
  try {
    while (!AReader.AtEndOfData()) {
      const int64_t start = AReader.Offset();
      if (start >= APart.Limit) {
        APart.Stop = start;
        return;
      }
      if (APart.StartCount < kKeptStarts) APart.Starts[APart.StartCount++] = start;
      double x, y;
      AReader.ReadPair(x, y);
      APart.Pairs.push_back({x, y});
    }
  } catch (const std::bad_alloc &) {
    throw; // the pairs' memory, not the file
  } catch (...) {
    APart.Failure = std::current_exception();
    APart.FailureOffset = AReader.Offset();
  }
  APart.Ended = true;
  APart.Stop = AReader.Offset();
}

const TPairBatch *TPartedPairReader::Next(std::chrono::milliseconds AWait) {
  std::unique_lock lock(FLock);
  if (FHolding) {
    FHolding = false;
    if (FSlots != nullptr) Slot(FConsumed).Index = -1;
    ++FConsumed;
    lock.unlock();
    if (FSlots != nullptr) Slot(FConsumed - 1).Changed.notify_all();
    lock.lock();
  }
  if (FSlots == nullptr) { // the workers are gone
    lock.unlock();
    FHolding = true;
    return ReadInOrder();
  }
  TPart &part = Slot(FConsumed);
  if (!part.Changed.wait_for(lock, AWait,
                             [&] { return part.Index == FConsumed || FShortOfMemory; }))
    return nullptr;
  const bool alone = FShortOfMemory;
  lock.unlock();
  FHolding = true;
  if (alone) {
    StopAndJoinWorkers();
    FSlots.reset(); // and the memory of their pairs
    return ReadInOrder();
  }

  // Where reading in order starts this part's first pair decides which of its pairs are right.
  if (FPosition == part.Start) return Hand(part, 0);
  for (int i = 0; i < part.StartCount; ++i)
    if (part.Starts[i] == FPosition) return Hand(part, static_cast<std::size_t>(i));
  return ReadInOrder();
}

const TPairBatch *TPartedPairReader::ReadInOrder() {
  if (FFallbackReader == nullptr)
    FFallbackReader = std::make_unique<TTextFile>(FFile, FPosition);
  else
    FFallbackReader->Seek(FPosition);
  FFallback.Limit = PartLimit(FConsumed);
  FFallbackReader->SetReadUntil(FFallback.Limit);
  ReadPairs(*FFallbackReader, FFallback);
  return Hand(FFallback, 0);
}

const TPairBatch *TPartedPairReader::Hand(const TPart &ARead, std::size_t AFrom) {
  FPosition = ARead.Stop;
  FBytesRead = std::min(FPosition, FFile.OpenedSize());
  const bool last = ARead.Ended || FConsumed + 1 >= FPartCount;
  if (last) StopWorkers();
  FHanded = {ARead.Pairs.data() + AFrom, ARead.Pairs.size() - AFrom, ARead.Failure,
             ARead.FailureOffset, last};
  return &FHanded;
}

} // namespace velloran
