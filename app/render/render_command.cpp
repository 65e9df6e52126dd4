#include "app/render/render_command.h"

#include <memory>
#include <optional>
#include <unistd.h>

#include "app/chart_setup/line_chart_setup.h"
#include "app/loader/data_file_loader.h"
#include "app/loader/load_failure.h"
#include "app/render/chart_picture.h"
#include "app/render/standard_input_copy.h"
#include "app/render/terminal_progress.h"
#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/chart.h"
#include "chart/series/line_series.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/component.h"

namespace velloran {

namespace {

// False after reporting the failure.
bool Load(const std::string &AInput, TLineSeries &ALine, std::ostream &AErr) {
  try {
    TTerminalProgress progress(AErr, AInput, ::isatty(STDERR_FILENO) == 1);
    TLoadSettings settings;
    settings.Monitor = &progress;
    if (AInput == "-") {
      const TStandardInputCopy copy;
      LoadDataFile(copy.FileName(), *ALine.ListSource(), settings);
    } else {
      LoadDataFile(AInput, *ALine.ListSource(), settings);
    }
    return true;
  } catch (const Exception &AError) {
    AErr << DescribeLoadFailure(AInput, AError) << '\n';
    return false;
  }
}

void ApplyOptions(const TRenderOptions &AOptions, TChart &AChart, const TLineChartParts &AParts) {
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

  const bool loaded = Load(AOptions.Input, *parts.Line, AErr);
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
