#include "platform/shell/FileManager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace FileManager {
namespace {

const char kService[] = "org.freedesktop.FileManager1";
const char kPath[] = "/org/freedesktop/FileManager1";
const char kInterface[] = "org.freedesktop.FileManager1";
// Long enough for a file manager that is started for the call.
constexpr int kTimeoutMs = 15000;

// The session bus the environment names, else the user's bus socket; empty
// when there is neither (no bus is started for the request). Read at each
// request: the library keeps the address it read first.
QString sessionBusAddress() {
  const QString named = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  if (!named.isEmpty())
    return named;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const QString socket = runtime + "/bus";
  return !runtime.isEmpty() && QFileInfo(socket).exists() ? "unix:path=" + socket : QString();
}

} // namespace

bool ShowItems(const std::vector<std::string>& paths,
               std::function<void(bool shown, const std::string& why)> done) {
  // A connection of its own for each request, to the bus the environment
  // names now, closed with the answer.
  static int requests = 0;
  const QString name = QString("pd-file-manager-%1").arg(++requests);
  const QString address = sessionBusAddress();
  if (address.isEmpty())
    return false;
  QDBusConnection bus = QDBusConnection::connectToBus(address, name);
  if (!bus.isConnected()) {
    QDBusConnection::disconnectFromBus(name);
    return false;
  }
  QStringList uris;
  for (const std::string& path : paths)
    uris << QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded);
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "ShowItems");
  call << uris << QString();
  // The application owns the watcher until the answer comes.
  auto* watcher =
      new QDBusPendingCallWatcher(bus.asyncCall(call, kTimeoutMs), QCoreApplication::instance());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [done = std::move(done), name](QDBusPendingCallWatcher* answered) {
                     const QDBusPendingReply<> reply = *answered;
                     answered->deleteLater();
                     QDBusConnection::disconnectFromBus(name);
                     if (done)
                       done(!reply.isError(),
                            reply.isError() ? reply.error().message().toStdString() : "");
                   });
  return true;
}

} // namespace FileManager
