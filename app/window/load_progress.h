// app/window/load_progress.h
#pragma once

#include <QElapsedTimer>

#include "app/loader/load_monitor.h"

class QProgressBar;
class QPushButton;
class QWidget;

namespace velloran {

// What the window shows of a load that runs for longer than about a second: a bar of the bytes
// read and a button that abandons the load, right of the window's controls. While they show,
// the window answers (it repaints, Close works, also while a FIFO's writer stays silent), but
// the chart is not painted and takes no input, and "Load Data" waits for the load to end.
class TLoadProgress : public TLoadMonitor {
public:
  // AChart and ALoadButton belong to AWindow, which outlives this object.
  TLoadProgress(QWidget &AWindow, QWidget &AChart, QWidget &ALoadButton);
  ~TLoadProgress() override;
  TLoadProgress(const TLoadProgress &) = delete;
  TLoadProgress &operator=(const TLoadProgress &) = delete;

  // Around a load; Finish also after one that failed.
  void Start();
  void Finish();
  // Between Start and Finish: the window answers, so a drop could ask for a second load.
  bool Running() const { return FRunning; }
  // The load stops at its next call of Continue; the pairs read so far stay.
  void Abandon() { FAbandoned = true; }

  bool Continue(int64_t ABytesRead, int64_t AFileBytes) override;

private:
  void Show();

  QWidget &FWindow;
  QWidget &FChart;
  QWidget &FLoadButton;
  // Made when a load first takes long: the window's children are its four controls until then.
  QProgressBar *FBar = nullptr;
  QPushButton *FAbandonButton = nullptr;
  QElapsedTimer FSince;
  bool FRunning = false;
  bool FShown = false;
  bool FAbandoned = false;
};

} // namespace velloran
