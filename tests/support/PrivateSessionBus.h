// A session bus of the test's own (a dbus-daemon that starts no services,
// its socket "bus" in a folder of its own), named in DBUS_SESSION_BUS_ADDRESS
// while it lives, and a stand-in desktop
// file manager on it that records the items it is asked to show.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/EnvScope.h"

class PrivateSessionBus {
public:
  PrivateSessionBus() {
    const QString config = dir_.filePath("session.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
      return;
    file.write(QString("<busconfig><type>session</type><listen>unix:path=%1/bus</listen>"
                       "<auth>EXTERNAL</auth><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                   .arg(dir_.path().toHtmlEscaped())
                   .toUtf8());
    file.close();
    daemon_.start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(5000))
      return;
    for (int waited = 0; address_.empty() && waited < 5000; waited += 50)
      if (daemon_.waitForReadyRead(50) || daemon_.canReadLine())
        address_ = daemon_.readLine().trimmed().toStdString();
    if (!address_.empty())
      env_ = std::make_unique<EnvScope>("DBUS_SESSION_BUS_ADDRESS", address_);
  }
  ~PrivateSessionBus() {
    env_.reset();
    daemon_.kill();
    daemon_.waitForFinished(5000);
  }
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // Empty when dbus-daemon could not be started.
  const std::string& Address() const { return address_; }
  // The folder that holds the bus's socket "bus", as a user's runtime folder does.
  std::string RuntimeFolder() const { return dir_.path().toStdString(); }

private:
  QTemporaryDir dir_;
  QProcess daemon_;
  std::string address_;
  std::unique_ptr<EnvScope> env_;
};

class FakeFileManager : public QDBusVirtualObject {
public:
  explicit FakeFileManager(const std::string& address)
      : bus_(QDBusConnection::connectToBus(QString::fromStdString(address), kConnection)) {
    registered_ = bus_.registerVirtualObject("/org/freedesktop/FileManager1", this) &&
                  bus_.registerService("org.freedesktop.FileManager1");
  }
  ~FakeFileManager() override {
    bus_.unregisterService("org.freedesktop.FileManager1");
    bus_.unregisterObject("/org/freedesktop/FileManager1");
    QDBusConnection::disconnectFromBus(kConnection);
  }
  bool Registered() const { return registered_; }
  // The URI lists of the ShowItems calls so far.
  std::vector<QStringList> Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != "org.freedesktop.FileManager1" || message.member() != "ShowItems")
      return false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      calls_.push_back(message.arguments().value(0).toStringList());
    }
    connection.send(message.createReply());
    return true;
  }
  QString introspect(const QString&) const override { return {}; }

private:
  static constexpr const char* kConnection = "pd-test-file-manager";
  QDBusConnection bus_;
  bool registered_ = false;
  mutable std::mutex mutex_;
  std::vector<QStringList> calls_;
};
