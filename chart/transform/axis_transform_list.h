// chart/transform/axis_transform_list.h
#pragma once

#include <cstddef>
#include <vector>

namespace velloran {

class TAxisTransform;

// The transforms of one chain in application order. Read-only for everyone but the transforms
// themselves, which move in and out of it through their Transformations and Index.
class TAxisTransformList {
public:
  using const_iterator = std::vector<TAxisTransform *>::const_iterator;

  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  TAxisTransform *operator[](int AIndex) const { return FItems[static_cast<std::size_t>(AIndex)]; }
  // Position of ATransform, or -1.
  int IndexOf(const TAxisTransform *ATransform) const;

  const_iterator begin() const { return FItems.begin(); }
  const_iterator end() const { return FItems.end(); }

private:
  friend class TAxisTransform;
  friend class TChartAxisTransformations;

  void Add(TAxisTransform *ATransform) { FItems.push_back(ATransform); }
  void Remove(const TAxisTransform *ATransform);
  void Move(int AFrom, int ATo);
  TAxisTransform *Last() const { return FItems.back(); }

  std::vector<TAxisTransform *> FItems;
};

} // namespace velloran
