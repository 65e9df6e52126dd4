/*
 * Checks that a timer ticks only while the event loop runs, stops when told to, even from its own
 * handler, and belongs to its owner. The waits of QTest run that loop, and Ticks counts the calls.
 */
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <QTest>

namespace velloran {
namespace {

struct Ticks {
  void Tick(TObject *ASender) {
    ++count;
    sender = ASender;
    // With stopAfter at 0 the handler never stops the timer. The cast relies on the sender being
    // the TTimer itself.
    if (stopAfter > 0 && count >= stopAfter) static_cast<TTimer *>(ASender)->SetEnabled(false);
  }
  int count = 0;
  int stopAfter = 0;
  TObject *sender = nullptr;
};

TEST(Timer, TicksThroughTheMessageLoopWhileEnabled) {
  TTimer timer;
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
  Ticks ticks;
  timer.SetInterval(5);
  timer.SetOnTimer(TDelegate<void(TObject *)>(&ticks, &Ticks::Tick));
  EXPECT_EQ(ticks.count, 0); // nothing before the loop runs
  // Three ticks of 5 ms need about 15 ms; the 2000 are just the limit for a slow machine.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count >= 3; }, 2000));
  EXPECT_EQ(ticks.sender, &timer);

  timer.SetEnabled(false);
  const int stopped = ticks.count;
  // Long enough for about six more ticks, had the timer not stopped.
  QTest::qWait(30);
  EXPECT_EQ(ticks.count, stopped);
}

TEST(Timer, AHandlerCanStopItsTimer) {
  TTimer timer;
  // The timer starts enabled, so it is switched off until interval and handler are set.
  timer.SetEnabled(false);
  timer.SetInterval(2);
  Ticks ticks;
  ticks.stopAfter = 2;
  timer.SetOnTimer(TDelegate<void(TObject *)>(&ticks, &Ticks::Tick));
  timer.SetEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count >= 2; }, 2000));
  QTest::qWait(20);
  EXPECT_EQ(ticks.count, 2);
  EXPECT_FALSE(timer.Enabled());
}

TEST(Timer, ANullIntervalNeverTicks) {
  TTimer timer;
  Ticks ticks;
  // A plain QTimer with interval 0 fires whenever the loop is idle; here 0 means no ticks.
  timer.SetInterval(0);
  timer.SetOnTimer(TDelegate<void(TObject *)>(&ticks, &Ticks::Tick));
  QTest::qWait(20);
  EXPECT_EQ(ticks.count, 0);
}

TEST(Timer, IsOwnedLikeAnyComponent) {
  auto *owner = new TComponent();
  auto *timer = new TTimer(owner);
  EXPECT_EQ(timer->Owner(), owner);
  delete owner; // takes the timer with it
}

} // namespace
} // namespace velloran
