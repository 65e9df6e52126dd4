/*
 * Tests the registry that pairs classes with captions, finds them by type and creates objects from
 * them. Entries are handed over as unique pointers, so the registry owns them and destroys them
 * with itself.
 */
#include "chart/data/class_registry.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/component.h"
#include "platform/exception.h"

namespace velloran {
namespace {

struct TKindA : TComponent {
  using TComponent::TComponent;
};
struct TKindB : TComponent {
  using TComponent::TComponent;
};

TEST(ClassRegistry, FindsClassesAndReadsCaptions) {
  std::string translated = "Linear";
  TClassRegistry r;
  r.Add(std::make_unique<TClassRegistryItem>(TClassRef::Of<TKindA>(), "Auto scale"));
  // A caption given by address is not copied, so the string has to outlive its use through the
  // registry.
  r.Add(std::make_unique<TClassRegistryItem>(TClassRef::Of<TKindB>(), &translated));
  EXPECT_EQ(r.IndexOfClass(typeid(TKindB)), 1);
  // The lookup wants the exact class: TComponent is the base of both entries, yet it is not found.
  EXPECT_EQ(r.IndexOfClass(typeid(TComponent)), -1);
  EXPECT_EQ(r.GetCaption(0), "Auto scale");
  translated = "Linéaire"; // read through the variable each time
  EXPECT_EQ(r.GetCaption(1), "Linéaire");
  EXPECT_THROW(r.GetClass(2), EListError);

  TComponent owner;
  TObject *made = r.GetClass(1).Create(&owner);
  EXPECT_NE(dynamic_cast<TKindB *>(made), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 1); // the owner destroys it
}

TEST(ClassRegistry, DestroysItsEntriesLastFirst) {
  // Declared outside the inner block because the entries' destructors still write to it when the
  // registry goes.
  std::string order;
  struct TTracked : TClassRegistryItem {
    TTracked(std::string &AOrder, char ATag)
        : TClassRegistryItem(TClassRef::Of<TKindA>(), std::string(1, ATag)), FOrder(AOrder),
          FTag(ATag) {}
    ~TTracked() override { FOrder += FTag; }
    std::string &FOrder;
    char FTag;
  };
  {
    TClassRegistry r;
    r.Add(std::make_unique<TTracked>(order, '1'));
    r.Add(std::make_unique<TTracked>(order, '2'));
    r.Add(std::make_unique<TTracked>(order, '3'));
  }
  EXPECT_EQ(order, "321");
}

} // namespace
} // namespace velloran
