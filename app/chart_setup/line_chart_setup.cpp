/*
 * Fits out a caller's chart in one pass. The logarithm joins the transformation chain first, the
 * left axis alone is then given that chain, and the series goes in last. AOwner keeps the objects;
 * the returned pointers let callers switch the logarithm and reach the series to fill it.
 */
#include "app/chart_setup/line_chart_setup.h"

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/chart.h"
#include "chart/element/chart_title.h"
#include "chart/series/line_series.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/strings.h"

namespace velloran {

TLineChartParts SetUpLineChart(TChart &AChart, TComponent *AOwner) {
  TLineChartParts parts{};
  parts.AxisTransform = new TChartAxisTransformations(AOwner);
  parts.AxisTransformLog = new TLogarithmAxisTransform(AOwner);
  parts.AxisTransformLog->SetTransformations(parts.AxisTransform);
  parts.AxisTransformLog->SetEnabled(false);
  parts.AxisTransformLog->SetBase(10);
  parts.Line = new TLineSeries(AOwner);

  TChartAxisList &axes = AChart.AxisList();
  // Axes present before this call go, so the left axis added next is AxisList()[0], the place
  // where the render command looks for it.
  axes.Clear();

  TChartAxis &left = axes.Add();
  left.SetAlignment(calLeft);
  left.Title().LabelFont().SetOrientation(900);
  left.SetTransformations(parts.AxisTransform);

  TChartAxis &bottom = axes.Add();
  bottom.SetAlignment(calBottom);

  TStringList title;
  title.Add("Morvane");
  AChart.Title().SetText(title);
  AChart.Title().Brush().SetColor(clBtnFace);
  AChart.Title().Font().SetColor(clBlue);
  AChart.Foot().Brush().SetColor(clBtnFace);
  AChart.Foot().Font().SetColor(clBlue);

  AChart.AddSeries(parts.Line);
  return parts;
}

} // namespace velloran
