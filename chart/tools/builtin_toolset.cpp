#include "chart/tools/builtin_toolset.h"

#include "chart/tools/chart_toolset.h"
#include "chart/tools/pan_drag_tool.h"
#include "chart/tools/reticule_tool.h"
#include "chart/tools/zoom_drag_tool.h"

namespace velloran {

TBuiltinToolsetFactory &BuiltinToolsetFactory() {
  // Defined beside the tools rather than registered by a static initialiser: the chart's call
  // of this function is what makes the linker keep the tools in a program.
  static TBuiltinToolsetFactory factory = &CreateBuiltinToolset;
  return factory;
}

std::unique_ptr<TBasicChartToolset> CreateBuiltinToolset(TChart &) {
  auto toolset = std::make_unique<TChartToolset>();
  auto *zoom = new TZoomDragTool();
  zoom->SetShift({ssLeft});
  toolset->AddTool(zoom);
  auto *pan = new TPanDragTool();
  pan->SetShift({ssRight});
  toolset->AddTool(pan);
  toolset->AddTool(new TReticuleTool());
  return toolset;
}

} // namespace velloran
