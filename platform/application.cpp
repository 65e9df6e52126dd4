#include "platform/application.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>
#include <cstdio>
#include <new>

#include "platform/input_state.h"
#include "platform/key_codes.h"

namespace velloran {

namespace {
TApplication *GApplication = nullptr;
} // namespace

TApplication *Application() { return GApplication; }

TApplication::TApplication(int &AArgc, char **AArgv) : QApplication(AArgc, AArgv) {
  GApplication = this;
}

TApplication::~TApplication() {
  if (GApplication == this) GApplication = nullptr;
}

bool TApplication::notify(QObject *AReceiver, QEvent *AEvent) {
  NoteKeys(AEvent);
  try {
    return QApplication::notify(AReceiver, AEvent);
  } catch (...) {
    HandleException();
    return false;
  }
}

void TApplication::NoteKeys(QEvent *AEvent) {
  switch (AEvent->type()) {
  case QEvent::KeyPress:
  case QEvent::KeyRelease: {
    const auto *key = static_cast<QKeyEvent *>(AEvent);
    if (key->isAutoRepeat()) return;
    const uint16_t code = KeyCodeFromQtKey(key->key(), key->modifiers() & Qt::KeypadModifier);
    SetKeyDown(code, AEvent->type() == QEvent::KeyPress);
    return;
  }
  case QEvent::ApplicationDeactivate:
    // The releases of keys held now go to another program.
    ReleaseAllKeys();
    return;
  default:
    return;
  }
}

void TApplication::HandleException() {
  FPending.push_back(std::current_exception());
  if (FReportQueued) return;
  FReportQueued = true;
  // Never from inside the failed event (a paint may still be running around it).
  QMetaObject::invokeMethod(
      this, [this] { ReportPending(); }, Qt::QueuedConnection);
}

void TApplication::ReportPending() {
  FReportQueued = false;
  std::vector<std::exception_ptr> pending;
  pending.swap(FPending);
  for (const std::exception_ptr &error : pending) Report(error);
}

void TApplication::Report(const std::exception_ptr &AError) {
  try {
    std::rethrow_exception(AError);
  } catch (const Exception &e) {
    Deliver(e);
  } catch (const std::bad_alloc &) {
    Deliver(Exception("Out of memory"));
  } catch (const std::exception &e) {
    Deliver(Exception(e.what()));
  } catch (...) {
    Deliver(Exception("Unknown exception"));
  }
}

void TApplication::Deliver(const Exception &AError) {
  if (!FOnException) {
    ShowError(AError.Message());
    return;
  }
  try {
    FOnException(AError);
  } catch (const std::exception &e) {
    ShowError(e.what());
  } catch (...) {
    ShowError("Unknown exception");
  }
}

void TApplication::ShowError(const std::string &AMessage) {
  // Also on the standard error stream, where it outlives the dialog.
  std::fprintf(stderr, "%s: %s\n", Title().c_str(), AMessage.c_str());
  if (FDialogOpen) return;
  FDialogOpen = true;
  struct TReset {
    bool &Flag;
    ~TReset() { Flag = false; }
  } reset{FDialogOpen};
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()),
                  QString::fromStdString(AMessage), QMessageBox::Ok, activeWindow());
  // The box sizes itself to its message only; a window manager would cut a longer title.
  // Title bars use a bold font and put an icon and up to three buttons beside the title.
  constexpr int kTitleBarRoom = 160;
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const int titleWidth =
      QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
  // A spacer in the box's own grid is what a message box respects as its width.
  if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
  box.exec();
}

} // namespace velloran
