// app/command_line/man_page.h
#pragma once

#include <string>

#include "app/command_line/program_description.h"

namespace velloran {

// The program's manual page in the man(7) macros, from the same table as its --help.
std::string ManPage(const TProgramDescription &AProgram);

} // namespace velloran
