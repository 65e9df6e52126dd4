/*
 * Checks that the name comes from the object's dynamic type, leaves out the namespace, and is
 * "nil" for a null pointer.
 */
#include "platform/class_name.h"

#include <gtest/gtest.h>

#include "platform/component.h"

namespace velloran {
namespace {

class TDerivedComponent : public TComponent {};

TEST(ClassNameOf, NamesTheDynamicClassWithoutItsNamespace) {
  const TDerivedComponent derived;
  const TObject *asBase = &derived;
  EXPECT_EQ(ClassNameOf(asBase), "TDerivedComponent");
  const TComponent plain;
  EXPECT_EQ(ClassNameOf(&plain), "TComponent");
  EXPECT_EQ(ClassNameOf(nullptr), "nil");
}

} // namespace
} // namespace velloran
