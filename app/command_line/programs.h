// app/command_line/programs.h
#pragma once

#include "app/command_line/program_description.h"

namespace velloran {

// The command lines of the window, velloran, and of velloran-render.
const TProgramDescription &WindowProgram();
const TProgramDescription &RenderProgram();

} // namespace velloran
