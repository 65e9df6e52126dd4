#include "platform/delegate.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

struct TBase {
  virtual ~TBase() = default;
  virtual void Changed(int AValue) { Base += AValue; }
  void Other(int AValue) { Base -= AValue; }
  int Base = 0;
};

struct TDerived : TBase {
  void Changed(int AValue) override { Derived += AValue; }
  int Derived = 0;
};

using THandler = TDelegate<void(int)>;

// A bound delegate calls as one through a member pointer does, the override of a virtual
// method included, and is recognised again only when bound the same way.
TEST(Delegate, BoundCallsTheOverrideAndEqualsOnlyItsLike) {
  TDerived target;
  TDerived another;
  const THandler bound = THandler::Bound<&TBase::Changed>(static_cast<TBase *>(&target));
  ASSERT_TRUE(bound);
  bound(3);
  EXPECT_EQ(target.Derived, 3);
  EXPECT_EQ(target.Base, 0);

  EXPECT_EQ(bound, THandler::Bound<&TBase::Changed>(static_cast<TBase *>(&target)));
  EXPECT_FALSE(bound == THandler::Bound<&TBase::Changed>(static_cast<TBase *>(&another)));
  EXPECT_FALSE(bound == THandler::Bound<&TBase::Other>(static_cast<TBase *>(&target)));
  EXPECT_FALSE(bound == THandler(static_cast<TBase *>(&target), &TBase::Changed));
}

} // namespace
} // namespace velloran
