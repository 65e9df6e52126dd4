// app/loader/parted_pair_reader.h
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/loader/pair_batches.h"

namespace velloran {

class TTextFile;

// Reads a regular data file on several threads at once, each over parts of it. A worker cannot
// know where the pairs of its part start: it takes the first line start of the part for one, and
// the caller checks that guess against where the part before it really ended. A wrong guess (a
// pair that spans lines, a long token over the cut) is read again, in order, from the last
// position known to start a pair, so the pairs and the failure never depend on the cuts.
class TPartedPairReader : public IPairBatches {
public:
  // Starts AWorkers threads (fewer when the file has fewer parts) over parts of APartBytes
  // bytes of AFile, which must outlive the reader. Raises std::system_error when not one thread
  // can be had.
  TPartedPairReader(TTextFile &AFile, int AWorkers, int64_t APartBytes);
  // Stops the workers and waits for them.
  ~TPartedPairReader() override;
  TPartedPairReader(const TPartedPairReader &) = delete;
  TPartedPairReader &operator=(const TPartedPairReader &) = delete;

  const TPairBatch *Next(std::chrono::milliseconds AWait) override;
  int64_t BytesRead() const override { return FBytesRead; }

private:
  // The first positions of a part's pairs that are kept to take up a wrong guess.
  static constexpr int kKeptStarts = 16;

  // What a worker read of one part: the pairs that start at Begin .. Limit - 1, read from Start on.
  struct TPart {
    int64_t Index = -1; // the part this slot holds; -1 while it is being read
    int64_t Limit = 0;
    int64_t Start = 0; // the first line start at or after the part's first byte
    std::vector<TDoublePoint> Pairs;
    int64_t Starts[kKeptStarts];
    int StartCount = 0;
    int64_t Stop = 0;   // where the pair after the last one starts, or where reading ended
    bool Ended = false; // the data ended, or failed, within the part
    std::exception_ptr Failure;
    int64_t FailureOffset = -1;
    // The part's reader tells the caller that it is done, the caller tells the reader of the
    // part after it that the slot is free: one waiter each, no crowd woken for nothing.
    std::condition_variable Changed;
  };

  void Work();
  // Reads the pairs of AReader's file from its position while they start before APart.Limit.
  // Raises std::bad_alloc when the pairs do not fit in memory; a failure of the file is kept in
  // APart.
  static void ReadPairs(TTextFile &AReader, TPart &APart);
  int64_t PartBegin(int64_t AIndex) const { return AIndex * FPartBytes; }
  int64_t PartLimit(int64_t AIndex) const;
  void StopWorkers();
  void StopAndJoinWorkers();
  // The part FConsumed read on the caller's thread from FPosition, where reading in order is.
  const TPairBatch *ReadInOrder();
  // The pairs of ARead from AFrom on; reading goes on where ARead stopped.
  const TPairBatch *Hand(const TPart &ARead, std::size_t AFrom);

  TTextFile &FFile;
  const int64_t FPartBytes;
  const int64_t FPartCount;
  TPart &Slot(int64_t AIndex) { return FSlots[static_cast<std::size_t>(AIndex) % FSlotCount]; }

  std::size_t FSlotCount;
  std::unique_ptr<TPart[]> FSlots; // part i in slot i % FSlotCount; none once the workers are gone

  std::mutex FLock;
  int64_t FNextPart = 0; // the next part a worker takes
  int64_t FConsumed = 0; // the part the caller works on; parts before it are free
  bool FStopped = false;
  bool FShortOfMemory = false; // a worker ran out: the caller reads on alone

  // The caller's side.
  int64_t FPosition = 0; // where the next pair starts, as reading in order gives it
  bool FHolding = false; // a part's slot is lent to the caller
  std::unique_ptr<TTextFile> FFallbackReader;
  TPart FFallback;
  TPairBatch FHanded;
  int64_t FBytesRead = 0;

  std::vector<std::thread> FThreads;
};

} // namespace velloran
