/*
 * Holds owning raw pointers to per-chart data. Items enter through Add and are deleted through
 * their chart or their owner, whichever goes first. The destructor deletes nothing: it expects an
 * empty list and reports whatever is left.
 */
#include "chart/data/draw_data.h"

#include <cstdio>
#include <exception>

#include "chart/data/chart_error.h"

namespace velloran {

namespace {
constexpr const char *LeakMessage = "DrawData leak";

// Deleted slots become null and are erased together at the end. An item's destructor must not call
// back into the registry, as Find would dereference those nulls.
template <typename Pred> void DeleteIf(std::vector<TDrawDataItem *> &AItems, Pred APred) {
  for (TDrawDataItem *&item : AItems)
    if (APred(item)) {
      delete item;
      item = nullptr;
    }
  std::erase(AItems, nullptr);
}
} // namespace

TDrawDataRegistry::~TDrawDataRegistry() noexcept(false) {
  if (FItems.empty()) return;
  // Throwing while another exception unwinds the stack would terminate the process, hence the
  // second test.
  if (FLeakReport == lrRaise && std::uncaught_exceptions() == 0) throw EDrawDataError(LeakMessage);
  std::fprintf(stderr, "%s\n", LeakMessage);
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

void TDrawDataRegistry::DeleteByChart(const TCustomChart *AChart) {
  DeleteIf(FItems, [AChart](const TDrawDataItem *AItem) { return AItem->Chart() == AChart; });
}

// With the pairs (c1, a), (c1, b) and (c2, a), deleting by owner a leaves only (c1, b).
void TDrawDataRegistry::DeleteByOwner(const TObject *AOwner) {
  DeleteIf(FItems, [AOwner](const TDrawDataItem *AItem) { return AItem->Owner() == AOwner; });
}

TDrawDataRegistry &DrawData() {
  // Built on the first call, so other static initialisers can already use it.
  static TDrawDataRegistry registry(TDrawDataRegistry::lrStderr);
  return registry;
}

namespace {
// Created during static initialisation, so that it is destroyed after main has returned and
// after everything that main made.
[[maybe_unused]] const TDrawDataRegistry &StartUpDrawData = DrawData();
} // namespace

} // namespace velloran
