#include "platform/framework/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <mutex>

#include "platform/framework/Exceptions.h"

namespace {

std::mutex gMutex;
std::vector<Screen> gFake;

Screen fromQScreen(const QScreen& s) {
  const QRect all = s.geometry();
  const QRect free = s.availableGeometry();
  return Screen{all.x(),  all.y(),  all.width(),  all.height(),
                free.x(), free.y(), free.width(), free.height()};
}

} // namespace

std::vector<Screen> Screens() {
  {
    std::lock_guard lock(gMutex);
    if (!gFake.empty())
      return gFake;
  }
  std::vector<Screen> out;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return out;
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary)
    out.push_back(fromQScreen(*primary));
  for (QScreen* s : QGuiApplication::screens())
    if (s && s != primary)
      out.push_back(fromQScreen(*s));
  return out;
}

int ScreenCount() {
  return static_cast<int>(Screens().size());
}

Screen ScreenAt(int index) {
  const std::vector<Screen> all = Screens();
  if (index < 0 || index >= static_cast<int>(all.size()))
    throw OutOfBoundsException();
  return all[static_cast<size_t>(index)];
}

void SetScreensForTesting(std::vector<Screen> screens) {
  std::lock_guard lock(gMutex);
  gFake = std::move(screens);
}
