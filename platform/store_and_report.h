// platform/store_and_report.h
#pragma once

#include <type_traits>

namespace velloran {

// The setters' rule: a new value is stored, then reported; an equal one is neither.
template <typename T, typename TReport>
void StoreAndReport(T &AField, const std::type_identity_t<T> &AValue, TReport &&AReport) {
  if (AField == AValue) return;
  AField = AValue;
  AReport();
}

} // namespace velloran
