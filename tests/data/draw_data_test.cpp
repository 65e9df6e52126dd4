/*
 * Tests the registry that keeps drawing data under a pair of chart and owner. Items are added as
 * raw pointers, and the registry destroys them when they are deleted by chart or by owner. It must
 * be emptied before it is destroyed, because its destructor throws while items remain. A counter
 * raised by each item's destructor shows what was released.
 */
#include "chart/data/draw_data.h"

#include <gtest/gtest.h>

#include <memory>

#include "chart/data/chart_error.h"

namespace velloran {

// Declared outside the unnamed namespace so that it names the library's class and not a new local
// one.
class TCustomChart;

namespace {

// Made-up addresses, 0x1000 for 1 and 0x2000 for 2, that serve as keys only. They point to no
// object and must not be dereferenced.
TCustomChart *FakeChart(int AN) { return reinterpret_cast<TCustomChart *>(0x1000 * AN); }

// Counts destroyed items so that the test sees what the registry releases.
struct TCountedItem : TDrawDataItem {
  TCountedItem(TCustomChart *AChart, TObject *AOwner, int &ADestroyed)
      : TDrawDataItem(AChart, AOwner), FDestroyed(ADestroyed) {}
  ~TCountedItem() override { ++FDestroyed; }
  int &FDestroyed;
};

TEST(DrawDataRegistry, FindsByChartAndOwner) {
  TDrawDataRegistry r;
  TObject owner1, owner2;
  int destroyed = 0;
  auto *a = new TCountedItem(FakeChart(1), &owner1, destroyed);
  auto *b = new TCountedItem(FakeChart(1), &owner2, destroyed);
  r.Add(a);
  r.Add(b);
  EXPECT_EQ(r.Find(FakeChart(1), &owner2), b);
  EXPECT_EQ(r.Find(FakeChart(2), &owner1), nullptr);
  // Both items have to go before r leaves scope, or its destructor would throw.
  r.DeleteByOwner(&owner1);
  r.DeleteByOwner(&owner2);
}

TEST(DrawDataRegistry, RefusesADuplicateAndTakesThePairAgainAfterDeleteByChart) {
  TDrawDataRegistry r;
  TObject owner;
  int destroyed = 0;
  r.Add(new TCountedItem(FakeChart(1), &owner, destroyed));
  r.Add(new TCountedItem(FakeChart(2), &owner, destroyed));
  // The unique pointer keeps the item when Add throws, since a refused item still belongs to the
  // caller. Once the pair is free again, release hands it over.
  auto duplicate = std::make_unique<TCountedItem>(FakeChart(1), &owner, destroyed);
  try {
    r.Add(duplicate.get());
    FAIL() << "no error";
  } catch (const EDrawDataError &e) {
    EXPECT_EQ(e.Message(), "Duplicate DrawData");
  }
  EXPECT_EQ(r.Count(), 2);

  r.DeleteByChart(FakeChart(1));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(r.Find(FakeChart(1), &owner), nullptr);
  EXPECT_NE(r.Find(FakeChart(2), &owner), nullptr);
  r.Add(duplicate.release());
  r.DeleteByOwner(&owner);
  // One item went by chart and two by owner, the former duplicate among them.
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(r.Count(), 0);
}

TEST(DrawDataRegistry, DestroyedWithItemsReportsALeakAndKeepsThem) {
  int destroyed = 0;
  TObject owner;
  // Created with new so that its destruction can happen inside the try block.
  auto *r = new TDrawDataRegistry;
  auto *item = new TCountedItem(FakeChart(1), &owner, destroyed);
  r->Add(item);
  try {
    delete r;
    FAIL() << "no error";
  } catch (const EDrawDataError &e) {
    EXPECT_EQ(e.Message(), "DrawData leak");
  }
  EXPECT_EQ(destroyed, 0);
  // The failed registry did not destroy its item, so the test has to.
  delete item;
}

TEST(DrawDataRegistry, TheProcessWideOneIsOneObject) {
  EXPECT_EQ(&DrawData(), &DrawData());
  EXPECT_EQ(DrawData().Count(), 0);
}

} // namespace
} // namespace velloran
