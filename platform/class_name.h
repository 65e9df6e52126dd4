// platform/class_name.h
#pragma once

#include <string>

#include "platform/object.h"

namespace velloran {

// The class of AObject without its namespace ("TListChartSource"), as error messages name it;
// "nil" for no object.
std::string ClassNameOf(const TObject *AObject);

} // namespace velloran
