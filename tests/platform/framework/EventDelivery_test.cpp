#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/framework/EventDelivery.h"

namespace {

// The depth each step saw, and when the tasks asked for the end ran.
class Steps : public QObject {
public:
  std::vector<std::string> seen;
  void note(const std::string& what) {
    seen.push_back(what + " " + std::to_string(EventDelivery::Depth()));
  }
};

} // namespace

// The loop's own delivery is depth 1; what a handler has delivered before it
// returns (a turn it runs itself, a loop of its own, an event it sends) is
// deeper; a task asked for the end runs once, after the outermost delivery.
TEST(EventDelivery, DeliveriesInsideAHandlerAreDeeperAndTheEndComesAfterTheOutermost) {
  Steps steps;
  EXPECT_EQ(EventDelivery::Depth(), 0);
  QEventLoop application;
  QTimer::singleShot(0, &steps, [&] {
    steps.note("command");
    EventDelivery::AfterOutermost([&] { steps.note("after the command"); });
    QTimer::singleShot(0, &steps, [&] {
      steps.note("turn it runs");
      EventDelivery::AfterOutermost([&] { steps.note("after the command, asked inside"); });
    });
    QCoreApplication::processEvents();
    QEventLoop own;
    QTimer::singleShot(0, &own, [&] {
      steps.note("in its own loop");
      own.quit();
    });
    own.exec();
    steps.note("command returns");
    QTimer::singleShot(0, &steps, [&] {
      steps.note("next turn");
      application.quit();
    });
  });
  application.exec();
  EXPECT_EQ(steps.seen,
            (std::vector<std::string>{"command 1", "turn it runs 2", "in its own loop 2",
                                      "command returns 1", "after the command 0",
                                      "after the command, asked inside 0", "next turn 1"}));
  bool ran = false;
  EventDelivery::AfterOutermost([&] { ran = true; });
  EXPECT_TRUE(ran) << "outside any delivery a task runs at once";
}
