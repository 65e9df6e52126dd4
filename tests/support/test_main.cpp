#include <gtest/gtest.h>

#include "platform/application.h"

namespace {
// An error that leaves an event handler fails the running test (the error dialog would wait
// for a click that never comes).
void FailOnException(const velloran::Exception &AError) {
  ADD_FAILURE() << "Error left an event handler: " << AError.Message();
}
} // namespace

// One application object for every test program, so that tests of widgets, fonts and painting
// need no set-up of their own. Without a display the offscreen platform is used.
int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  velloran::TApplication app(argc, argv);
  app.SetOnException(&FailOnException);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
