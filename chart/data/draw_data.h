// chart/data/draw_data.h
#pragma once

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
  // Raises EDrawDataError "DrawData leak" when items remain, and keeps them. While another
  // error is already on its way, and for the process-wide registry (which goes after main has
  // returned, where an error could only end the process), the leak is reported on stderr.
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
  friend TDrawDataRegistry &DrawData();

  enum TLeakReport { lrRaise, lrStderr };
  explicit TDrawDataRegistry(TLeakReport AReport) : FLeakReport(AReport) {}

  std::vector<TDrawDataItem *> FItems;
  TLeakReport FLeakReport = lrRaise;
};

// The process-wide registry. It is created before main starts, so it outlives every chart.
TDrawDataRegistry &DrawData();

} // namespace velloran
