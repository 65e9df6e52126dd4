// chart/transform/auto_scale_transform.h
#pragma once

#include "chart/transform/axis_transform.h"

namespace velloran {

// What an auto-scale transform keeps for one chart: the union of the series ranges seen since
// the last ResetRange, and the linear map that takes it onto MinValue .. MaxValue.
class TAutoScaleTransformData : public TDrawDataItem {
public:
  // Starts cleared: no range seen, the identity map.
  TAutoScaleTransformData(TCustomChart *AChart, TAxisTransform *AOwner);
  ~TAutoScaleTransformData() override;

  void Clear();

  double Min;
  double Max;
  double Offset;
  double Scale;
};

// Stretches the data range of all series on the axis onto MinValue .. MaxValue, per chart.
class TAutoScaleAxisTransform : public TAxisTransform {
public:
  explicit TAutoScaleAxisTransform(TComponent *AOwner = nullptr);

  void Assign(const TObject *ASource) override;

  double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double AValue);
  double MinValue() const { return FMinValue; }
  void SetMinValue(double AValue);

  void ResetRange() override;
  TDrawDataItemClass PerChartDataKind() const override;
  // Widens the collected range by AMin .. AMax and reports MinValue .. MaxValue back.
  void MapRange(double &AMin, double &AMax) override;
  double AxisToGraph(double AX) const override;
  double GraphToAxis(double AX) const override;

private:
  // The item of the chart last bound; before any binding (or after that chart is gone) a
  // cleared item of the transform's own.
  TAutoScaleTransformData &Data() const;

  double FMaxValue = 1;
  double FMinValue = 0;
  mutable TAutoScaleTransformData FUnboundData;
};

} // namespace velloran
