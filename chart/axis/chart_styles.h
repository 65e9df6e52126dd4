// chart/axis/chart_styles.h
#pragma once

#include <cstdint>

#include "chart/data/listener.h"
#include "platform/component.h"

namespace velloran {

class IChartDrawer;

// A collection of drawing styles that others pick from by a running number (the axis marks use
// one to fill the bands between grid lines). Which style a number selects, and what it sets on
// the drawer, is the collection's business. Users listen to its broadcaster; destroying it
// clears their references.
class TChartStyles : public TComponent {
public:
  using TComponent::TComponent;

  TBroadcaster *Broadcaster() { return &FBroadcaster; }

  // Sets the pen, brush or font of the style for the running number AIndex on ADrawer.
  virtual void Apply(IChartDrawer &ADrawer, int32_t AIndex) = 0;

private:
  TBroadcaster FBroadcaster;
};

} // namespace velloran
