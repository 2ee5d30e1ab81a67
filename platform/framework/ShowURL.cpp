/*
 * Passes an address to the handler if set, else to xdg-open, with Qt's own opener as the fallback.
 */
#include "platform/framework/ShowURL.h"

#include <QDesktopServices>
#include <QUrl>
#include <mutex>

#include "platform/shell/Programs.h"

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
    // Copied so that it runs unlocked and may itself call ShowURL or replace the handler.
    h = handler();
  }
  if (h) {
    h(address);
    return;
  }
  const QUrl url(QString::fromStdString(address));
  // The browser outlives this program: xdg-open starts it in a session of its own.
  const std::string opener = Programs::Find("xdg-open");
  // An address without a scheme is relative and goes straight to the fallback.
  if (url.isValid() && !url.isRelative() && !opener.empty() &&
      Programs::Start(opener, {url.toEncoded().toStdString()}))
    return;
  QDesktopServices::openUrl(url);
}

void SetShowURLHandlerForTesting(std::function<void(const std::string&)> h) {
  std::lock_guard lock(gMutex);
  handler() = std::move(h);
}
