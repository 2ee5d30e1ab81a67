#include "platform/framework/ShowURL.h"

#include <QDesktopServices>
#include <QUrl>
#include <mutex>

namespace {

std::mutex gMutex;
std::function<void(const std::string&)>& handler() {
  static std::function<void(const std::string&)> h;
  return h;
}

} // namespace

void ShowURL(const std::string& address) {
  std::function<void(const std::string&)> h;
  {
    std::lock_guard lock(gMutex);
    h = handler();
  }
  if (h) {
    h(address);
    return;
  }
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

void SetShowURLHandlerForTesting(std::function<void(const std::string&)> h) {
  std::lock_guard lock(gMutex);
  handler() = std::move(h);
}
