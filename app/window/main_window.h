// app/window/main_window.h
#pragma once

#include <QWidget>
#include <memory>

#include "platform/component.h"

class QCheckBox;
class QPushButton;

namespace velloran {

class TChart;
class TChartAxisTransformations;
class TLineSeries;
class TLoadProgress;
class TLogarithmAxisTransform;

// The program's one window: three controls above a chart of one line series, whose left axis
// can be switched to a base-10 logarithm. The window owns the chart's non-visual parts as
// components; the controls are its child widgets.
class TfrmMain : public QWidget, public TComponent {
public:
  TfrmMain();
  ~TfrmMain() override;

  QPushButton *btnClose;
  TChart *chMain;
  QCheckBox *cbLog;
  QPushButton *btnLoadData;
  TChartAxisTransformations *AxisTransform;
  TLogarithmAxisTransform *AxisTransformLog;
  TLineSeries *sLine;

  void btnCloseClick(QObject *ASender);
  void cbLogChange(QObject *ASender);
  void btnLoadDataClick(QObject *ASender);

protected:
  void resizeEvent(QResizeEvent *AEvent) override;
  // Also abandons a load that runs.
  void closeEvent(QCloseEvent *AEvent) override;

private:
  void AlignChartToBottom();

  std::unique_ptr<TLoadProgress> FLoadProgress;
};

} // namespace velloran
