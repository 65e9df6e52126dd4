// platform/application.h
#pragma once

#include <QApplication>
#include <exception>
#include <string>
#include <vector>

#include "platform/delegate.h"
#include "platform/exception.h"

namespace velloran {

using TExceptionEvent = TDelegate<void(const Exception &AError)>;

// The application object. No exception reaches Qt: whatever leaves an event handler or a
// paint is caught in notify() and reported once the event has returned, through OnException
// when it is set, else in an error dialog that shows the message text as it stands. Then the
// program goes on. While an error dialog is open, further errors are not reported (a paint
// that fails would otherwise open one dialog over the other).
//
// It also notes key presses and releases before delivering them (IsKeyDown, input_state.h).
class TApplication : public QApplication {
public:
  TApplication(int &AArgc, char **AArgv);
  ~TApplication() override;

  bool notify(QObject *AReceiver, QEvent *AEvent) override;

  // Runs the message loop until the last window closes; the exit code.
  int Run() { return exec(); }

  // The caption of the error dialog; "Error" until one is set.
  std::string Title() const { return FTitle.empty() ? "Error" : FTitle; }
  void SetTitle(const std::string &AValue) { FTitle = AValue; }

  // Receives every error instead of the dialog. A std::exception of another kind arrives as
  // an Exception with its what() text, anything else as Exception("Unknown exception").
  const TExceptionEvent &OnException() const { return FOnException; }
  void SetOnException(const TExceptionEvent &AValue) { FOnException = AValue; }

  // Reports the exception being handled (call inside a catch block) after the current event.
  void HandleException();

private:
  void ReportPending();
  void Report(const std::exception_ptr &AError);
  void Deliver(const Exception &AError);
  void ShowError(const std::string &AMessage);
  void NoteKeys(QEvent *AEvent);

  std::string FTitle;
  TExceptionEvent FOnException;
  std::vector<std::exception_ptr> FPending;
  bool FReportQueued = false;
  bool FDialogOpen = false;
};

// The one application object, or nullptr before it is made (or when the program runs a plain
// QApplication).
TApplication *Application();

// Runs AHandler; an error it raises is reported by the application after the current event
// instead of travelling on. Qt is built without exceptions: one that unwound through its event
// delivery would skip Qt's clean-up, so every handler that Qt calls runs through this.
template <typename F> void ReportErrors(F &&AHandler) {
  try {
    AHandler();
  } catch (...) {
    if (Application() == nullptr) throw;
    Application()->HandleException();
  }
}

} // namespace velloran
