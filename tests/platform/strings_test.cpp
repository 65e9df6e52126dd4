/*
 * Checks the string lists: editing by index, splitting and joining text, and the update bracket
 * around larger changes. TRecordingList notes the calls of SetUpdateState and can be made to fail
 * on a chosen line, which shows how Assign behaves when it is interrupted. LinesOf turns a list
 * into a vector for comparison.
 */
#include "platform/strings.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "platform/exception.h"

namespace velloran {
namespace {

using TLines = std::vector<std::string>;

TLines LinesOf(const TStrings &AStrings) {
  TLines lines;
  for (int32_t i = 0; i < AStrings.Count(); ++i) lines.push_back(AStrings.Strings(i));
  return lines;
}

// Records the update state changes; Insert fails on the line "fail".
class TRecordingList : public TStringList {
public:
  // Throws before the base class is called, so the failing line never enters the list.
  void Insert(int32_t AIndex, const std::string &AValue) override {
    if (AValue == "fail") throw Exception("insert failed");
    TStringList::Insert(AIndex, AValue);
  }
  // Bypasses TStringList's own Add. The failure test counts on added lines reaching the Insert
  // above.
  int32_t Add(const std::string &AValue) override { return TStrings::Add(AValue); }

  std::vector<bool> States;

protected:
  void SetUpdateState(bool AUpdating) override { States.push_back(AUpdating); }
};

TEST(TStringList, EditsLines) {
  TStringList list;
  EXPECT_EQ(list.Add("a"), 0);
  EXPECT_EQ(list.Add("c"), 1);
  list.Insert(1, "b");
  list.Insert(3, "d"); // at Count: appends
  EXPECT_EQ(LinesOf(list), (TLines{"a", "b", "c", "d"}));
  list.Put(0, "A");
  list.Delete(3);
  EXPECT_EQ(LinesOf(list), (TLines{"A", "b", "c"}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(TStringList, RaisesForAnIndexOutsideTheList) {
  TStringList list{"a", "b"};
  // With two lines, 0 and 1 are valid for Get, Put and Delete. Insert also allows 2, the place
  // after the last line, so its first bad index is 3.
  const std::pair<const char *, std::function<void()>> cases[] = {
      {"Get(2)", [&] { list.Get(2); }},       {"Get(-1)", [&] { list.Get(-1); }},
      {"Put(2)", [&] { list.Put(2, "x"); }},  {"Insert(3)", [&] { list.Insert(3, "x"); }},
      {"Delete(2)", [&] { list.Delete(2); }},
  };
  for (const auto &[name, call] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(call(), EListError);
  }
  try {
    list.Get(5);
  } catch (const EListError &e) {
    EXPECT_EQ(e.Message(), "List index (5) out of bounds");
  }
  // The refused calls must leave the list as it was.
  EXPECT_EQ(LinesOf(list), (TLines{"a", "b"}));
}

TEST(TStrings, SetTextSplitsAtEveryLineEnd) {
  // "\r\n" is one line end, while a lone "\r" or "\n" is one too. In "a\r\r\nb" the first "\r"
  // ends "a" and "\r\n" ends an empty line. An end at the very end of the text starts no further
  // line, so "\n" is one empty line and "" is none.
  const std::pair<const char *, TLines> cases[] = {
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\r", {"a", ""}},
      {"\n", {""}},
      {"", {}},
  };
  for (const auto &[text, lines] : cases) {
    SCOPED_TRACE(text);
    TStringList list{"old"};
    list.SetText(text);
    EXPECT_EQ(LinesOf(list), lines);
  }
}

TEST(TStrings, TextEndsEveryLineAndRoundTrips) {
  TStringList list{"a", "", "b", ""};
  // Four lines give four line ends. Without the one after the last, empty line, reading the text
  // back would give three lines.
  EXPECT_EQ(list.Text(), "a\n\nb\n\n");
  TStringList copy;
  copy.SetText(list.Text());
  EXPECT_EQ(LinesOf(copy), LinesOf(list));
}

TEST(TStrings, UpdateStateChangesOnlyAtTheOutermostBracket) {
  TRecordingList list;
  list.EndUpdate(); // unmatched: ignored, and the next bracket still works
  list.BeginUpdate();
  list.BeginUpdate();
  list.EndUpdate();
  // The inner EndUpdate takes the depth from 2 to 1, which is no change of state, so nothing is
  // recorded yet.
  EXPECT_EQ(list.States, (std::vector<bool>{true}));
  list.EndUpdate();
  EXPECT_EQ(list.States, (std::vector<bool>{true, false}));
  EXPECT_EQ(list.UpdateCount(), 0);
}

TEST(TStrings, AssignCopiesInsideOneBracket) {
  TRecordingList list;
  list.Add("old");
  const TStringList source{"x", "y"};
  list.Assign(source);
  EXPECT_EQ(LinesOf(list), (TLines{"x", "y"}));
  EXPECT_EQ(list.States, (std::vector<bool>{true, false}));

  list.States.clear();
  // Assigning a list to itself must not clear it first, or the lines would be gone before they are
  // copied; no bracket is opened at all.
  list.Assign(list);
  EXPECT_EQ(LinesOf(list), (TLines{"x", "y"}));
  EXPECT_TRUE(list.States.empty());

  list.SetText("p\nq");
  EXPECT_EQ(list.States, (std::vector<bool>{true, false}));
}

TEST(TStrings, AFailureInsideAssignClosesTheBracket) {
  TRecordingList list;
  const TStringList source{"x", "fail", "z"};
  EXPECT_THROW(list.Assign(source), Exception);
  EXPECT_EQ(list.States, (std::vector<bool>{true, false}));
  EXPECT_EQ(list.UpdateCount(), 0);
  // The line copied before the failure stays: the bracket is closed, but the contents are not
  // rolled back.
  EXPECT_EQ(LinesOf(list), (TLines{"x"}));
}

} // namespace
} // namespace velloran
