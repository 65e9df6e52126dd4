#include "app/loader/lenient_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/loader/load_failure.h"
#include "platform/data_file_handle.h"
#include "platform/special_values.h"
#include "platform/text_file.h"

namespace velloran {

namespace {

constexpr size_t kChunk = 1 << 20;
// How often a monitor hears of the reading, as for the exact reader.
constexpr std::chrono::milliseconds kMonitorPeriod{50};
bool IsBlank(char AC) { return static_cast<unsigned char>(AC) <= 32; }
bool IsSeparator(char AC) { return AC == ',' || AC == ';'; }

// find_first_of would search its set once per byte.
size_t LineEnd(std::string_view AText, size_t AStart) {
  for (size_t i = AStart; i < AText.size(); ++i)
    if (AText[i] == '\n' || AText[i] == '\r') return i;
  return std::string_view::npos;
}

bool IsBlankLine(std::string_view ALine) {
  for (const char c : ALine)
    if (c != ' ' && c != '\t' && c != '\f' && c != '\v') return false;
  return true;
}

// The fields of ALine up to a comment. A field in double quotes may hold blanks and
// separators; the quotes are not part of it.
void SplitFields(std::string_view ALine, std::vector<std::string_view> &AFields) {
  AFields.clear();
  size_t pos = 0;
  bool fieldSinceSeparator = false;
  bool afterSeparator = false;
  while (true) {
    while (pos < ALine.size() && IsBlank(ALine[pos])) ++pos;
    if (pos == ALine.size() || ALine[pos] == '#') {
      if (afterSeparator && !fieldSinceSeparator) AFields.emplace_back(); // "1,"
      return;
    }
    if (IsSeparator(ALine[pos])) {
      if (!fieldSinceSeparator) AFields.emplace_back(); // ",1" and "1,,3"
      fieldSinceSeparator = false;
      afterSeparator = true;
      ++pos;
      continue;
    }
    size_t start = pos;
    size_t end;
    if (ALine[pos] == '"') {
      start = ++pos;
      while (pos < ALine.size() && ALine[pos] != '"') ++pos;
      end = pos;
      if (pos < ALine.size()) ++pos;
    } else {
      while (pos < ALine.size() && !IsBlank(ALine[pos]) && !IsSeparator(ALine[pos])) ++pos;
      end = pos;
    }
    AFields.push_back(ALine.substr(start, end - start));
    fieldSinceSeparator = true;
  }
}

// NaN in any case is read as a number already, and is missing as such.
bool IsMissingMarker(std::string_view AField) { return AField.empty() || AField == "-"; }

// The exact reader's numbers, rounded as it rounds them (beyond the double range to an infinity
// or a zero of that sign); then what from_chars reads besides ("infinity", "nan(...)").
bool ReadNumber(std::string_view AField, double &AValue) {
  if (TryTextToReal(AField, AValue)) return true;
  if (AField.size() > 1 && AField[0] == '+' && AField[1] != '-') AField.remove_prefix(1);
  const char *end = AField.data() + AField.size();
  const auto [stop, error] = std::from_chars(AField.data(), end, AValue);
  return stop == end && error == std::errc();
}

enum TField { fNumber, fMissing, fText };

TField ReadField(const std::vector<std::string_view> &AFields, int AColumn, double &AValue) {
  AValue = kNaN;
  if (AColumn > static_cast<int>(AFields.size())) return fMissing;
  const std::string_view field = AFields[AColumn - 1];
  if (ReadNumber(field, AValue)) return fNumber;
  AValue = kNaN;
  return IsMissingMarker(field) ? fMissing : fText;
}

// Gathers the series line by line.
class TLenientLines {
public:
  TLenientLines(const std::vector<TColumnPair> &AColumns, TLenientReading &AResult)
      : FColumns(AColumns), FResult(AResult), FPoints(AColumns.size()) {
    FResult.Series.assign(AColumns.size(), {});
    FResult.Names.assign(AColumns.size(), {});
  }

  void Line(std::string_view ALine) {
    ++FLineNumber;
    if (IsBlankLine(ALine)) {
      FGapPending = FSeenData;
      return;
    }
    SplitFields(ALine, FFields);
    if (FFields.empty()) return; // a comment

    for (size_t i = 0; i < FColumns.size(); ++i) {
      const TField x = ReadField(FFields, FColumns[i].X, FPoints[i].X);
      const TField y = ReadField(FFields, FColumns[i].Y, FPoints[i].Y);
      if (x == fText || y == fText) {
        Refuse(ALine, FFields[(x == fText ? FColumns[i].X : FColumns[i].Y) - 1]);
        return;
      }
    }
    Accept();
  }

  // The last text line before the first data is the header: it names the series and is not
  // counted as refused.
  void Finish() {
    const bool header = FSeenData && FBefore.Count > 0;
    FResult.RefusedCount = FBefore.Count + FAfter.Count - (header ? 1 : 0);
    FResult.FirstRefused = header && FBefore.Count == 1 ? FAfter.First : FBefore.First;
    if (!FResult.FirstRefused) FResult.FirstRefused = FAfter.First;
    if (FSeenData)
      for (const TColumnPair &pair : FColumns)
        for (const int column : {pair.X, pair.Y})
          if (static_cast<size_t>(column) > FMostFields &&
              std::find(FResult.AbsentColumns.begin(), FResult.AbsentColumns.end(), column) ==
                  FResult.AbsentColumns.end())
            FResult.AbsentColumns.push_back(column);
    std::sort(FResult.AbsentColumns.begin(), FResult.AbsentColumns.end());
    if (!header) return;
    std::vector<std::string_view> fields;
    SplitFields(FHeader, fields);
    for (size_t i = 0; i < FColumns.size(); ++i)
      if (FColumns[i].Y <= static_cast<int>(fields.size()))
        FResult.Names[i] = std::string(fields[FColumns[i].Y - 1]);
  }

private:
  struct TRefused {
    int64_t Count = 0;
    std::optional<TRefusedLine> First;
  };

  void Refuse(std::string_view ALine, std::string_view AToken) {
    TRefused &refused = FSeenData ? FAfter : FBefore;
    if (refused.Count++ == 0) refused.First = TRefusedLine{FLineNumber, std::string(AToken)};
    if (!FSeenData) FHeader.assign(ALine);
  }

  void Accept() {
    FMostFields = std::max(FMostFields, FFields.size());
    for (size_t i = 0; i < FColumns.size(); ++i) {
      std::vector<TDoublePoint> &series = FResult.Series[i];
      if (FGapPending && !series.empty()) series.push_back({FPoints[i].X, kNaN});
      series.push_back(FPoints[i]);
    }
    FGapPending = false;
    FSeenData = true;
  }

  const std::vector<TColumnPair> &FColumns;
  TLenientReading &FResult;
  std::vector<TDoublePoint> FPoints;
  std::vector<std::string_view> FFields;
  int64_t FLineNumber = 0;
  bool FGapPending = false;
  bool FSeenData = false;
  size_t FMostFields = 0; // of a line of data
  TRefused FBefore;       // before the first data
  TRefused FAfter;
  std::string FHeader;
};

// Opened as the exact reader opens a file; ASize: as TTextFile::OpenedSize.
FILE *OpenForReading(const std::string &AFileName, int64_t &ASize) {
  const int handle = OpenDataFile(AFileName, ASize);
  FILE *file = ::fdopen(handle, "rb");
  if (file != nullptr) return file;
  const int error = errno;
  ::close(handle);
  throw InOutErrorFromErrno(error);
}

} // namespace

std::string QuotedToken(const std::string &AToken) {
  return "\"" + PrintableExcerpt(AToken) + "\"";
}

std::string TLenientReading::RefusedReport() const {
  if (RefusedCount == 0 || !FirstRefused) return "";
  const std::string lines =
      RefusedCount == 1 ? "1 line that is" : std::to_string(RefusedCount) + " lines that are";
  return "skipped " + lines + " not numbers, the first at line " +
         std::to_string(FirstRefused->Line) + ": " + QuotedToken(FirstRefused->Token) +
         " is not a number";
}

std::string TLenientReading::Report() const {
  std::string absent;
  for (const int column : AbsentColumns)
    absent += (absent.empty()                   ? ""
               : AbsentColumns.back() == column ? " or "
                                                : ", ") +
              std::to_string(column);
  if (!absent.empty()) absent = "no line of data has column " + absent;
  const std::string refused = RefusedReport();
  return refused.empty() || absent.empty() ? refused + absent : refused + "; " + absent;
}

TLenientReading ReadLenient(const std::string &AFileName, const std::vector<TColumnPair> &AColumns,
                            TLoadMonitor *AMonitor) {
  int64_t size = -1;
  const std::unique_ptr<FILE, int (*)(FILE *)> file(OpenForReading(AFileName, size), &std::fclose);
  int64_t bytesRead = 0;
  auto told = std::chrono::steady_clock::now();
  // False when the monitor abandons the reading.
  const auto tell = [&](bool AAlways) {
    if (AMonitor == nullptr) return true;
    const auto now = std::chrono::steady_clock::now();
    if (!AAlways && now - told < kMonitorPeriod) return true;
    told = now;
    return AMonitor->Continue(bytesRead, size);
  };

  TLenientReading result;
  TLenientLines lines(AColumns, result);
  std::string pending;
  std::vector<char> chunk(kChunk);
  bool first = true;
  bool ended = !tell(true);
  result.Abandoned = ended;
  while (!ended) {
    const size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
    bytesRead += static_cast<int64_t>(got);
    if (got < chunk.size() && std::ferror(file.get())) throw InOutErrorFromErrno(errno);
    std::string_view bytes(chunk.data(), got);
    if (const size_t ctrlZ = bytes.find('\x1a'); ctrlZ != std::string_view::npos) {
      bytes = bytes.substr(0, ctrlZ); // ends the data, as in the exact reader
      ended = true;
    }
    ended = ended || got < chunk.size();
    pending.append(bytes);
    if (first && pending.size() >= 3) {
      if (pending.starts_with("\xEF\xBB\xBF")) pending.erase(0, 3); // a UTF-8 byte-order mark
      first = false;
    }
    size_t start = 0;
    while (true) {
      const size_t end = LineEnd(pending, start);
      if (end == std::string::npos) break;
      // A CR at the end of what was read may be the first half of a CR LF.
      if (pending[end] == '\r' && end + 1 == pending.size() && !ended) break;
      lines.Line(std::string_view(pending).substr(start, end - start));
      start = end + 1;
      if (pending[end] == '\r' && start < pending.size() && pending[start] == '\n') ++start;
    }
    pending.erase(0, start);
    if (!ended && !tell(false)) result.Abandoned = ended = true;
  }
  // An abandoned reading keeps whole lines only.
  if (!pending.empty() && !result.Abandoned) lines.Line(pending);
  lines.Finish();
  return result;
}

} // namespace velloran
