#include "chart/data/draw_data.h"

#include <algorithm>

#include "chart/data/chart_error.h"

namespace velloran {

TDrawDataRegistry::~TDrawDataRegistry() noexcept(false) {
  if (!FItems.empty()) throw EDrawDataError("DrawData leak");
}

TDrawDataItem *TDrawDataRegistry::Find(const TCustomChart *AChart, const TObject *AOwner) const {
  for (TDrawDataItem *item : FItems)
    if (item->Chart() == AChart && item->Owner() == AOwner) return item;
  return nullptr;
}

void TDrawDataRegistry::Add(TDrawDataItem *AItem) {
  if (Find(AItem->Chart(), AItem->Owner()) != nullptr) throw EDrawDataError("Duplicate DrawData");
  FItems.push_back(AItem);
}

namespace {
template <typename Pred> void DeleteIf(std::vector<TDrawDataItem *> &AItems, Pred APred) {
  for (TDrawDataItem *&item : AItems)
    if (APred(item)) {
      delete item;
      item = nullptr;
    }
  std::erase(AItems, nullptr);
}
} // namespace

void TDrawDataRegistry::DeleteByChart(const TCustomChart *AChart) {
  DeleteIf(FItems, [AChart](const TDrawDataItem *AItem) { return AItem->Chart() == AChart; });
}

void TDrawDataRegistry::DeleteByOwner(const TObject *AOwner) {
  DeleteIf(FItems, [AOwner](const TDrawDataItem *AItem) { return AItem->Owner() == AOwner; });
}

TDrawDataRegistry &DrawData() {
  // Lives until the end of the process, after every chart. A leak at that point is reported by
  // the registry's own destructor.
  static TDrawDataRegistry registry;
  return registry;
}

} // namespace velloran
