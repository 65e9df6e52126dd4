#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line/command_line.h"
#include "app/command_line/programs.h"
#include "app/render/render_command.h"
#include "app/render/render_options.h"
#include "platform/application.h"

namespace {

// A picture needs no screen: without a display, Qt's offscreen platform serves, unless the
// caller chose a platform.
void ChooseOffscreenWithoutDisplay() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char **argv) {
  using namespace velloran;
  TRenderOptions options;
  try {
    options = ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const EUsageError &AError) {
    std::cerr << "velloran-render: " << AError.Message() << '\n' << RenderUsage();
    return rsUsage;
  }
  if (AnswerHelpOrVersion(options.Help, options.Version, RenderProgram(), std::cout)) return rsOk;
  ChooseOffscreenWithoutDisplay();
  TApplication app(argc, argv);
  try {
    return RunRenderCommand(options, std::cerr);
  } catch (const std::exception &AError) { // out of memory, as a rule
    std::cerr << "velloran-render: " << AError.what() << '\n';
    return rsFailure;
  }
}
