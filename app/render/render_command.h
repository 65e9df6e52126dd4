// app/render/render_command.h
#pragma once

#include <ostream>

#include "app/render/render_options.h"

namespace velloran {

// Exit statuses of velloran-render.
enum : int { rsOk = 0, rsFailure = 1, rsUsage = 2 };

// Loads AOptions.Input into the window's chart set-up, applies the options and writes the
// picture. The loader's failure is reported on AErr as "<input>: <message>"; the picture is
// then written only with Partial, of the pairs read before the failure, and the status is
// still rsFailure. Needs the application object.
int RunRenderCommand(const TRenderOptions &AOptions, std::ostream &AErr);

} // namespace velloran
