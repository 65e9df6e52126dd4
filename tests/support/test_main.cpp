#include <QApplication>
#include <gtest/gtest.h>

// One application object for every test program, so that tests of widgets, fonts and painting
// need no set-up of their own. Without a display the offscreen platform is used.
int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
