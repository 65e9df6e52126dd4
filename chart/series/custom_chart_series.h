// chart/series/custom_chart_series.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "chart/core/basic_chart_series.h"
#include "chart/core/chart.h"
#include "chart/data/chart_types.h"
#include "chart/element/chart_element_owner.h"
#include "platform/store_and_report.h"

namespace velloran {

class TChartAxisTransformations;
class TChartSeriesLegend;
class TChartShadow;

// An index into the chart's axis list; -1 (or any index outside the list) names no axis.
using TChartAxisIndex = int32_t;

// Axis binding and coordinate mapping, title, legend entry, shadow and transparency.
//
// A series whose axis indices name no axis maps its values through the identity chain, even
// when the axis it is drawn against has a chain of its own: to plot on a logarithmic axis, the
// series must name that axis.
//
// The series owns its elements (legend settings, shadow, and in the derived classes marks and
// pointer) and is their owner for change reporting: their changes pass through the series to
// whatever chart it belongs to at the moment, so joining or leaving a chart needs no rewiring
// and an element never reports to a chart that has gone.
class TCustomChartSeries : public TBasicChartSeries, public IChartElementOwner {
public:
  explicit TCustomChartSeries(TComponent *AOwner = nullptr);
  ~TCustomChartSeries() override;

  bool Active() const override { return FActive; }
  void SetActive(bool AValue) override;
  TChartAxisIndex AxisIndexX() const { return FAxisIndexX; }
  void SetAxisIndexX(TChartAxisIndex AValue);
  TChartAxisIndex AxisIndexY() const { return FAxisIndexY; }
  void SetAxisIndexY(TChartAxisIndex AValue);
  void SetDepth(TChartDistance AValue) override;
  TChartDistance ZPosition() const override { return FZPosition; }
  void SetZPosition(TChartDistance AValue) override;
  TChartTransparency Transparency() const override { return FTransparency; }
  void SetTransparency(TChartTransparency AValue) override;
  TChartShadow &Shadow() const override { return *FShadow; }
  void SetShadow(const TChartShadow &AValue) override;
  TChartSeriesLegend &Legend() const { return *FLegend; }
  void SetLegend(const TChartSeriesLegend &AValue);
  // A view of Legend().Visible().
  bool GetShowInLegend() const override;
  void SetShowInLegend(bool AValue) override;
  const std::string &Title() const { return FTitle; }
  virtual void SetTitle(const std::string &AValue);
  bool TitleStored() const { return !FTitle.empty(); }

  // Copies the settings of ASource down the class chain: each class copies its own (when
  // ASource is of its kind), then calls the inherited one. Here: axis indices, legend, title,
  // activity, depth and Z position.
  virtual void Assign(const TCustomChartSeries &ASource);

  // The own elements report through the series, so there is nothing to attach.
  void AddedToChart() override {}
  // User-drawn entries when the series legend has an OnDraw handler, else the series' own.
  // Every entry gets the series as owner and is set up by the series legend.
  void AddLegendItems(TChartLegendItems &AItems) override;
  virtual void AddOwnLegendItems(TChartLegendItems &AItems) = 0;

  double AxisToGraphX(double AX) const override;
  double AxisToGraphY(double AY) const override;
  double GraphToAxisX(double AX) const override;
  double GraphToAxisY(double AY) const override;

  // The data bounds in axis values, limited by the axes' ranges, exchanged when rotated;
  // along AAxis's direction. False, with AMin and AMax untouched, when AAxis is neither of the
  // series' axes.
  bool AxisValueBounds(const TChartAxis &AAxis, double &AMin, double &AMax) const override;
  // The data bounds limited by the axes' ranges and mapped through their chains, exchanged
  // when rotated.
  void GraphBounds(TDoubleRect &ABounds) override;
  // Replaces the coordinates of ABounds that the data define (finite ones only); nothing for an
  // inactive or empty series.
  virtual void DataBounds(TDoubleRect &ABounds) const = 0;

  // The axis named by AxisIndexX (AxisIndexY), else the chart's bottom (left) axis; none
  // outside a chart.
  TChartAxis *GetAxisX() const;
  TChartAxis *GetAxisY() const;
  // The X index names a vertical axis and the Y index a horizontal one.
  bool AxesExchanged() const;

  // The chart's ElementChanged with this series as sender, when it belongs to one.
  void NotifyChart() { ElementChanged(this); }
  // The handler of every change of an owned element, pen or listened-to object. Final and
  // inline, so that the source's listener reaches the chart without another call.
  void ElementChanged(TObject *ASender) final {
    if (Chart() != nullptr) Chart()->ElementChanged(ASender);
  }

protected:
  // Title, or the series legend's Format applied to the title and the series' index.
  std::string LegendTitle() const;
  // The chains the axis indices name; the identity chain outside a chart.
  TChartAxisTransformations &ChainX() const;
  TChartAxisTransformations &ChainY() const;

  // The scalar setters' rule: a new value is stored and reported, an equal one is neither.
  template <typename T> void StoreAndReport(T &AField, const std::type_identity_t<T> &AValue) {
    velloran::StoreAndReport(AField, AValue, [this] { NotifyChart(); });
  }

private:
  TChartAxisTransformations &ChainForIndex(TChartAxisIndex AIndex) const;
  // The axis at AIndex; none for an index outside the list.
  TChartAxis *AxisAt(TChartAxisIndex AIndex) const;
  void ClampToAxisRanges(TDoubleRect &ABounds) const;

  bool FActive = true;
  TChartAxisIndex FAxisIndexX = -1;
  TChartAxisIndex FAxisIndexY = -1;
  TChartDistance FZPosition = 0;
  TChartTransparency FTransparency = 0;
  std::string FTitle;
  // Declared in reverse order of destruction: the legend goes before the shadow.
  std::unique_ptr<TChartShadow> FShadow;
  std::unique_ptr<TChartSeriesLegend> FLegend;
};

} // namespace velloran
