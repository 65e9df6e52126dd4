// chart/element/chart_pen.h
#pragma once

#include "platform/pen.h"

namespace velloran {

// A pen that can be switched off without losing its settings. Whoever draws with it tests
// Visible first; the drawer itself knows nothing of it.
class TChartPen : public TPen {
public:
  TChartPen();

  bool Visible() const { return FVisible; }
  // Notifies even when the value does not change.
  void SetVisible(bool AValue);

  // Takes Visible along from another chart pen; reports once when anything changed.
  void Assign(const TPen &ASource) override;

  // Drawn only when visible and of a style other than psClear.
  bool IsDrawn() const { return FVisible && Style() != psClear; }

private:
  bool FVisible = true;
};

// The frame around a title: hidden unless asked for.
class TChartTitleFramePen : public TChartPen {
public:
  TChartTitleFramePen();
};

// The line from a data point to its label.
class TChartLinkPen : public TChartPen {
public:
  TChartLinkPen();
};

} // namespace velloran
