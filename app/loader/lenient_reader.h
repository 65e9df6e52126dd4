// app/loader/lenient_reader.h
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/loader/column_pairs.h"
#include "app/loader/load_monitor.h"
#include "chart/data/chart_types.h"

namespace velloran {

// A line that was not read as numbers: where it stands and the first field that is not one.
struct TRefusedLine {
  int64_t Line = 0; // from 1
  std::string Token;
};

// What the forgiving reading of a file found: one line of points for each column pair.
struct TLenientReading {
  // For each column pair, its points in file order. A point with a NaN coordinate breaks the
  // line: a missing value, or the gap of a blank line between data.
  std::vector<std::vector<TDoublePoint>> Series;
  // For each column pair, the header's name of its Y column; empty without a header.
  std::vector<std::string> Names;
  // Lines of text among the data, other than the header; the first of them, if any.
  int64_t RefusedCount = 0;
  std::optional<TRefusedLine> FirstRefused;
  // The columns asked for that no line of data has, in ascending order; none without data.
  std::vector<int> AbsentColumns;
  // The monitor abandoned the reading: the points are those of the lines read before.
  bool Abandoned = false;

  // "skipped 3 lines that are not numbers, the first line 7: "n/a"", or empty.
  std::string RefusedReport() const;
  // The refused lines and the absent columns in one sentence for the user, or empty.
  std::string Report() const;
};

// Reads the files people keep, where the exact reader refuses them:
// - a line whose first field starts with '#' is a comment, and so is the rest of a line from
//   a field that starts with '#';
// - fields are separated by blanks, commas or semicolons ("1, 2" and "1;2" are two fields);
// - "-", "NaN" (any letter case) and an empty field between two commas are missing values, as
//   is a column that the line does not have;
// - a blank line after data breaks the line of every series, as a missing value does;
// - a line where a field of a column pair is text is refused and counted; when it comes
//   before the first line of data, the last such line is the header and names the series.
// Numbers are read with '.' as the decimal point whatever the locale, as the exact reader reads
// them ("1e5", "+.5", "inf", a lone "." is 0), to the same double, and also as "infinity". Raises
// EInOutError when the file cannot be opened or read, with the exact reader's messages.
// AMonitor, if any, hears how far the reading is, as a load's monitor does, and may abandon it.
TLenientReading ReadLenient(const std::string &AFileName, const std::vector<TColumnPair> &AColumns,
                            TLoadMonitor *AMonitor = nullptr);

// AToken in quotes as a load failure's message shows a token: cut to about 40 characters, control
// bytes escaped.
std::string QuotedToken(const std::string &AToken);

} // namespace velloran
