#include "platform/framework/Network.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace Network {
namespace {

std::function<bool()>& testSource() {
  static std::function<bool()> source;
  return source;
}

bool anInterfaceIsUp() {
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    const QNetworkInterface::InterfaceFlags flags = i.flags();
    if ((flags & QNetworkInterface::IsUp) && !(flags & QNetworkInterface::IsLoopBack) &&
        !i.addressEntries().isEmpty())
      return true;
  }
  return false;
}

} // namespace

bool IsConnected() {
  if (testSource())
    return testSource()();
  // Loaded once; a system without a backend (no network manager) keeps no instance.
  static const bool loaded =
      QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
  if (QNetworkInformation* info = loaded ? QNetworkInformation::instance() : nullptr) {
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
      return false;
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
      return true;
    case QNetworkInformation::Reachability::Unknown:
      break;
    }
  }
  return anInterfaceIsUp();
}

void SetConnectedSourceForTesting(std::function<bool()> source) {
  testSource() = std::move(source);
}

} // namespace Network
