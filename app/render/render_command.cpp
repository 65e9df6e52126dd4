#include "app/render/render_command.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

#include "app/chart_setup/column_series.h"
#include "app/chart_setup/line_chart_setup.h"
#include "app/loader/data_file_loader.h"
#include "app/loader/lenient_reader.h"
#include "app/loader/load_failure.h"
#include "app/render/chart_picture.h"
#include "app/render/standard_input_copy.h"
#include "app/render/terminal_progress.h"
#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/chart.h"
#include "chart/data/chart_utils.h"
#include "chart/data/list_source.h"
#include "chart/element/chart_title.h"
#include "chart/legend/chart_legend.h"
#include "chart/series/line_series.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/component.h"
#include "platform/special_values.h"
#include "platform/strings.h"

namespace velloran {

namespace {

// The exact reader, or the forgiving one when asked for, which may add series to AChart.
void ReadInto(const std::string &AFileName, const TRenderOptions &AOptions, TChart &AChart,
              TLineSeries &ALine, TComponent *AOwner, std::ostream &AErr) {
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  if (!AOptions.Lenient) {
    TTerminalProgress progress(AErr, AOptions.Input, terminal);
    TLoadSettings settings;
    settings.Monitor = &progress;
    LoadDataFile(AFileName, *ALine.ListSource(), settings);
    return;
  }
  const TLenientReading reading = [&] {
    TTerminalProgress progress(AErr, AOptions.Input, terminal); // wiped before the report
    return ReadLenient(AFileName, AOptions.Columns, &progress);
  }();
  std::vector<TLineSeries *> series{&ALine};
  AddColumnSeries(AChart, series, reading, AOptions.Columns, AOwner);
  const std::string report = reading.Report();
  if (!report.empty()) AErr << AOptions.Input << ": " << report << '\n';
}

// False after reporting the failure.
bool Load(const TRenderOptions &AOptions, TChart &AChart, TLineSeries &ALine, TComponent *AOwner,
          std::ostream &AErr) {
  try {
    if (AOptions.Input == "-") {
      const TStandardInputCopy copy;
      ReadInto(copy.FileName(), AOptions, AChart, ALine, AOwner, AErr);
    } else {
      ReadInto(AOptions.Input, AOptions, AChart, ALine, AOwner, AErr);
    }
    return true;
  } catch (const Exception &AError) {
    AErr << DescribeLoadFailure(AOptions.Input, AError) << '\n';
    return false;
  }
}

// The series, named by their axis indices, pass through the left axis's chain, which then
// holds the logarithm: the line, the extent and the marks are all in decades.
//
// The chain maps a value of 0 or below to -infinity, which the chart's extent answers with a
// Y range of only the two decades below the largest value and the line with a drop to the
// bottom edge. Such a value has no logarithm, so it is a missing value here: the line breaks.
void UseLogarithmicY(TChart &AChart, const TLineChartParts &AParts) {
  double low = kInfinity;
  double high = -kInfinity;
  for (TBasicChartSeries *series : AChart.Series()) {
    auto *line = dynamic_cast<TLineSeries *>(series);
    if (line == nullptr) continue;
    TListChartSource &source = *line->ListSource();
    for (int32_t i = 0; i < source.Count(); ++i) {
      const double y = source.GetItem(i)->Y;
      if (y <= 0)
        source.SetYValue(i, kNaN);
      else if (y < kInfinity)
        WidenMinMax(y, low, high);
    }
    line->SetAxisIndexX(1);
    line->SetAxisIndexY(0);
  }
  AParts.AxisTransformLog->SetEnabled(true);
  // Within a decade the axis's usual steps of the values themselves read best; without a value
  // above 0 the empty view still spans decades.
  if (low <= high && !(high >= 10 * low)) return;
  // Steps of whole decades, as many as come nearest to the default count of intervals.
  TChartAxis &left = *AChart.AxisList()[0];
  left.Intervals().SetOptions(left.Intervals()
                                  .Options()
                                  .Include(aipGraphCoords)
                                  .Include(aipUseCount)
                                  .Exclude(aipUseMaxLength));
  left.Intervals().SetNiceSteps("1");
}

void SetTitles(const TRenderOptions &AOptions, TChart &AChart, TLineSeries &ALine) {
  if (!AOptions.Title.empty()) {
    TStringList title;
    title.Add(AOptions.Title);
    AChart.Title().SetText(title);
    AChart.Title().SetVisible(true);
  }
  const auto axisTitle = [](TChartAxis &AAxis, const std::string &AText) {
    if (AText.empty()) return;
    AAxis.Title().SetCaption(AText);
    AAxis.Title().SetVisible(true);
  };
  axisTitle(*AChart.AxisList()[1], AOptions.XTitle);
  axisTitle(*AChart.AxisList()[0], AOptions.YTitle);
  if (!AOptions.Legend) return;
  AChart.Legend().SetVisible(true);
  // A series read without a header is named after its file.
  if (ALine.Title().empty())
    ALine.SetTitle(AOptions.Input == "-"
                       ? "standard input"
                       : std::filesystem::path(AOptions.Input).filename().string());
}

void ApplyOptions(const TRenderOptions &AOptions, TChart &AChart, const TLineChartParts &AParts) {
  SetTitles(AOptions, AChart, *AParts.Line);
  if (AOptions.LogY)
    UseLogarithmicY(AChart, AParts);
  else
    AParts.AxisTransformLog->SetEnabled(AOptions.Log10);
  TChartAxis &left = *AChart.AxisList()[0];
  if (AOptions.LogDecades)
    left.Intervals().SetOptions(left.Intervals().Options().Include(aipGraphCoords));
  if (AOptions.HideOverlappingLabels)
    for (TChartAxis *axis : AChart.AxisList()) axis->Marks().SetOverlapPolicy(opHideNeighbour);
  // Last: a change of the left axis's chain or marks returns the chart to the full view.
  if (AOptions.View) AChart.SetViewExtent(*AOptions.View);
}

} // namespace

int RunRenderCommand(const TRenderOptions &AOptions, std::ostream &AErr) {
  TComponent owner;
  // Owned by owner, which destroys the series and the chain before the chart.
  auto *chart = new TChart(&owner);
  chart->SetBounds(0, 0, AOptions.Width, AOptions.Height);
  const TLineChartParts parts = SetUpLineChart(*chart, &owner);

  const bool loaded = Load(AOptions, *chart, *parts.Line, &owner, AErr);
  if (!loaded && !AOptions.Partial) return rsFailure;
  try {
    ApplyOptions(AOptions, *chart, parts);
    WriteChartPicture(*chart, AOptions.Format, AOptions.Width, AOptions.Height, AOptions.Output);
  } catch (const Exception &AError) {
    AErr << AOptions.Output << ": " << AError.Message() << '\n';
    return rsFailure;
  }
  return loaded ? rsOk : rsFailure;
}

} // namespace velloran
