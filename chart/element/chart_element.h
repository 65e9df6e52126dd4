// chart/element/chart_element.h
#pragma once

#include <type_traits>

#include "chart/element/chart_element_owner.h"
#include "platform/delegate.h"
#include "platform/object.h"
#include "platform/store_and_report.h"

namespace velloran {

// The base of the chart's small configurable objects (margins, titles, marks, ...). A change
// reaches the owner chart through ElementChanged with the element as sender; an element
// without an owner accepts every change and tells nobody.
class TChartElement : public TObject {
public:
  explicit TChartElement(IChartElementOwner *AOwner);
  ~TChartElement() override = default;

  TChartElement(const TChartElement &) = delete;
  TChartElement &operator=(const TChartElement &) = delete;

  IChartElementOwner *Owner() const { return FOwner; }
  // Elements that own further elements pass the new owner on to them.
  virtual void SetOwner(IChartElementOwner *AValue);

  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue);

  // The handler of every change inside the element, including those of its pens, brushes,
  // fonts and string lists.
  virtual void ElementChanged(TObject *ASender);

  // Copies the settings of ASource, as far as both are of the same kind. It does not call
  // ElementChanged (the property setters that use it do), although owned pens, fonts and lists
  // report their own changes. Each element keeps its own owner, so that a copy from another
  // chart's element never reports to (or outlives) that chart.
  virtual void Assign(const TChartElement &ASource);

protected:
  // The change handler given to the pens, brushes, fonts and string lists the element owns.
  TDelegate<void(TObject *)> ChangeHandler() {
    return {static_cast<TChartElement *>(this), &TChartElement::ElementChanged};
  }

  // The scalar setters' rule: a new value is stored and reported, an equal one is neither.
  template <typename T> void StoreAndReport(T &AField, const std::type_identity_t<T> &AValue) {
    velloran::StoreAndReport(AField, AValue, [this] { ElementChanged(this); });
  }

  bool FVisible = false;

private:
  IChartElementOwner *FOwner;
};

} // namespace velloran
