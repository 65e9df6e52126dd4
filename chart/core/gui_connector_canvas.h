// chart/core/gui_connector_canvas.h
#pragma once

#include "chart/core/gui_connector.h"

namespace velloran {

// The connector each chart makes for itself: a canvas drawer straight onto the control's own
// canvas, so there is nothing left to show after the pass.
class TChartGUIConnectorCanvas : public TChartGUIConnector {
public:
  using TChartGUIConnector::TChartGUIConnector;

  void CreateDrawer(TChartGUIConnectorData &AData) override;
  void SetBounds(TChartGUIConnectorData &AData) override;
  void Display(TChartGUIConnectorData &) override {}
};

} // namespace velloran
