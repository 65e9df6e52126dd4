// chart/core/basic_chart_series.h
#pragma once

#include <cstdint>

#include "chart/data/chart_types.h"
#include "chart/data/indexed_component.h"
#include "chart/element/chart_source_visitor.h"
#include "platform/geometry_types.h"

namespace velloran {

class IChartDrawer;
class TChart;
class TChartAxis;
class TChartLegendItems;
class TChartShadow;

// A series as the chart sees it: the chart holds its series as this class and talks to them
// only through the operations below (see TChart for when each is called). The storage of
// Active, ShowInLegend, Shadow, Transparency and ZPosition belongs to the series classes.
class TBasicChartSeries : public TIndexedComponent {
public:
  explicit TBasicChartSeries(TComponent *AOwner = nullptr);
  // Leaves its chart, after the derived classes have released their own parts.
  ~TBasicChartSeries() override;

  // Set and cleared only by TChart::AddSeries and TChart::DeleteSeries.
  TChart *Chart() const { return FChart; }

  // The position in the chart's series list; -1 outside a chart.
  int32_t GetIndex() const override;
  // Clamped to 0 .. count - 1; the series moves there in its chart's list. Nothing outside a
  // chart.
  void SetIndex(int32_t AValue) override;

  // 3-D depth in pixels before scaling.
  TChartDistance Depth() const { return FDepth; }
  virtual void SetDepth(TChartDistance AValue) = 0;

  // An inactive series is not drawn and contributes no bounds.
  virtual bool Active() const = 0;
  virtual void SetActive(bool AValue) = 0;
  bool ShowInLegend() const { return GetShowInLegend(); }
  virtual bool GetShowInLegend() const = 0;
  virtual void SetShowInLegend(bool AValue) = 0;
  virtual TChartShadow &Shadow() const = 0;
  virtual void SetShadow(const TChartShadow &AValue) = 0;
  virtual TChartTransparency Transparency() const = 0;
  virtual void SetTransparency(TChartTransparency AValue) = 0;
  // The chart draws series and axes by ascending Z.
  virtual TChartDistance ZPosition() const = 0;
  virtual void SetZPosition(TChartDistance AValue) = 0;

  // Right after the series has joined a chart: attach the own elements to its change reporting.
  virtual void AddedToChart() = 0;
  // After all series of a drawing pass have been drawn.
  virtual void AfterDraw(IChartDrawer &) {}
  // At the start of a drawing pass (before any extent is computed), and again in Z order before
  // the series are drawn.
  virtual void BeforeDraw() {}
  virtual void AddLegendItems(TChartLegendItems &AItems) = 0;
  // Enlarges AMargins (pixels, per side) for labels and symbols that would be cut off.
  virtual void ReserveMargins(IChartDrawer &, TRect &) {}
  // Offers the data source to AAxis when it takes its marks from series data.
  virtual void OfferSource(TChartOnSourceVisitor, TChartAxis *, void *) {}
  virtual double AxisToGraphX(double AX) const { return AX; }
  virtual double AxisToGraphY(double AY) const { return AY; }
  virtual double GraphToAxisX(double AX) const { return AX; }
  virtual double GraphToAxisY(double AY) const { return AY; }
  // Draws into the chart's current plot rectangle.
  virtual void Draw(IChartDrawer &ADrawer) = 0;
  // The data bounds along AAxis in axis values; false when the series is not bound to AAxis.
  virtual bool AxisValueBounds(const TChartAxis &AAxis, double &AMin, double &AMax) const = 0;
  // The data bounds in graph values.
  virtual void GraphBounds(TDoubleRect &ABounds) = 0;
  virtual bool IsEmpty() const = 0;
  // Interactive point dragging.
  virtual void MoveItem(int32_t &, TDoublePoint) {}
  virtual void MoveItemValue(int32_t &, int32_t, int32_t, TDoublePoint) {}
  // The chart's reading direction changed.
  virtual void UpdateBiDiMode() {}

protected:
  TChartDistance FDepth = 0;

private:
  friend class TChart;

  TChart *FChart = nullptr;
};

} // namespace velloran
