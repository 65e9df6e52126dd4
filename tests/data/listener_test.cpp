/*
 * Checks the two-way link between a broadcaster's list and each listener's pointer back to its
 * broadcaster. The tests subscribe listeners, broadcast a sender, then end the link by
 * unsubscribing, detaching by hand or destroying one side, and look at what the other side still
 * holds. Detaching by hand clears only the listener's side, so some tests depend on the list entry
 * left behind.
 */
#include "chart/data/listener.h"

#include <gtest/gtest.h>

#include <memory>

#include "chart/data/chart_error.h"

namespace velloran {
namespace {

// A dependent as the chart's objects are: one reference field, one listener that clears it.
struct TDependent {
  TObject *FTarget = nullptr;
  TObject *FLastSender = nullptr;
  int FCalls = 0;
  // Declared last, so it is built after the field whose address it takes and destroyed before it.
  // It also holds this object's address, so a dependent must stay in place while its listener is
  // in use.
  TListener FListener{&FTarget, TNotifyHandler(this, &TDependent::Changed)};

  void Changed(TObject *ASender) {
    ++FCalls;
    FLastSender = ASender;
  }
};

// Only E is caught, so another exception type escapes and fails the test. Without an exception the
// result equals none of the expected messages.
template <typename E> std::string MessageOf(auto &&AAction) {
  try {
    AAction();
  } catch (const E &e) {
    return e.Message();
  }
  return "(no error)";
}

TEST(Broadcaster, NotifiesInOrderOfSubscriptionWithTheSender) {
  TBroadcaster b;
  std::string order;
  struct TTagged {
    std::string *FOrder;
    char FTag;
    void Changed(TObject *) { *FOrder += FTag; }
  } first{&order, '1'}, second{&order, '2'};
  TListener l1(nullptr, TNotifyHandler(&first, &TTagged::Changed));
  TListener l2(nullptr, TNotifyHandler(&second, &TTagged::Changed));
  // Subscribed in reverse of construction, so "21" can only come from the subscription order.
  b.Subscribe(&l2);
  b.Subscribe(&l1);
  TObject sender;
  b.Broadcast(&sender);
  EXPECT_EQ(order, "21");
}

TEST(Broadcaster, PassesNothingWhenEmptyMutedOrWithoutHandler) {
  TBroadcaster b;
  TObject sender;
  b.Broadcast(&sender); // no listeners

  TDependent d;
  TListener silent; // no handler, no owner field
  // Subscribed ahead of d, so the broadcast must get past a listener without a handler to reach d.
  b.Subscribe(&silent);
  b.Subscribe(&d.FListener);
  b.SetMuted(true);
  b.Broadcast(&sender);
  EXPECT_EQ(d.FCalls, 0);
  b.SetMuted(false);
  b.Broadcast(&sender);
  EXPECT_EQ(d.FCalls, 1);
  EXPECT_EQ(d.FLastSender, &sender);
}

TEST(Broadcaster, RefusesMisuseAndKeepsItsState) {
  TBroadcaster a, b;
  TDependent d;
  TObject target;
  d.FTarget = &target;
  a.Subscribe(&d.FListener);

  EXPECT_EQ(MessageOf<EListenerError>([&] { a.Subscribe(&d.FListener); }),
            "Listener subscribed twice");
  // The list of b is empty; the refusal comes from the listener already having a as its
  // broadcaster.
  EXPECT_EQ(MessageOf<EListenerError>([&] { b.Subscribe(&d.FListener); }),
            "Listener subscribed twice");
  EXPECT_EQ(MessageOf<EListenerError>([&] { b.Unsubscribe(&d.FListener); }), "Listener not found");
  EXPECT_EQ(d.FListener.Broadcaster(), &a);
  EXPECT_EQ(d.FTarget, &target);

  a.Unsubscribe(&d.FListener);
  EXPECT_EQ(d.FTarget, nullptr);
  EXPECT_FALSE(d.FListener.IsSubscribed());
  EXPECT_EQ(MessageOf<EListenerError>([&] { a.Unsubscribe(&d.FListener); }),
            "Listener not subscribed");
  b.Subscribe(&d.FListener); // may subscribe again, elsewhere
  EXPECT_EQ(d.FListener.Broadcaster(), &b);
}

TEST(Broadcaster, DuplicateListenerAfterADetachByHand) {
  TDependent d; // outlives b: a listener detached by hand is still in b's list
  TBroadcaster b;
  b.Subscribe(&d.FListener);
  d.FListener.Detach(); // still in the list
  // The listener no longer names a broadcaster, so this refusal has to come from b's list, hence
  // the different message.
  EXPECT_EQ(MessageOf<EListenerError>([&] { b.Subscribe(&d.FListener); }), "Duplicate listener");
}

TEST(Broadcaster, DestroyedFirstClearsEveryOwnersField) {
  TDependent d1, d2;
  TObject target;
  d1.FTarget = d2.FTarget = &target;
  TBroadcaster other;
  {
    TBroadcaster b;
    b.Subscribe(&d1.FListener);
    b.Subscribe(&d2.FListener);
  }
  EXPECT_EQ(d1.FTarget, nullptr);
  EXPECT_EQ(d2.FTarget, nullptr);
  EXPECT_FALSE(d1.FListener.IsSubscribed());
  EXPECT_EQ(d1.FCalls + d2.FCalls, 0); // detaching is not a change
  // Both calls would throw "Listener subscribed twice" if the end of b had left its address in the
  // listeners.
  other.Subscribe(&d1.FListener);
  other.Subscribe(&d2.FListener);
  EXPECT_EQ(other.Count(), 2);
}

TEST(Broadcaster, DestroyedLeavesAListenerThatMovedOnAlone) {
  // Detached by hand, then subscribed elsewhere: the first broadcaster's end must not end the
  // second subscription, or destroying the listener would leave a dangling entry behind.
  TBroadcaster second;
  TDependent d;
  {
    TBroadcaster first;
    first.Subscribe(&d.FListener);
    d.FListener.Detach();
    second.Subscribe(&d.FListener);
  }
  EXPECT_EQ(d.FListener.Broadcaster(), &second);
}

TEST(Broadcaster, UnsubscribeLeavesAListenerThatMovedOnAlone) {
  TBroadcaster second;
  TDependent d;
  // Declared last so that it is destroyed while d still exists, since its list can still hold the
  // entry for d.
  TBroadcaster first;
  first.Subscribe(&d.FListener);
  d.FListener.Detach(); // still in first's list
  second.Subscribe(&d.FListener);
  EXPECT_EQ(MessageOf<EListenerError>([&] { first.Unsubscribe(&d.FListener); }),
            "Listener not found");
  EXPECT_EQ(d.FListener.Broadcaster(), &second);
  second.Unsubscribe(&d.FListener);
  EXPECT_FALSE(d.FListener.IsSubscribed());
}

TEST(Listener, DestroyedWhileSubscribedLeavesTheList) {
  TBroadcaster b;
  TObject target;
  auto d = std::make_unique<TDependent>();
  d->FTarget = &target;
  TDependent stays;
  b.Subscribe(&d->FListener);
  b.Subscribe(&stays.FListener);
  // Destroys the listener while b lives; the count falls from 2 to 1, and the next broadcast must
  // not reach the freed object.
  d.reset();
  EXPECT_EQ(b.Count(), 1);
  b.Broadcast(nullptr);
  EXPECT_EQ(stays.FCalls, 1);
}

TEST(Listener, DetachWithoutOwnerFieldClearsOnlyTheBroadcaster) {
  TListener l;
  TBroadcaster b;
  b.Subscribe(&l);
  l.Detach();
  EXPECT_FALSE(l.IsSubscribed());
}

TEST(Broadcaster, AFailingHandlerStopsTheBroadcast) {
  TBroadcaster b;
  struct TFailing {
    void Changed(TObject *) { throw EChartError("boom"); }
  } failing;
  TListener bad(nullptr, TNotifyHandler(&failing, &TFailing::Changed));
  TDependent after;
  // The failing listener has to come first: in the other order the second handler would run before
  // the throw and FCalls would be 1.
  b.Subscribe(&bad);
  b.Subscribe(&after.FListener);
  EXPECT_THROW(b.Broadcast(nullptr), EChartError);
  EXPECT_EQ(after.FCalls, 0);
}

} // namespace
} // namespace velloran
