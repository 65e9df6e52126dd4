// app/command_line/command_line.h
#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line/program_description.h"
#include "platform/exception.h"

namespace velloran {

// A command line that cannot be run; the message says what is wrong with it.
class EUsageError : public Exception {
public:
  using Exception::Exception;
};

// A command line read by Qt's parser against a program's table of options. An unknown option,
// a missing value and a value given to a flag are errors; an option with a value may be given
// once.
class TCommandLine {
public:
  // AArgs are the arguments after the program's name. Raises EUsageError, also for an option
  // with a value that is given twice.
  TCommandLine(const TProgramDescription &AProgram, const std::vector<std::string> &AArgs);

  bool IsSet(const std::string &AName) const;
  // The option's value; empty when it is not given (a value given twice is refused above).
  std::string Value(const std::string &AName) const;
  std::vector<std::string> Positional() const;

private:
  QCommandLineParser FParser;
};

// "Usage: velloran-render [options] INPUT\n" with the options and arguments explained.
std::string HelpText(const TProgramDescription &AProgram);
// The usage line and where to find more, for a command line that was wrong.
std::string ShortUsage(const TProgramDescription &AProgram);
// Writes the help text when AHelp, else "NAME VERSION" when AVersion, to AOut; false when
// neither was asked for.
bool AnswerHelpOrVersion(bool AHelp, bool AVersion, const TProgramDescription &AProgram,
                         std::ostream &AOut);

} // namespace velloran
