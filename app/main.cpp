#include <QCoreApplication>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line/command_line.h"
#include "app/command_line/programs.h"
#include "app/loader/column_pairs.h"
#include "app/window/main_window.h"
#include "platform/application.h"

namespace {

using namespace velloran;

// The exit status of a command line that cannot be run, as velloran-render's.
constexpr int kUsageStatus = 2;

bool AnswerHelpOrVersion(const TCommandLine &ALine, const TProgramDescription &AProgram) {
  return AnswerHelpOrVersion(ALine.IsSet("help"), ALine.IsSet("version"), AProgram, std::cout);
}

} // namespace

// The process-wide objects the chart relies on are made before this line runs or on first use.
int main(int argc, char **argv) {
  const TProgramDescription &program = WindowProgram();
  // Read before the application exists, so that --help and --version need no display. Qt's own
  // options (-platform, -style, ...) make this first reading fail; the application takes them
  // out, and what is left is read again.
  std::optional<TCommandLine> line;
  try {
    line.emplace(program, std::vector<std::string>(argv + 1, argv + argc));
  } catch (const EUsageError &) {
  }
  if (line && AnswerHelpOrVersion(*line, program)) return 0;

  TApplication app(argc, argv);
  app.SetTitle("Velloran");
  std::vector<std::string> files;
  std::vector<TColumnPair> columns{{1, 2}};
  try {
    if (!line) {
      std::vector<std::string> left;
      const QStringList arguments = QCoreApplication::arguments();
      for (qsizetype i = 1; i < arguments.size(); ++i) left.push_back(arguments[i].toStdString());
      line.emplace(program, left);
      if (AnswerHelpOrVersion(*line, program)) return 0;
    }
    files = line->Positional();
    if (files.size() > 1)
      throw EUsageError("one FILE only, but '" + files[1] + "' follows '" + files[0] + "'");
    if (line->IsSet("columns")) columns = ParseColumnPairs(line->Value("columns"));
  } catch (const Exception &AError) {
    std::cerr << program.Name << ": " << AError.Message() << '\n' << ShortUsage(program);
    return kUsageStatus;
  }

  TfrmMain frmMain;
  if (!files.empty()) frmMain.SetDataFileName(QString::fromStdString(files.front()));
  if (line->IsSet("lenient") || line->IsSet("columns")) frmMain.SetLenientReading(columns);
  frmMain.show();
  return app.Run();
}
