// tests/series/summarising_list_source.h
#pragma once

#include <cmath>
#include <cstdint>

#include "chart/data/list_source.h"

namespace velloran::testing {

// A list source that answers the order and Y-extreme questions, naively from its items, as a
// source with a summary answers them. It counts the items read from outside.
class TSummarisingListSource : public TListChartSource {
public:
  using TListChartSource::TListChartSource;

  mutable int64_t ItemsRead = 0;

  const TChartDataItem *GetItem(int32_t AIndex) const override {
    ++ItemsRead;
    return TListChartSource::GetItem(AIndex);
  }

  bool XIsOrdered() const override {
    for (int32_t i = 0; i < Count(); ++i) {
      const double x = TListChartSource::GetItem(i)->X;
      if (std::isnan(x) || (i > 0 && x < TListChartSource::GetItem(i - 1)->X)) return false;
    }
    return true;
  }

  bool FindYExtremes(int32_t AFirst, int32_t ALast, TYExtremes &AResult) const override {
    AResult = {};
    for (int32_t i = AFirst; i <= ALast; ++i) {
      const double y = TListChartSource::GetItem(i)->Y;
      if (std::isnan(y)) {
        AResult.HasNaN = true;
        continue;
      }
      if (AResult.MinIndex < 0 || y < TListChartSource::GetItem(AResult.MinIndex)->Y)
        AResult.MinIndex = i;
      if (AResult.MaxIndex < 0 || y > TListChartSource::GetItem(AResult.MaxIndex)->Y)
        AResult.MaxIndex = i;
    }
    return true;
  }

  bool FindYPassing(int32_t AFirst, int32_t ALast, const TYTest &ATest, bool AFromEnd,
                    int32_t &AResult) const override {
    AResult = -1;
    for (int32_t k = 0; k <= ALast - AFirst; ++k) {
      const int32_t i = AFromEnd ? ALast - k : AFirst + k;
      if (ATest.Passes(TListChartSource::GetItem(i)->Y)) {
        AResult = i;
        break;
      }
    }
    return true;
  }
};

// A list source that keeps its summary to itself, so that a line drawn from it reads every item.
class TUnsummarisedListSource : public TListChartSource {
public:
  using TListChartSource::TListChartSource;

  bool FindYExtremes(int32_t, int32_t, TYExtremes &) const override { return false; }
  bool FindYPassing(int32_t, int32_t, const TYTest &, bool, int32_t &) const override {
    return false;
  }
};

} // namespace velloran::testing
