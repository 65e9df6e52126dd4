// chart/data/interval_chart_source.h
#pragma once

#include <memory>

#include "chart/data/axis_interval_params.h"
#include "chart/data/custom_chart_source.h"
#include "chart/data/mark_texts.h"

namespace velloran {

// A source without items that generates evenly spaced, nicely rounded mark values for an axis:
// multiples of a nice step whose marks lie between Params' MinLength and MaxLength pixels apart.
// Every call computes the marks afresh; only the texts of the last call's are kept, for the next.
class TIntervalChartSource : public TCustomChartSource {
public:
  explicit TIntervalChartSource(TComponent *AOwner = nullptr);
  ~TIntervalChartSource() override;

  TChartAxisIntervalParams *Params() const { return FParams.get(); }
  // Copies AValue into the own parameters and notifies.
  void SetParams(const TChartAxisIntervalParams *AValue);

  int32_t GetCount() const override { return 0; }
  // There are no items: none at any position.
  const TChartDataItem *GetItem(int32_t) const override { return nullptr; }
  // The layout is fixed: EXCountError / EYCountError.
  void SetXCount(uint32_t AValue) override;
  void SetYCount(uint32_t AValue) override;

  // Replaces AValues by the marks over AParams' range, using Params (never AParams.Intervals).
  // An empty, inverted or non-finite range leaves AValues as it was.
  void ValuesInRange(const TValuesInRangeParams &AParams,
                     std::vector<TChartValueText> &AValues) const override;

private:
  std::unique_ptr<TChartAxisIntervalParams> FParams;
  mutable TMarkTexts FMarkTexts; // the texts of the marks of the last call
};

} // namespace velloran
