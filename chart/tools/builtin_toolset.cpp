#include "chart/tools/builtin_toolset.h"

#include "chart/tools/chart_toolset.h"
#include "chart/tools/pan_drag_tool.h"
#include "chart/tools/reticule_tool.h"
#include "chart/tools/zoom_drag_tool.h"

namespace velloran {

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
