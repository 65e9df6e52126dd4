/*
 * Sets what each axis pen starts as; everything else comes from TChartPen.
 */
#include "chart/axis/axis_pens.h"

namespace velloran {

TChartAxisPen::TChartAxisPen() { SetVisible(false); }

TChartAxisGridPen::TChartAxisGridPen() { SetStyle(psDot); }

TChartAxisFramePen::TChartAxisFramePen() { SetStyle(psClear); }

} // namespace velloran
