// tests/support/degenerate_log10_views.h
#pragma once

#include <QCheckBox>
#include <cmath>

#include "app/window/main_window.h"
#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/series/line_series.h"

namespace velloran {

// Views that put the left axis's lower end at 0 or in an underflow with Log10 on: the interval
// rules then give 10000 marks crowded into a few pixels, each with its grid line, tick and label.
struct TDegenerateLog10View {
  const char *Name;
  TDoubleRect View;
  bool Crowded; // the left axis gets 10000 marks
};

// The crowded views first.
inline constexpr TDegenerateLog10View kDegenerateLog10Views[] = {
    {"a view collapsed to one point", {{20, -137.9}, {20, -137.9}}, true},
    {"a point panned far below the data", {{20, -700}, {20, -700}}, true},
    {"700 decades below the data", {{20, -700}, {40, 0}}, true},
    {"an ordinary zoom, for comparison", {{10, 1.5}, {30, 4}}, false},
};

// AWindow, shown, with a slow sine, Log10 on, its chart at 712 x 825 and AView as its view.
inline void ShowDegenerateLog10View(TfrmMain &AWindow, const TDoubleRect &AView) {
  AWindow.show();
  TListChartSource &source = *AWindow.sLine->ListSource();
  for (int i = 0; i <= 192; ++i) source.Add(i * 0.25, 1.30103 + 5 * std::sin(i * 0.01));
  AWindow.cbLog->click();
  AWindow.chMain->resize(712, 825);
  AWindow.chMain->SetViewExtent(AView);
}

} // namespace velloran
