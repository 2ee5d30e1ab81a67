// Runs the GoogleTest cases inside a headless QApplication, so that fonts,
// painters and widgets work as they do in the program.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/framework/EventDelivery.h"
#include "platform/shell/BusThread.h"

namespace {

pid_t testProcess = 0;

// Counts how deep the delivery of events goes, as the program's own does.
class Application : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    const EventDelivery::Scope delivery;
    return QApplication::notify(receiver, event);
  }
};

} // namespace

// Asked by LeakSanitizer before its check at exit. A child a test forks and
// ends with exit() has none of the parent's other threads, whose stacks hold
// what earlier tests left running (font and D-Bus caches): the check would
// find those leaked. The test process itself is always checked.
extern "C" int __lsan_is_turned_off() {
  return testProcess != 0 && ::getpid() != testProcess;
}

int main(int argc, char** argv) {
  testProcess = ::getpid();
  BusThread::AwaitEndAtExit();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("PD_TEST_FIXTURES", PD_TEST_FIXTURES_DIR, 0);
  Application app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
