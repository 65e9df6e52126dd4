// chart/data/list_source_strings.h
#pragma once

#include <string>

#include "platform/strings.h"

namespace velloran {

class TListChartSource;
struct TChartDataItem;

// The items of a list source as lines of text; it keeps no lines of its own. Line i reads
// "X|Y|YList...|colour|text": numbers in the dot format, the colour "?" (none) or "$" and at
// least six upper-case hex digits. Reading a line never fails: unreadable numbers become 0 and an
// unreadable colour none; a line with more values than the source holds raises its YCount.
class TListChartSourceStrings : public TStrings {
public:
  explicit TListChartSourceStrings(TListChartSource *ASource) : FSource(ASource) {}

  std::string Get(int32_t AIndex) const override;
  // Rewrites item AIndex inside one update bracket of the source.
  void Put(int32_t AIndex, const std::string &AValue) override;
  int32_t GetCount() const override;
  // A new item at AIndex (Sorted is not consulted), caches updated as by Add, one notification.
  void Insert(int32_t AIndex, const std::string &AValue) override;
  void Delete(int32_t AIndex) override;
  void Clear() override;
  // Replaces every item inside one update bracket; a sorted source is sorted before it closes.
  void Assign(const TStrings &ASource) override;

  static std::string ItemToText(const TChartDataItem &AItem, uint32_t AYCount);

protected:
  void SetUpdateState(bool AUpdating) override;

private:
  void Parse(const std::string &AText, TChartDataItem &AItem);

  TListChartSource *FSource;
};

} // namespace velloran
