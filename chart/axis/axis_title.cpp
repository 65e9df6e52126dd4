/*
 * Holds the caption of an axis and its placement flag, reports changes to them, and copies a title
 * together with its look.
 */
#include "chart/axis/axis_title.h"

namespace velloran {

TChartAxisTitle::TChartAxisTitle(IChartElementOwner *AOwner) : TCustomChartAxisMarksBase(AOwner) {
  FVisible = false;
  FDistance = 4;
}

void TChartAxisTitle::SetCaption(const std::string &AValue) { StoreAndReport(FCaption, AValue); }

void TChartAxisTitle::SetPositionOnMarks(bool AValue) { StoreAndReport(FPositionOnMarks, AValue); }

void TChartAxisTitle::Assign(const TChartElement &ASource) {
  // A source of another type skips this block, so only what the base class copies is taken over.
  if (const auto *source = dynamic_cast<const TChartAxisTitle *>(&ASource)) {
    FCaption = source->FCaption;
    FPositionOnMarks = source->FPositionOnMarks;
    // A copied title reads as the original: same font (and orientation), frame and fill.
    LabelFont().Assign(source->LabelFont());
    Frame().Assign(source->Frame());
    LabelBrush().Assign(source->LabelBrush());
  }
  TCustomChartAxisMarksBase::Assign(ASource);
}

} // namespace velloran
