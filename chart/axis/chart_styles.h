// chart/axis/chart_styles.h
#pragma once

#include <cstdint>

#include "chart/data/listener.h"
#include "platform/component.h"

namespace velloran {

class IChartDrawer;
class TFont;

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
  // The font of the style for AIndex when that style has one of its own, else none.
  virtual const TFont *Font(int32_t) const { return nullptr; }

private:
  TBroadcaster FBroadcaster;
};

} // namespace velloran
