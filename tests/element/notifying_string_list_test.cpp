/*
 * Checks when a string list fires its change event: once per edit that alters it, and once for a
 * whole update, however its calls nest. A recorder collects the senders, so the tests can compare
 * both their number and their identity.
 */
#include "chart/element/notifying_string_list.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/exception.h"

namespace velloran {
namespace {

struct Recorder {
  std::vector<TObject *> Senders;
  void Changed(TObject *ASender) { Senders.push_back(ASender); }
};

TEST(NotifyingStringList, ReportsEveryChangeWithItselfAsSender) {
  Recorder recorder;
  TNotifyingStringList lines;
  lines.SetOnChange({&recorder, &Recorder::Changed});
  lines.Add("a");
  lines.Insert(0, "b");
  lines.Put(1, "c");
  lines.Delete(0);
  lines.Clear();
  lines.Clear(); // already empty: nothing changes
  // Five edits report; the first Clear counts because the line "c" is still there.
  EXPECT_EQ(recorder.Senders, std::vector<TObject *>(5, &lines));
}

TEST(NotifyingStringList, ReportsAnUpdateOnceWhenItCloses) {
  Recorder recorder;
  TNotifyingStringList lines;
  lines.SetOnChange({&recorder, &Recorder::Changed});
  lines.SetText("x\ny\nz");
  EXPECT_EQ(recorder.Senders.size(), 1u);

  lines.BeginUpdate();
  lines.BeginUpdate();
  lines.Add("w");
  // Closes only the inner level, so the count stays at 1 until the outer EndUpdate.
  lines.EndUpdate();
  EXPECT_EQ(recorder.Senders.size(), 1u);
  lines.EndUpdate();
  EXPECT_EQ(recorder.Senders.size(), 2u);

  lines.BeginUpdate(); // nothing changes inside
  lines.EndUpdate();
  EXPECT_EQ(recorder.Senders.size(), 2u);
  EXPECT_THROW(lines.Delete(9), EListError); // and reports nothing
  EXPECT_EQ(recorder.Senders.size(), 2u);
}

} // namespace
} // namespace velloran
