// chart/core/gui_connector.h
#pragma once

#include <memory>

#include "chart/data/listener.h"
#include "platform/component.h"
#include "platform/geometry_types.h"

namespace velloran {

class IChartDrawer;
class TCanvas;

// What a chart's connector works on; one record per chart.
struct TChartGUIConnectorData {
  // The rectangle to paint: the control's client rectangle at each paint.
  TRect Bounds;
  // The control's own canvas, set once by the chart's constructor.
  TCanvas *Canvas = nullptr;
  // The drawer every paint of the control goes through.
  std::shared_ptr<IChartDrawer> Drawer;
  // The rectangle handed to the drawing pass.
  TRect PaintRect;
};

// Connects a chart's drawing pass to a surface: makes the drawer, prepares the rectangle of a
// paint and shows the result. A broadcast of its broadcaster is a style change of the charts
// that use it.
class TChartGUIConnector : public TComponent {
public:
  using TComponent::TComponent;

  TBroadcaster *Broadcaster() { return &FBroadcaster; }

  // Creates the drawer into AData.Drawer.
  virtual void CreateDrawer(TChartGUIConnectorData &AData) = 0;
  // Prepares AData.PaintRect for a paint.
  virtual void SetBounds(TChartGUIConnectorData &AData) = 0;
  // Shows what was drawn.
  virtual void Display(TChartGUIConnectorData &AData) = 0;

private:
  TBroadcaster FBroadcaster;
};

} // namespace velloran
