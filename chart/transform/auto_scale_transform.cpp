/*
 * Maps axis values linearly so that the range seen so far fills MinValue to MaxValue. MapRange
 * gathers the range and derives Scale and Offset from it; AxisToGraph and GraphToAxis then only
 * apply them. This state lives in a per-chart data item, or in FUnboundData when there is none.
 * The range only grows until ResetRange empties it, so a reset must come before the ranges of a
 * fresh pass.
 */
#include "chart/transform/auto_scale_transform.h"

#include <cmath>

#include "chart/data/chart_utils.h"
#include "platform/special_values.h"

namespace velloran {

namespace {

TDrawDataItem *CreateAutoScaleData(TCustomChart *AChart, TAxisTransform *AOwner) {
  return new TAutoScaleTransformData(AChart, AOwner);
}

} // namespace

TAutoScaleTransformData::TAutoScaleTransformData(TCustomChart *AChart, TAxisTransform *AOwner)
    : TDrawDataItem(AChart, AOwner) {
  Clear();
}

TAutoScaleTransformData::~TAutoScaleTransformData() {
  // The transform must not keep mapping through an item of a chart that is gone.
  static_cast<TAxisTransform *>(Owner())->DrawDataDestroyed(this);
}

// The inverted infinite bounds stand for an empty range, and Offset 0 with Scale 1 leaves values
// unchanged until a range arrives.
void TAutoScaleTransformData::Clear() {
  Min = kInfinity;
  Max = -kInfinity;
  Offset = 0;
  Scale = 1;
}

TAutoScaleAxisTransform::TAutoScaleAxisTransform(TComponent *AOwner)
    : TAxisTransform(AOwner), FUnboundData(nullptr, this) {}

void TAutoScaleAxisTransform::Assign(const TObject *ASource) {
  if (auto *source = dynamic_cast<const TAutoScaleAxisTransform *>(ASource)) {
    FMinValue = source->FMinValue;
    FMaxValue = source->FMaxValue;
  }
  TAxisTransform::Assign(ASource);
}

void TAutoScaleAxisTransform::SetMaxValue(double AValue) {
  if (FMaxValue == AValue) return;
  FMaxValue = AValue;
  Changed();
}

// New limits reach Scale and Offset only with the next MapRange.
void TAutoScaleAxisTransform::SetMinValue(double AValue) {
  if (FMinValue == AValue) return;
  FMinValue = AValue;
  Changed();
}

TAutoScaleTransformData &TAutoScaleAxisTransform::Data() const {
  auto *item = static_cast<TAutoScaleTransformData *>(DrawDataItem());
  return item != nullptr ? *item : FUnboundData;
}

void TAutoScaleAxisTransform::ResetRange() { Data().Clear(); }

TDrawDataItemClass TAutoScaleAxisTransform::PerChartDataKind() const {
  return &CreateAutoScaleData;
}

void TAutoScaleAxisTransform::MapRange(double &AMin, double &AMax) {
  // An infinite end would ruin the scale, so such a range is neither recorded nor altered.
  if (std::isinf(AMin) || std::isinf(AMax)) return;
  TAutoScaleTransformData &d = Data();
  WidenMinMax(AMin, d.Min, d.Max);
  WidenMinMax(AMax, d.Min, d.Max);
  // With only NaN seen so far there is no range to stretch; the map stays as it was.
  if (d.Min <= d.Max) {
    d.Scale = d.Max == d.Min ? 1 : (FMaxValue - FMinValue) / (d.Max - d.Min);
    // With limits 0 and 1 and a range of 10 to 30, Scale is 0.05 and Offset -0.5, so 20 maps to
    // 0.5. A single value gets Scale 1 and lands on MinValue.
    d.Offset = FMinValue - d.Scale * d.Min;
  }
  AMin = FMinValue;
  AMax = FMaxValue;
}

double TAutoScaleAxisTransform::AxisToGraph(double AX) const {
  const TAutoScaleTransformData &d = Data();
  return d.Scale * AX + d.Offset;
}

double TAutoScaleAxisTransform::GraphToAxis(double AX) const {
  const TAutoScaleTransformData &d = Data();
  return (AX - d.Offset) / d.Scale;
}

} // namespace velloran
