/*
 * Builds the message texts of two errors, so callers pass only the bad index or class names.
 */
#include "platform/exception.h"

namespace velloran {

EListError::EListError(long long AIndex)
    : Exception("List index (" + std::to_string(AIndex) + ") out of bounds") {}

EAssignError::EAssignError(const std::string &ASourceClass, const std::string &ADestClass)
    : EConvertError("Cannot assign a " + ASourceClass + " to a " + ADestClass) {}

} // namespace velloran
