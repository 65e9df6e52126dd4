/*
 * Pairs each push on Qt's override-cursor stack with one pop, so instances nest.
 */
#include "platform/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace velloran {

TBusyCursor::TBusyCursor() {
  if (!qApp) return; // no windows, no cursor
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  FShown = true;
}

TBusyCursor::~TBusyCursor() {
  // An unmatched pop could remove another holder's cursor.
  if (FShown) QApplication::restoreOverrideCursor();
}

} // namespace velloran
