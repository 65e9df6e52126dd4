// chart/axis/coord_transformer.h
#pragma once

#include <cstdint>

namespace velloran {

// Graph value to integer image coordinate, one direction at a time. The chart implements it;
// the axes and their draw helpers use it to place marks, lines and labels.
class ICoordTransformer {
public:
  virtual ~ICoordTransformer() = default;

  virtual int32_t GraphXToPixel(double AX) const = 0;
  virtual int32_t GraphYToPixel(double AY) const = 0;
};

} // namespace velloran
