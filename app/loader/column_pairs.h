// app/loader/column_pairs.h
#pragma once

#include <string>
#include <vector>

namespace velloran {

// Which columns of a line give one series: X and Y, counted from 1.
struct TColumnPair {
  int X = 1;
  int Y = 2;
  bool operator==(const TColumnPair &) const = default;
};

// Reads "1:2,1:3": pairs X:Y separated by commas, each column a whole number from 1 to 1000.
// Raises Exception saying what is wrong with AText.
std::vector<TColumnPair> ParseColumnPairs(const std::string &AText);

} // namespace velloran
