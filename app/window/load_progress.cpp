/*
 * Shows a long load in the window and lets the user stop it. Start comes before the load, the
 * loader calls Continue as it reads, and Finish restores the controls. Continue runs the event
 * loop, so other handlers of the window can run in the middle of a load.
 */
#include "app/window/load_progress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

namespace velloran {

namespace {

// A shorter load is over before a bar would be worth reading.
constexpr qint64 kQuietMilliseconds = 1000;

QString Megabytes(int64_t ABytes) {
  return QString::number(static_cast<double>(ABytes) / 1e6, 'f', 1);
}

} // namespace

TLoadProgress::TLoadProgress(QWidget &AWindow, QWidget &AChart, QWidget &ALoadButton)
    : FWindow(AWindow), FChart(AChart), FLoadButton(ALoadButton) {}

TLoadProgress::~TLoadProgress() = default;

void TLoadProgress::Start() {
  FRunning = true;
  FAbandoned = false;
  FSince.start();
}

void TLoadProgress::Show() {
  // Made once and reused by later loads; the window, as their parent, deletes them.
  if (FBar == nullptr) {
    FBar = new QProgressBar(&FWindow);
    FBar->setGeometry(306, 13, 200, 25);
    FBar->setRange(0, 1000);
    FAbandonButton = new QPushButton(QStringLiteral("Abandon"), &FWindow);
    FAbandonButton->setGeometry(514, 13, 88, 25);
    QObject::connect(FAbandonButton, &QPushButton::clicked, [this] { Abandon(); });
  }
  FChart.setUpdatesEnabled(false);
  FChart.setEnabled(false);
  FLoadButton.setEnabled(false);
  FBar->show();
  FAbandonButton->show();
  FShown = true;
}

void TLoadProgress::Finish() {
  FRunning = false;
  // A load that ended within the quiet time never called Show, so FBar may still be null.
  if (!FShown) return;
  FShown = false;
  FBar->hide();
  FAbandonButton->hide();
  FLoadButton.setEnabled(true);
  FChart.setEnabled(true);
  FChart.setUpdatesEnabled(true); // and one paint of everything loaded
}

bool TLoadProgress::Continue(int64_t ABytesRead, int64_t AFileBytes) {
  if (!FShown) {
    if (FAbandoned) return false;
    if (FSince.elapsed() < kQuietMilliseconds) return true;
    Show();
  }
  if (AFileBytes > 0) {
    // Set again each time, since a load of unknown size leaves the range at 0 to 0.
    FBar->setRange(0, 1000);
    // In thousandths: 30 MB of 120 MB gives 250. The min keeps the value within 1000 if more bytes
    // arrive than the stated size.
    FBar->setValue(static_cast<int>(1000 * std::min(ABytesRead, AFileBytes) / AFileBytes));
    FBar->setFormat(
        QStringLiteral("%1 of %2 MB").arg(Megabytes(ABytesRead), Megabytes(AFileBytes)));
  } else {
    FBar->setRange(0, 0); // a FIFO: how much will come is not known
    FBar->setFormat(QStringLiteral("%1 MB").arg(Megabytes(ABytesRead)));
  }
  // A click on Abandon is handled in here, so the flag is read only afterwards.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return !FAbandoned;
}

} // namespace velloran
