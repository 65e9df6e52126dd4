// chart/data/indexed_component.h
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"

namespace velloran {

// A component that knows its position among its siblings (series, chart tools, axis
// transforms). What one outside any list answers is up to each kind.
class TIndexedComponent : public TComponent {
public:
  using TComponent::TComponent;

  virtual int32_t GetIndex() const = 0;
  // Moves the component to position AValue among its siblings.
  virtual void SetIndex(int32_t AValue) = 0;

  int32_t Index() const { return GetIndex(); }
};

// The ordered list such siblings live in. It does not own them.
class TIndexedComponentList {
public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Raises EListError outside 0 .. Count - 1.
  TIndexedComponent *Items(int32_t AIndex) const;
  int32_t IndexOf(const TIndexedComponent *AItem) const;

  int32_t Add(TIndexedComponent *AItem);
  // AIndex may be Count, which appends.
  void Insert(int32_t AIndex, TIndexedComponent *AItem);
  void Delete(int32_t AIndex);
  // Returns the position it had, or -1.
  int32_t Remove(const TIndexedComponent *AItem);
  // Takes the item at ACurIndex out and puts it back at ANewIndex.
  void Move(int32_t ACurIndex, int32_t ANewIndex);
  void Clear() { FItems.clear(); }

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  void CheckIndex(int32_t AIndex, int32_t ALimit) const;

  std::vector<TIndexedComponent *> FItems;
};

} // namespace velloran
