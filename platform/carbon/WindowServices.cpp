/*
 * Answers window queries and changes from the state of Qt widgets. The attribute calls go to the
 * widget's top-level window and share one helper, which merges a stored property with two bits
 * taken from the window flags. The screen search compares rectangles in global coordinates and
 * keeps the largest overlap. Menu bar visibility is a single flag for the process, written by show
 * and hide before any widget is touched.
 */
#include "platform/carbon/WindowServices.h"

#include <QApplication>
#include <QMenuBar>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <limits>

#include "platform/framework/Screen.h"

namespace {

constexpr const char* kAttributeWord = "pd_windowAttributes";
constexpr int kNoTitleBarBit = 10;
constexpr int kNoShadowBit = 22;

// Numbers start at 1, so 10 gives 1 << 9 = 0x200. A number outside 1 to 64 gives 0, which avoids
// an undefined shift and makes a test of it answer false.
uint64_t bitOf(int attribute) {
  return attribute >= 1 && attribute <= 64 ? uint64_t(1) << (attribute - 1) : 0;
}

// The word with the two bits that live in the window flags filled in.
uint64_t attributesOf(QWidget* w) {
  uint64_t word = w->property(kAttributeWord).toULongLong();
  // The flags are the truth for these two bits, so stored copies are dropped before the flags are
  // read.
  word &= ~(bitOf(kNoTitleBarBit) | bitOf(kNoShadowBit));
  const Qt::WindowFlags f = w->windowFlags();
  if (f.testFlag(Qt::FramelessWindowHint))
    word |= bitOf(kNoTitleBarBit);
  if (f.testFlag(Qt::NoDropShadowWindowHint))
    word |= bitOf(kNoShadowBit);
  return word;
}

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536.
SInt16 clamp16(int v) {
  return static_cast<SInt16>(
      std::clamp<int>(v, std::numeric_limits<SInt16>::min(), std::numeric_limits<SInt16>::max()));
}

bool menuBarShown = true;

} // namespace

OSStatus GetWindowGreatestAreaDevice(WindowRef window, WindowRegionCode region, GDHandle* device,
                                     QDRect* greatestDeviceRect) {
  if (!window)
    return kQDParamErr;
  static GDevice found;
  QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
  // For a child widget frameGeometry is relative to its parent, so only a real window may use it
  // here.
  if (region == kWindowStructureRgn && window->isWindow())
    area = window->frameGeometry();
  long long best = 0;
  int bestIndex = -1;
  Screen bestScreen;
  for (int i = 0; i < ScreenCount(); ++i) {
    const Screen s = ScreenAt(i);
    const QRect shared = area.intersected(QRect(s.Left, s.Top, s.Width, s.Height));
    const long long a =
        shared.isEmpty() ? 0 : static_cast<long long>(shared.width()) * shared.height();
    // Strictly greater: on a tie the lower index stays, and a screen with no overlap is never
    // chosen.
    if (a > best) {
      best = a;
      bestIndex = i;
      bestScreen = s;
    }
  }
  if (bestIndex < 0)
    return kWindowNoScreenErr;
  found.index = bestIndex;
  if (device)
    *device = &found;
  if (greatestDeviceRect)
    *greatestDeviceRect = QDRect{clamp16(bestScreen.Top), clamp16(bestScreen.Left),
                                 clamp16(bestScreen.Top + bestScreen.Height),
                                 clamp16(bestScreen.Left + bestScreen.Width)};
  return 0;
}

Boolean HIWindowTestAttribute(WindowRef window, int attribute) {
  if (!window)
    return false;
  return (attributesOf(window->window()) & bitOf(attribute)) != 0;
}

OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes) {
  if (!window || !outAttributes)
    return kQDParamErr;
  *outAttributes = static_cast<WindowAttributes>(attributesOf(window->window()) & 0xFFFFFFFFu);
  return 0;
}

OSStatus ChangeWindowAttributes(WindowRef window, WindowAttributes setThese,
                                WindowAttributes clearThese) {
  if (!window)
    return kQDParamErr;
  QWidget* w = window->window();
  uint64_t word = attributesOf(w);
  // Clearing comes last, so a bit in both masks ends up cleared. The mask is widened before it is
  // inverted; otherwise the upper 32 bits of the word would be lost.
  word = (word | setThese) & ~uint64_t(clearThese);
  const bool frameless = word & bitOf(kNoTitleBarBit);
  const bool noShadow = word & bitOf(kNoShadowBit);
  const Qt::WindowFlags before = w->windowFlags();
  Qt::WindowFlags flags = before;
  flags.setFlag(Qt::FramelessWindowHint, frameless);
  flags.setFlag(Qt::NoDropShadowWindowHint, noShadow);
  if (flags != before) {
    // Changing the flags hides a shown window: show it again as it was.
    const bool shown = w->isVisible();
    w->setWindowFlags(flags);
    if (shown)
      w->show();
  }
  w->setProperty(kAttributeWord, QVariant::fromValue<qulonglong>(word));
  return 0;
}

namespace {

void setMenuBarsVisible(bool visible) {
  // Recorded first, so the query gives the new state even when there is no QApplication.
  menuBarShown = visible;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  for (QWidget* top : QApplication::topLevelWidgets())
    for (QMenuBar* bar : top->findChildren<QMenuBar*>())
      bar->setVisible(visible);
}

} // namespace

void ShowMenuBar() {
  setMenuBarsVisible(true);
}

void HideMenuBar() {
  setMenuBarsVisible(false);
}

Boolean IsMenuBarVisible() {
  return menuBarShown;
}
