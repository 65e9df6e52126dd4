/*
 * Turns a program's description table into a Qt parser and uses that one setup both to read
 * arguments and to print help. TCommandLine parses and refuses bad input in its constructor, so an
 * object that exists holds an accepted command line. HelpText builds a parser of its own, so help
 * can be printed without parsing anything.
 */
#include "app/command_line/command_line.h"

namespace velloran {

namespace {

QStringList QtList(const std::vector<std::string> &AList) {
  QStringList list;
  for (const std::string &item : AList) list << QString::fromStdString(item);
  return list;
}

void Describe(QCommandLineParser &AParser, const TProgramDescription &AProgram) {
  QString summary = QString::fromStdString(AProgram.Summary);
  // An empty QString has no first character to change. The table keeps the summary in small
  // letters and without a full stop, as the man page prints it.
  if (!summary.isEmpty()) summary[0] = summary[0].toUpper();
  AParser.setApplicationDescription(summary + '.');
  // Letters after a single dash are short options, so -ofile gives o the value "file", and a long
  // name needs two dashes.
  AParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  for (const TProgramOption &option : AProgram.Options)
    AParser.addOption(QCommandLineOption(QtList(option.Names),
                                         QString::fromStdString(option.Description),
                                         QString::fromStdString(option.ValueName)));
  for (const TProgramArgument &argument : AProgram.Arguments)
    AParser.addPositionalArgument(QString::fromStdString(argument.Name),
                                  QString::fromStdString(argument.Description),
                                  QString::fromStdString(argument.Syntax));
}

std::string DisplayName(const std::string &AName) {
  return AName.size() == 1 ? "-" + AName : "--" + AName;
}

} // namespace

TCommandLine::TCommandLine(const TProgramDescription &AProgram,
                           const std::vector<std::string> &AArgs) {
  Describe(FParser, AProgram);
  QStringList args = QtList(AArgs);
  // Qt skips the first entry as the program's name; without it the first real argument would be
  // lost.
  args.prepend(QString::fromStdString(AProgram.Name));
  if (!FParser.parse(args)) throw EUsageError(FParser.errorText().toStdString());
  // Qt gathers values under all names of an option, so "-o a --output b" counts as two and is
  // refused as "-o is given twice". Flags may be repeated.
  for (const TProgramOption &option : AProgram.Options)
    if (!option.ValueName.empty() &&
        FParser.values(QString::fromStdString(option.Names[0])).size() > 1)
      throw EUsageError(DisplayName(option.Names[0]) + " is given twice");
}

bool TCommandLine::IsSet(const std::string &AName) const {
  return FParser.isSet(QString::fromStdString(AName));
}

std::string TCommandLine::Value(const std::string &AName) const {
  return FParser.value(QString::fromStdString(AName)).toStdString();
}

std::vector<std::string> TCommandLine::Positional() const {
  std::vector<std::string> list;
  for (const QString &item : FParser.positionalArguments()) list.push_back(item.toStdString());
  return list;
}

std::string HelpText(const TProgramDescription &AProgram) {
  QCommandLineParser parser;
  Describe(parser, AProgram);
  // The parser names the program after the running binary, when there is an application.
  std::string text = parser.helpText().toStdString();
  std::string usage = "Usage: " + AProgram.Name + " [options]";
  for (const TProgramArgument &argument : AProgram.Arguments) usage += " " + argument.Syntax;
  // Only the first line is exchanged; the descriptions below it stay as Qt laid them out.
  text.replace(0, text.find('\n'), usage);
  return text;
}

std::string ShortUsage(const TProgramDescription &AProgram) {
  const std::string help = HelpText(AProgram);
  // The + 1 keeps the usage line's own line break.
  return help.substr(0, help.find('\n') + 1) + "'" + AProgram.Name +
         " --help' explains every option.\n";
}

bool AnswerHelpOrVersion(bool AHelp, bool AVersion, const TProgramDescription &AProgram,
                         std::ostream &AOut) {
  // Help wins when both are asked for.
  if (AHelp)
    AOut << HelpText(AProgram);
  else if (AVersion)
    AOut << AProgram.Name << ' ' << ProgramVersion() << '\n';
  else
    return false;
  return true;
}

} // namespace velloran
