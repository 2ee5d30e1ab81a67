#include "platform/shell/BusThread.h"

#include <QDBusConnection>
#include <gtest/gtest.h>

namespace {

// The exit wait finds Qt's D-Bus thread by its name: a Qt that named it
// otherwise would leave the wait with nothing to wait for.
TEST(BusThread, QtsDBusThreadIsFoundByItsName) {
  // Asking for a bus that is not there still starts the thread.
  const QString name = "pd-bus-thread-test";
  EXPECT_FALSE(
      QDBusConnection::connectToBus("unix:path=/nonexistent/pd-no-bus", name).isConnected());
  QDBusConnection::disconnectFromBus(name);
  EXPECT_TRUE(BusThread::Running());
}

} // namespace
