// Runs the GoogleTest cases inside a headless QApplication, so that fonts,
// painters and widgets work as they do in the program.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/shell/BusThread.h"

int main(int argc, char** argv) {
  BusThread::AwaitEndAtExit();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("PD_TEST_FIXTURES", PD_TEST_FIXTURES_DIR, 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
