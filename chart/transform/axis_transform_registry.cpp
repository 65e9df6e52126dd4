/*
 * Builds the list of transform kinds on first use and lets further kinds be appended. Both the
 * built-in and the later kinds pass through AddOnce, which keeps one entry per class. The accessor
 * fills the registry before returning it, so added kinds follow the built-in ones.
 */
#include "chart/transform/axis_transform_registry.h"

#include <memory>

#include "chart/transform/auto_scale_transform.h"
#include "chart/transform/cumul_norm_distr_transform.h"
#include "chart/transform/linear_transform.h"
#include "chart/transform/logarithm_transform.h"
#include "chart/transform/user_defined_transform.h"

namespace velloran {

namespace {

void AddOnce(TClassRegistry &ARegistry, const TClassRef &AClass, const std::string &ACaption) {
  // The class type alone decides, so a second registration with another caption leaves the first
  // caption in place.
  if (ARegistry.IndexOfClass(AClass.Type) >= 0) return;
  ARegistry.Add(std::make_unique<TClassRegistryItem>(AClass, ACaption));
}

TClassRegistry *CreateRegistry() {
  auto *registry = new TClassRegistry;
  // The registry is passed in directly because calling AxisTransformsClassRegistry() here would
  // re-enter the initialization of its static variable.
  AddOnce(*registry, TClassRef::Of<TAutoScaleAxisTransform>(), "Auto scale");
  AddOnce(*registry, TClassRef::Of<TCumulNormDistrAxisTransform>(),
          "Cumulative normal distribution");
  AddOnce(*registry, TClassRef::Of<TLinearAxisTransform>(), "Linear");
  AddOnce(*registry, TClassRef::Of<TLogarithmAxisTransform>(), "Logarithmic");
  AddOnce(*registry, TClassRef::Of<TUserDefinedAxisTransform>(), "User-defined");
  return registry;
}

} // namespace

TClassRegistry &AxisTransformsClassRegistry() {
  // Process-wide and never destroyed, like the identity chain.
  static TClassRegistry *registry = CreateRegistry();
  return *registry;
}

void RegisterAxisTransformClass(const TClassRef &AClass, const std::string &ACaption) {
  AddOnce(AxisTransformsClassRegistry(), AClass, ACaption);
}

} // namespace velloran
