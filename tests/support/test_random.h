// tests/support/test_random.h
#pragma once

#include <cstdint>
#include <string>

namespace velloran {

// A small seeded generator (xorshift), so that randomised tests repeat exactly.
class TTestRandom {
public:
  explicit TTestRandom(uint64_t ASeed = 0x9E3779B97F4A7C15u) : FState(ASeed | 1) {}

  uint64_t Next() {
    FState ^= FState << 13;
    FState ^= FState >> 7;
    FState ^= FState << 17;
    return FState;
  }
  int Below(uint64_t ALimit) { return static_cast<int>(Next() % ALimit); }
  std::string Digits(int ACount) {
    std::string digits;
    for (int i = 0; i < ACount; ++i) digits += static_cast<char>('0' + Below(10));
    return digits;
  }

private:
  uint64_t FState;
};

} // namespace velloran
