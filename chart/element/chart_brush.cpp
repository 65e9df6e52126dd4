/*
 * Gives each brush its starting look, through the ordinary setters.
 */
#include "chart/element/chart_brush.h"

namespace velloran {

TClearBrush::TClearBrush() { SetStyle(bsClear); }

TChartLabelBrush::TChartLabelBrush() { SetColor(clYellow); }

} // namespace velloran
