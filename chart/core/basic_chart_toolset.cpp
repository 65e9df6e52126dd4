#include "chart/core/basic_chart_toolset.h"

#include "chart/tools/builtin_toolset.h"

namespace velloran {

TBuiltinToolsetFactory &BuiltinToolsetFactory() {
  // Set here rather than registered from the tools' own file: nothing else refers to that file,
  // so the linker would leave it out of a program.
  static TBuiltinToolsetFactory factory = &CreateBuiltinToolset;
  return factory;
}

} // namespace velloran
