// chart/transform/axis_transformations.h
#pragma once

#include <cmath>

#include "chart/data/listener.h"
#include "chart/transform/axis_transform.h"
#include "chart/transform/axis_transform_list.h"

namespace velloran {

class TCustomChart;

// An ordered chain of transforms from axis values to graph values. Axes subscribe to its
// broadcaster; destroying the chain clears their references to it, and destroys the
// transforms still in its list, last first.
class TChartAxisTransformations : public TComponent {
public:
  explicit TChartAxisTransformations(TComponent *AOwner = nullptr);
  ~TChartAxisTransformations() override;

  const TAxisTransformList &List() const { return FList; }
  TBroadcaster *Broadcaster() { return &FBroadcaster; }

  // NaN stays NaN without reaching any transform.
  double AxisToGraph(double AX) const {
    if (std::isnan(AX)) return AX;
    for (const TAxisTransform *t : FList)
      if (t->Enabled()) AX = t->AxisToGraph(AX);
    return AX;
  }

  // The reverse walk, last transform first.
  double GraphToAxis(double AX) const {
    for (int i = FList.Count() - 1; i >= 0; --i) {
      const TAxisTransform *t = FList[i];
      if (t->Enabled()) AX = t->GraphToAxis(AX);
    }
    return AX;
  }

  void ResetRange();
  // Each enabled transform sees the bounds as the ones before it left them.
  void MapRange(double &AMin, double &AMax);
  void BindChart(TCustomChart *AChart);

private:
  friend class TAxisTransform; // moves itself in and out of FList

  // Declared first so that it goes last: the list is released before the axes are detached.
  TBroadcaster FBroadcaster;
  TAxisTransformList FList;
};

// The empty chain that every axis without a chain of its own maps through. It is never
// destroyed, so it outlives every axis.
TChartAxisTransformations &IdentityTransformations();

} // namespace velloran
