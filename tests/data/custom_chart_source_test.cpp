#include "chart/data/custom_chart_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "chart/data/list_source.h"

namespace velloran {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// A list source, not marked sorted, that says its X are in order and counts the items read.
class TOrderedSource : public TListChartSource {
public:
  bool XIsOrdered() const override { return true; }
  const TChartDataItem *GetItem(int32_t AIndex) const override {
    ++ItemsRead;
    return TListChartSource::GetItem(AIndex);
  }
  std::span<const TChartDataItem> ItemRun(int32_t) const override { return {}; }
  mutable int64_t ItemsRead = 0;
};

struct TRangeCase {
  const char *name;
  double min, max;
  int32_t lb, ub;
};

// The same range as the scan of an unsorted source finds, by bisection.
TEST(CustomChartSource, VisibleIndexRangeBisectsASourceWithXInOrder) {
  TOrderedSource source;
  for (const double x : {1.0, 2.0, 2.0, 2.0, 3.0, 5.0}) source.Add(x, 0);
  const TRangeCase cases[] = {
      {"an equal X run", 2, 2, 1, 3},  {"between points", 2.5, 4, 4, 4},
      {"above all", 6, 9, 6, 5},       {"below all", -1, 0, 0, -1},
      {"everything", -Inf, Inf, 0, 5}, {"reversed bounds", 3, 1.5, 1, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    int32_t lb = -7, ub = -7;
    source.VisibleIndexRange(c.min, c.max, lb, ub);
    EXPECT_EQ(lb, c.lb);
    EXPECT_EQ(ub, c.ub);
  }
  for (int32_t i = 0; i < 100'000; ++i) source.Add(10 + i, 0);
  source.ItemsRead = 0;
  int32_t lb, ub;
  source.VisibleIndexRange(50'000, 50'010, lb, ub);
  EXPECT_EQ(ub - lb, 10);
  EXPECT_LT(source.ItemsRead, 100);
}

} // namespace
} // namespace velloran
