/*
 * Paints straight onto the control's canvas, with the control's bounds as the paint rectangle.
 */
#include "chart/core/gui_connector_canvas.h"

#include "chart/draw/canvas_drawer.h"

namespace velloran {

void TChartGUIConnectorCanvas::CreateDrawer(TChartGUIConnectorData &AData) {
  // Canvas must be set by now, as it is dereferenced.
  AData.Drawer = std::make_shared<TCanvasDrawer>(*AData.Canvas);
}

void TChartGUIConnectorCanvas::SetBounds(TChartGUIConnectorData &AData) {
  AData.PaintRect = AData.Bounds;
}

} // namespace velloran
