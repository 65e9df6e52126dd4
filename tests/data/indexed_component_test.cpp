/*
 * Checks a component list that keeps its order through moves, removals and insertions and raises
 * EListError for a position outside it. Each sibling adds itself on construction and asks the list
 * for its index.
 */
#include "chart/data/indexed_component.h"

#include <gtest/gtest.h>

#include "platform/exception.h"

namespace velloran {
namespace {

// Knows its position through the list it lives in, as series and tools do.
class TSibling : public TIndexedComponent {
public:
  TSibling(TIndexedComponentList &AList) : FList(AList) { FList.Add(this); }
  int32_t GetIndex() const override { return FList.IndexOf(this); }
  void SetIndex(int32_t AValue) override { FList.Move(Index(), AValue); }

private:
  TIndexedComponentList &FList;
};

TEST(IndexedComponentList, KeepsTheOrderItIsGiven) {
  TIndexedComponentList list;
  TSibling a(list), b(list), c(list);
  EXPECT_EQ(c.Index(), 2);
  a.SetIndex(2);
  EXPECT_EQ(b.Index(), 0);
  EXPECT_EQ(a.Index(), 2);
  EXPECT_EQ(list.Remove(&c), 1);
  EXPECT_EQ(list.Remove(&c), -1);
  EXPECT_EQ(c.Index(), -1);
  list.Insert(0, &c);
  EXPECT_EQ(list.Items(0), &c);
  // Three components are listed again, so 3 is one past the last position.
  EXPECT_THROW(list.Items(3), EListError);
  EXPECT_THROW(list.Insert(5, &c), EListError);
  EXPECT_THROW(list.Move(0, 3), EListError);
}

} // namespace
} // namespace velloran
