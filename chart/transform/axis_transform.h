// chart/transform/axis_transform.h
#pragma once

#include "chart/data/draw_data.h"
#include "chart/data/indexed_component.h"

namespace velloran {

class TAxisTransform;
class TChartAxisTransformations;
class TCustomChart;

// Creates the per-chart data item that a transform keeps for one chart.
using TDrawDataItemClass = TDrawDataItem *(*)(TCustomChart *AChart, TAxisTransform *AOwner);

// One step of a chain: maps axis values to graph values and back. The base is the identity.
class TAxisTransform : public TIndexedComponent {
public:
  explicit TAxisTransform(TComponent *AOwner = nullptr);
  // Leaves its chain and deletes its per-chart data items.
  ~TAxisTransform() override;

  // Copies the settings of another transform without checking or broadcasting them.
  virtual void Assign(const TObject *ASource);

  // A disabled transform is skipped by every chain operation.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue);

  TChartAxisTransformations *Transformations() const { return FTransformations; }
  // Moves the transform to the end of AValue's list (or out of any list); does not broadcast.
  void SetTransformations(TChartAxisTransformations *AValue);

  // The position in the chain's list, -1 outside a chain.
  int32_t GetIndex() const override;
  // Clamped into the list; moves the others along. Outside a chain there is nothing to move.
  void SetIndex(int32_t AValue) override;

  virtual void ResetRange() {}
  // The per-chart data this kind needs, nullptr for none.
  virtual TDrawDataItemClass PerChartDataKind() const { return nullptr; }
  // Maps each finite (or NaN) bound through AxisToGraph; infinite bounds stay.
  virtual void MapRange(double &AMin, double &AMax);
  virtual double AxisToGraph(double AX) const { return AX; }
  virtual double GraphToAxis(double AX) const { return AX; }

  // Broadcasts on the chain's broadcaster, with this transform as sender.
  void Changed();
  // Points the transform at its data item for AChart, creating the item on first use.
  void BindChart(TCustomChart *AChart);

  // Called by a data item of this transform when the registry destroys it.
  void DrawDataDestroyed(const TDrawDataItem *AItem);

protected:
  TDrawDataItem *DrawDataItem() const { return FDrawData; }

private:
  bool FEnabled = true;
  TChartAxisTransformations *FTransformations = nullptr;
  TDrawDataItem *FDrawData = nullptr;
};

} // namespace velloran
