/*
 * Only forwards the owner; the label behaviour is in the template.
 */
#include "chart/element/chart_marks.h"

namespace velloran {

TChartMarks::TChartMarks(IChartElementOwner *AOwner) : TGenericChartMarks(AOwner) {}

} // namespace velloran
