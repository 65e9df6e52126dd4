// app/command_line/program_description.h
#pragma once

#include <string>
#include <vector>

namespace velloran {

// One option of a program's command line: its names ("o" for -o, "output" for --output), the
// name of its value (empty for a flag) and what it does, in one sentence or a few.
struct TProgramOption {
  std::vector<std::string> Names;
  std::string ValueName;
  std::string Description;
};

// An argument that is not an option, such as the input file.
struct TProgramArgument {
  std::string Name;
  std::string Description;
  std::string Syntax; // as the usage line shows it, e.g. "[FILE]"
};

// Everything a program says about its command line. The parser, --help and the man page are
// all made from it, so they cannot disagree.
struct TProgramDescription {
  std::string Name;
  std::string Summary;                  // one line, for --help and the man page's NAME
  std::vector<std::string> Description; // paragraphs for the man page
  std::vector<TProgramArgument> Arguments;
  std::vector<TProgramOption> Options;
  std::vector<std::string> ExitStatus; // paragraphs
  std::vector<std::string> Examples;   // one command each
};

// The version both programs answer --version with.
const char *ProgramVersion();

} // namespace velloran
