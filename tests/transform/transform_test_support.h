// tests/transform/transform_test_support.h
#pragma once

#include <vector>

#include "chart/data/listener.h"
#include "chart/transform/axis_transformations.h"

namespace velloran {

// Stands in for an axis: listens to the chain it names through a reference that the chain's
// broadcaster clears, and maps through the identity chain when it names none.
class TFakeAxis {
public:
  explicit TFakeAxis(TChartAxisTransformations *AChain = nullptr) { SetTransformations(AChain); }

  TChartAxisTransformations *Transformations() const { return FTransformations; }
  void SetTransformations(TChartAxisTransformations *AValue) {
    if (FListener.IsSubscribed()) FTransformations->Broadcaster()->Unsubscribe(&FListener);
    FTransformations = AValue;
    if (AValue != nullptr) AValue->Broadcaster()->Subscribe(&FListener);
  }
  TChartAxisTransformations &EffectiveChain() const {
    return FTransformations != nullptr ? *FTransformations : IdentityTransformations();
  }

  bool IsSubscribed() const { return FListener.IsSubscribed(); }
  // The senders of every notification received, in order.
  const std::vector<TObject *> &Senders() const { return FSenders; }

private:
  void StyleChanged(TObject *ASender) { FSenders.push_back(ASender); }

  TChartAxisTransformations *FTransformations = nullptr;
  std::vector<TObject *> FSenders;
  TListener FListener{&FTransformations, TNotifyHandler(this, &TFakeAxis::StyleChanged)};
};

// Distinct chart identities for the per-chart data registry; never dereferenced.
inline TCustomChart *FakeChart(int AIndex) {
  static char charts[4];
  return reinterpret_cast<TCustomChart *>(&charts[AIndex]);
}

} // namespace velloran
