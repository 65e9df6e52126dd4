// chart/data/axis_interval_params.cpp
#include "chart/data/axis_interval_params.h"

#include "chart/data/basic_chart_source.h"
#include "chart/data/chart_utils.h"
#include "platform/class_name.h"
#include "platform/exception.h"

namespace velloran {

// The fields start at 0, so each numeric default differs and passes its setter's equality check.
// Changed() is virtual, but during construction the version of this class runs.
TChartAxisIntervalParams::TChartAxisIntervalParams(TObject *AOwner) : FOwner(AOwner) {
  // The defaults go through the setters, so that the owner hears of each.
  SetCount(DefaultCount);
  SetMaxLength(DefaultMaxLength);
  SetMinLength(DefaultMinLength);
  SetOptions(DefaultOptions);
  // Set directly, so this one raises no Changed(); the text therefore has to be parsed here.
  FNiceSteps = DefaultNiceSteps;
  ParseNiceSteps();
}

void TChartAxisIntervalParams::SetCount(int32_t AValue) {
  if (FCount == AValue) return;
  FCount = AValue;
  Changed();
}

void TChartAxisIntervalParams::SetMaxLength(int32_t AValue) {
  if (FMaxLength == AValue) return;
  FMaxLength = AValue;
  Changed();
}

void TChartAxisIntervalParams::SetMinLength(int32_t AValue) {
  if (FMinLength == AValue) return;
  FMinLength = AValue;
  Changed();
}

void TChartAxisIntervalParams::SetNiceSteps(const std::string &AValue) {
  if (FNiceSteps == AValue) return;
  FNiceSteps = AValue;
  // Parsing comes before Changed(), so that listeners who read StepValues() find the new steps.
  ParseNiceSteps();
  Changed();
}

void TChartAxisIntervalParams::SetOptions(TAxisIntervalParamOptions AValue) {
  if (FOptions == AValue) return;
  FOptions = AValue;
  Changed();
}

void TChartAxisIntervalParams::SetTolerance(uint32_t AValue) {
  if (FTolerance == AValue) return;
  FTolerance = AValue;
  Changed();
}

// The type check comes before the first copy, so a failed assignment leaves this object untouched.
void TChartAxisIntervalParams::Assign(const TObject *ASource) {
  const auto *source = dynamic_cast<const TChartAxisIntervalParams *>(ASource);
  if (!source) throw EAssignError(ClassNameOf(ASource), ClassNameOf(this));
  FCount = source->FCount;
  FMaxLength = source->FMaxLength;
  FMinLength = source->FMinLength;
  FNiceSteps = source->FNiceSteps;
  // FStepValues is derived from the text and must be rebuilt whenever FNiceSteps is replaced.
  ParseNiceSteps();
  FOptions = source->FOptions;
}

// An owner that is nullptr or not a chart source fails the cast, and nobody is told.
void TChartAxisIntervalParams::Changed() {
  auto *source = dynamic_cast<TBasicChartSource *>(FOwner);
  if (!source) return;
  // The source's outermost EndUpdate drops its caches and notifies once.
  source->BeginUpdate();
  // Inside an outer update the count goes, for example, from 1 to 2 and back to 1, so the
  // notification waits for the outer EndUpdate().
  source->EndUpdate();
}

// "0.2|x|1.0" gives 0.2, 0 and 1: a bad piece keeps its place as 0 instead of being dropped.
void TChartAxisIntervalParams::ParseNiceSteps() {
  const std::vector<std::string> pieces =
      Split(FNiceSteps.empty() ? DefaultNiceSteps : FNiceSteps, '|');
  FStepValues.clear();
  FStepValues.reserve(pieces.size());
  for (const std::string &piece : pieces) FStepValues.push_back(StrToFloatDotOrLocal(piece));
}

} // namespace velloran
