// chart/data/axis_interval_params.h
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/enum_set.h"
#include "platform/object.h"

namespace velloran {

enum TAxisIntervalParamOption {
  aipGraphCoords, // build the steps in graph values instead of axis values
  aipUseCount,
  aipUseMaxLength,
  aipUseMinLength,
  aipUseNiceSteps
};
using TAxisIntervalParamOptions = TEnumSet<TAxisIntervalParamOption>;

// How the marks of an axis are spaced: between MinLength and MaxLength pixels apart, on nice
// steps (a multiplier from NiceSteps times a power of ten), or aiming at Count intervals.
// Every change goes through Changed(), which tells the owning source's listeners.
class TChartAxisIntervalParams : public TObject {
public:
  static constexpr int32_t DefaultCount = 5;
  static constexpr int32_t DefaultMaxLength = 50;
  static constexpr int32_t DefaultMinLength = 10;
  static constexpr const char *DefaultNiceSteps = "0.2|0.5|1.0";
  static constexpr TAxisIntervalParamOptions DefaultOptions{aipUseMaxLength, aipUseMinLength,
                                                            aipUseNiceSteps};

  // AOwner: the object whose change this is, as a rule an interval source; may be nullptr.
  explicit TChartAxisIntervalParams(TObject *AOwner);
  ~TChartAxisIntervalParams() override = default;

  TChartAxisIntervalParams(const TChartAxisIntervalParams &) = delete;
  TChartAxisIntervalParams &operator=(const TChartAxisIntervalParams &) = delete;

  TObject *Owner() const { return FOwner; }

  int32_t Count() const { return FCount; }
  void SetCount(int32_t AValue);
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t AValue);
  int32_t MinLength() const { return FMinLength; }
  void SetMinLength(int32_t AValue);
  // An empty text stands for the default steps (and is kept as it was given).
  const std::string &NiceSteps() const { return FNiceSteps; }
  void SetNiceSteps(const std::string &AValue);
  TAxisIntervalParamOptions Options() const { return FOptions; }
  void SetOptions(TAxisIntervalParamOptions AValue);
  // Pixels a mark may move when its value is rounded to fewer digits; 0: no rounding.
  uint32_t Tolerance() const { return FTolerance; }
  void SetTolerance(uint32_t AValue);

  // The multipliers read from NiceSteps, in the order of the text; unreadable pieces are 0.
  const std::vector<double> &StepValues() const { return FStepValues; }

  // Copies everything but Tolerance from another TChartAxisIntervalParams, without Changed();
  // any other kind of object raises EAssignError.
  virtual void Assign(const TObject *ASource);
  // Tells the owner, when it is a chart source, through one BeginUpdate/EndUpdate pair.
  virtual void Changed();

private:
  void ParseNiceSteps();

  TObject *FOwner;
  int32_t FCount = 0;
  int32_t FMaxLength = 0;
  int32_t FMinLength = 0;
  std::string FNiceSteps;
  TAxisIntervalParamOptions FOptions;
  uint32_t FTolerance = 0;
  std::vector<double> FStepValues;
};

} // namespace velloran
