// app/window/main_window.h
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/loader/column_pairs.h"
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

  // The file "Load Data" reads, relative to the current folder when it is clicked; data.dat
  // until another is named. A named file shows in the title bar.
  const QString &DataFileName() const { return FDataFileName; }
  void SetDataFileName(const QString &AFileName);
  // "Load Data" reads through the forgiving reader, these column pairs as line series.
  void SetLenientReading(const std::vector<TColumnPair> &AColumns);

protected:
  void resizeEvent(QResizeEvent *AEvent) override;
  // Also abandons a load that runs.
  void closeEvent(QCloseEvent *AEvent) override;
  // A file dropped on the window becomes the data file and is loaded as "Load Data" loads it.
  void dragEnterEvent(QDragEnterEvent *AEvent) override;
  void dropEvent(QDropEvent *AEvent) override;

private:
  void AlignChartToBottom();
  void KeepControlsClearOfTheChart();
  void LoadLenient();

  QString FDataFileName = QStringLiteral("data.dat");
  bool FLenient = false;
  std::vector<TColumnPair> FColumns{{1, 2}};
  std::vector<TLineSeries *> FColumnSeries; // sLine first
  std::unique_ptr<TLoadProgress> FLoadProgress;
};

} // namespace velloran
