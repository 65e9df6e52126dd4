// chart/data/indexed_component.h
#pragma once

#include <cstdint>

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

} // namespace velloran
