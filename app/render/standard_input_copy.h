// app/render/standard_input_copy.h
#pragma once

#include <memory>
#include <string>

class QTemporaryFile;

namespace velloran {

// All of standard input, copied into a temporary file that the loader then reads by its name.
// The loader reads files only, in blocks; a copy keeps its grammar, its messages and its speed
// whatever standard input is (a pipe, a terminal, a file). The file goes with this object.
class TStandardInputCopy {
public:
  // Reads standard input to its end. Raises EInOutError when it cannot be read or copied.
  TStandardInputCopy();
  ~TStandardInputCopy();
  TStandardInputCopy(const TStandardInputCopy &) = delete;
  TStandardInputCopy &operator=(const TStandardInputCopy &) = delete;

  const std::string &FileName() const { return FFileName; }

private:
  std::unique_ptr<QTemporaryFile> FFile;
  std::string FFileName;
};

} // namespace velloran
