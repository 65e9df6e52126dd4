/*
 * Builds the default tool set, in which dragging with the left button zooms and with the right
 * button pans, and a reticule tool is added after those two.
 */
#include "chart/core/builtin_toolset.h"

#include "chart/core/chart_toolset.h"
#include "chart/core/pan_drag_tool.h"
#include "chart/core/reticule_tool.h"
#include "chart/core/zoom_drag_tool.h"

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
