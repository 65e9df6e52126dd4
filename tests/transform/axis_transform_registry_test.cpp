/*
 * Checks the shared registry of axis transform classes: its order by caption, that an entry
 * creates an object of its class, and that a second registration of a class has no effect. Both
 * tests use the same registry object and expect five entries, so neither may leave one behind.
 */
#include "chart/transform/axis_transform_registry.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "chart/transform/auto_scale_transform.h"
#include "chart/transform/cumul_norm_distr_transform.h"
#include "chart/transform/linear_transform.h"
#include "chart/transform/logarithm_transform.h"
#include "chart/transform/user_defined_transform.h"

namespace velloran {
namespace {

TEST(AxisTransformsClassRegistry, ListsTheKindsInCaptionOrder) {
  struct Kind {
    std::type_index type;
    std::string caption;
  };
  const Kind kinds[] = {
      {typeid(TAutoScaleAxisTransform), "Auto scale"},
      {typeid(TCumulNormDistrAxisTransform), "Cumulative normal distribution"},
      {typeid(TLinearAxisTransform), "Linear"},
      {typeid(TLogarithmAxisTransform), "Logarithmic"},
      {typeid(TUserDefinedAxisTransform), "User-defined"},
  };
  TClassRegistry &registry = AxisTransformsClassRegistry();
  ASSERT_EQ(registry.Count(), 5);
  // The position in the table is also the expected registry index, so the table has to stay sorted
  // by caption.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kinds[i].caption);
    EXPECT_EQ(registry.GetClass(i).Type, kinds[i].type);
    EXPECT_EQ(registry.GetCaption(i), kinds[i].caption);
    // Each entry makes a transform of its own kind, owned as asked.
    TComponent owner;
    TObject *made = registry.GetClass(i).Create(&owner);
    // typeid on the dereferenced pointer gives the class of the created object, not the static
    // TObject.
    EXPECT_EQ(std::type_index(typeid(*made)), kinds[i].type);
    EXPECT_EQ(owner.ComponentCount(), 1);
  }
}

TEST(AxisTransformsClassRegistry, AKindIsRegisteredOnce) {
  // The class is already there, so neither the count nor its first caption at index 2 changes.
  RegisterAxisTransformClass(TClassRef::Of<TLinearAxisTransform>(), "Linear again");
  EXPECT_EQ(AxisTransformsClassRegistry().Count(), 5);
  EXPECT_EQ(AxisTransformsClassRegistry().GetCaption(2), "Linear");
}

} // namespace
} // namespace velloran
