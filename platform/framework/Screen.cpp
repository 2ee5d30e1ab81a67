/*
 * Lists the displays as plain rectangles, from the provider if set and otherwise from Qt, and
 * centres windows. ScreenCount and ScreenAt build the list anew on each call, so an index may go
 * stale between them.
 */
#include "platform/framework/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

std::function<std::vector<Screen>()>& provider() {
  static std::function<std::vector<Screen>()> p;
  return p;
}

std::vector<Screen> screens() {
  if (provider())
    return provider()();
  std::vector<Screen> out;
  if (!qGuiApp)
    return out;
  QList<QScreen*> all = QGuiApplication::screens();
  // The primary one first, the others in the order the desktop lists them.
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) {
    // Taken out before it is put in front, or it would be listed twice: A, P, B becomes P, A, B.
    all.removeAll(primary);
    all.prepend(primary);
  }
  for (QScreen* s : all) {
    const QRect g = s->geometry();
    const QRect a = s->availableGeometry();
    out.push_back({g.x(), g.y(), g.width(), g.height(), a.x(), a.y(), a.width(), a.height()});
  }
  return out;
}

} // namespace

int ScreenCount() {
  return static_cast<int>(screens().size());
}

Screen ScreenAt(int index) {
  const std::vector<Screen> all = screens();
  if (all.empty())
    return Screen{};
  if (index < 0 || index >= static_cast<int>(all.size()))
    index = 0;
  return all[static_cast<size_t>(index)];
}

void SetScreenProviderForTesting(std::function<std::vector<Screen>()> p) {
  provider() = std::move(p);
}

void CentreOnScreenOf(QWidget& window, const QWidget* parent) {
  // Asks Qt directly, so a provider has no effect here.
  const QScreen* screen =
      parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return;
  QRect frame(QPoint(), window.size());
  // A 400 by 300 window in a 1920 by 1040 area at (0, 0) lands at (760, 370).
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}
