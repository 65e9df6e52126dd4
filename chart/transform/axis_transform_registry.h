// chart/transform/axis_transform_registry.h
#pragma once

#include <string>

#include "chart/data/class_registry.h"

namespace velloran {

// The selectable transform kinds with their captions: the five built-in kinds, in caption
// order, are there from the first use on.
TClassRegistry &AxisTransformsClassRegistry();

// Appends a kind; a kind that is already there is not added again.
void RegisterAxisTransformClass(const TClassRef &AClass, const std::string &ACaption);

} // namespace velloran
