// app/loader/load_failure.h
#pragma once

#include <cstdint>
#include <string>

#include "platform/exception.h"

namespace velloran {

// A load that failed part way: the in/out error as it was raised ("Invalid input", ...) with
// where in the file it happened.
class EDataFileError : public EInOutError {
public:
  EDataFileError(const EInOutError &AError, int64_t ALine, std::string AText, int64_t APairsBefore)
      : EInOutError(AError), FLine(ALine), FText(std::move(AText)), FPairsBefore(APairsBefore) {}

  // The line (from 1) of the token that failed; at the end of the data, the line of its last byte.
  int64_t Line() const { return FLine; }
  // The rest of that line from the token on, as it stands in the file; empty at the end of the
  // data.
  const std::string &Text() const { return FText; }
  // The pairs this load added before the failure.
  int64_t PairsBefore() const { return FPairsBefore; }

private:
  int64_t FLine;
  std::string FText;
  int64_t FPairsBefore;
};

// ATex cut to about 40 characters, control bytes and backslashes written as escapes ("\t",
// "\x1b", "\\"), so that the text shows what the file holds on one line.
std::string PrintableExcerpt(const std::string &AText);

// The text that tells a user why the load of AFileName failed: "data.dat: File not found", or
// for a failure part way `data.dat, line 12: Invalid input: "# time [s]" is not a number
// (11 pairs read before it)`.
std::string DescribeLoadFailure(const std::string &AFileName, const Exception &AError);

} // namespace velloran
