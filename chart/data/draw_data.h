// chart/data/draw_data.h
#pragma once

#include <memory>
#include <vector>

#include "platform/object.h"

namespace velloran {

class TCustomChart;

// Data that an object (its owner) keeps for one chart. Descendants add the data.
class TDrawDataItem : public TObject {
public:
  TDrawDataItem(TCustomChart *AChart, TObject *AOwner) : FChart(AChart), FOwner(AOwner) {}

  TCustomChart *Chart() const { return FChart; }
  TObject *Owner() const { return FOwner; }

private:
  TCustomChart *FChart;
  TObject *FOwner;
};

// Owns its items; the pair (chart, owner) is unique in it.
class TDrawDataRegistry {
public:
  TDrawDataRegistry() = default;
  // Raises "DrawData leak" when items remain (and then keeps them).
  ~TDrawDataRegistry() noexcept(false);

  TDrawDataRegistry(const TDrawDataRegistry &) = delete;
  TDrawDataRegistry &operator=(const TDrawDataRegistry &) = delete;

  TDrawDataItem *Find(const TCustomChart *AChart, const TObject *AOwner) const;
  // Takes AItem over; a duplicate (chart, owner) pair raises and AItem stays with the caller.
  void Add(TDrawDataItem *AItem);
  void DeleteByChart(const TCustomChart *AChart);
  void DeleteByOwner(const TObject *AOwner);

  int Count() const { return static_cast<int>(FItems.size()); }

private:
  std::vector<TDrawDataItem *> FItems;
};

// The process-wide registry, created on first use (before any chart exists).
TDrawDataRegistry &DrawData();

} // namespace velloran
