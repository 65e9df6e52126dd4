// chart/element/notifying_string_list.h
#pragma once

#include "platform/delegate.h"
#include "platform/strings.h"

namespace velloran {

// A string list that reports every change of its lines to a handler (sender: the list), the
// form in which titles and the legend own their texts. Changes inside an update bracket are
// reported once, when the outermost bracket closes.
class TNotifyingStringList : public TStringList {
public:
  using TStringList::TStringList;

  const TDelegate<void(TObject *)> &OnChange() const { return FOnChange; }
  void SetOnChange(const TDelegate<void(TObject *)> &AValue) { FOnChange = AValue; }

  void Put(int32_t AIndex, const std::string &AValue) override;
  void Insert(int32_t AIndex, const std::string &AValue) override;
  void Delete(int32_t AIndex) override;
  // Clearing an empty list changes nothing and reports nothing.
  void Clear() override;
  int32_t Add(const std::string &AValue) override;

protected:
  void SetUpdateState(bool AUpdating) override;

private:
  void Changed();

  TDelegate<void(TObject *)> FOnChange;
  bool FChangedInUpdate = false;
};

} // namespace velloran
