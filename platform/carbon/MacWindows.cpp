/*
 * Carries out Carbon window calls on Qt widgets and registers them by name as the program's static
 * objects are built. Alpha, content border and feature bits are kept as dynamic properties on the
 * widget, so they last as long as the window does. The toolbar calls share firstToolbar, and
 * TransitionWindow starts from GetWindowBounds and moves the window through placeFrame. The
 * screen-update count and the frame sink are globals without a lock.
 */
#include "platform/carbon/MacWindows.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Toolbar.h"
#include "platform/framework/Window.h"
#include "platform/shell/Programs.h"

namespace {

constexpr char kAlphaProperty[] = "pd_windowAlpha";
constexpr char kBorderProperty[] = "pd_contentBorder";
constexpr char kFeaturesProperty[] = "pd_windowFeatures";
constexpr UInt64 kOpaqueFeature = UInt64(1) << 14;
constexpr int kTransitionFrames = 6;

std::function<void(WindowRef, const QDRect&)> gFrameSink;
int gScreenUpdatesDisabled = 0;

// Limits a coordinate to 16 bits instead of letting it wrap: 40000 becomes 32767, not a negative
// number.
SInt16 toShort(long v) {
  return static_cast<SInt16>(std::clamp<long>(v, INT16_MIN, INT16_MAX));
}

// Bottom and right lie just past the last pixel: y 10 with height 20 gives top 10 and bottom 30.
QDRect toRect(const QRect& r) {
  return QDRect{toShort(r.y()), toShort(r.x()), toShort(long(r.y()) + r.height()),
                toShort(long(r.x()) + r.width())};
}

// For a framework Window the order of its controls decides which toolbar is first; for other
// widgets only direct children are considered.
Toolbar* firstToolbar(QWidget* window) {
  if (auto* w = qobject_cast<Window*>(window)) {
    for (int i = 0; i < w->ControlCount(); ++i)
      if (auto* t = dynamic_cast<Toolbar*>(w->Control(i)))
        return t;
    return nullptr;
  }
  return window->findChild<Toolbar*>(QString(), Qt::FindDirectChildrenOnly);
}

// Puts the frame at r, the content inside the window manager's margins.
void placeFrame(QWidget* window, const QRect& frame) {
  // The margins are measured from the window as it stands. With content at (14, 40) sized 600x400
  // in a frame at (10, 10) sized 608x434, they are 4 and 30, and 8 and 34 in all; a frame at (100,
  // 100) sized 308x234 then puts the content at (104, 130) sized 300x200.
  const QRect content = window->geometry();
  const QRect outer = window->frameGeometry();
  const int dl = content.x() - outer.x(), dt = content.y() - outer.y();
  const int dw = outer.width() - content.width(), dh = outer.height() - content.height();
  const QRect r(frame.x() + dl, frame.y() + dt, std::max(frame.width() - dw, 0),
                std::max(frame.height() - dh, 0));
  if (auto* w = qobject_cast<Window*>(window)) {
    w->Width(r.width());
    w->Height(r.height());
    w->Top(r.y());
    w->Left(r.x());
  } else {
    window->setGeometry(r);
  }
  // The sink gets the frame Qt reports after the move, not the one asked for.
  if (gFrameSink)
    gFrameSink(window, toRect(window->frameGeometry()));
}

struct MacWindowsLibrary {
  MacWindowsLibrary() {
// The function's name itself becomes the registered name, so renaming a function also changes what
// callers must look up.
#define PD_CARBON(fn) SystemLibraries::Register("Carbon", #fn, &::fn)
    PD_CARBON(SetWindowAlpha);
    PD_CARBON(GetWindowAlpha);
    PD_CARBON(IsWindowModified);
    PD_CARBON(SetWindowModified);
    PD_CARBON(IsWindowActive);
    PD_CARBON(IsWindowToolbarVisible);
    PD_CARBON(ShowHideWindowToolbar);
    PD_CARBON(GetWindowToolbar);
    PD_CARBON(HIWindowSetContentBorderThickness);
    PD_CARBON(HIWindowGetContentBorderThickness);
    PD_CARBON(GetWindowBounds);
    PD_CARBON(TransitionWindow);
    PD_CARBON(HIWindowChangeFeatures);
    PD_CARBON(HIWindowGetFeatures);
    PD_CARBON(DisableScreenUpdates);
    PD_CARBON(EnableScreenUpdates);
    PD_CARBON(HIWindowInvalidateShadow);
    PD_CARBON(ProcessHICommand);
#undef PD_CARBON
  }
};

const MacWindowsLibrary kRegistered;

} // namespace

OSStatus SetWindowAlpha(WindowRef window, float alpha) {
  if (!window)
    return errInvalidWindowRef;
  // The value is stored as given and only the opacity is limited: 1.5 shows as 1.0, yet
  // GetWindowAlpha returns 1.5. An alpha that is not finite shows as opaque.
  window->setProperty(kAlphaProperty, static_cast<double>(alpha));
  const double shown =
      std::isfinite(alpha) ? std::clamp(static_cast<double>(alpha), 0.0, 1.0) : 1.0;
  window->setWindowOpacity(shown);
  return noErr;
}

OSStatus GetWindowAlpha(WindowRef window, float* alpha) {
  if (!window || !alpha)
    return errInvalidWindowRef;
  const QVariant v = window->property(kAlphaProperty);
  *alpha =
      v.isValid() ? static_cast<float>(v.toDouble()) : static_cast<float>(window->windowOpacity());
  return noErr;
}

Boolean IsWindowModified(WindowRef window) {
  return window && window->isWindowModified();
}

OSStatus SetWindowModified(WindowRef window, Boolean modified) {
  if (!window)
    return errInvalidWindowRef;
  window->setWindowModified(modified);
  return noErr;
}

Boolean IsWindowActive(WindowRef window) {
  return window && window->isActiveWindow();
}

Boolean IsWindowToolbarVisible(WindowRef window) {
  Toolbar* t = window ? firstToolbar(window) : nullptr;
  // isHidden() looks at the toolbar's own state, so the answer can be true while the window itself
  // is not on screen.
  return t && !t->isHidden();
}

OSStatus GetWindowToolbar(WindowRef window, HIToolbarRef* outToolbar) {
  if (!outToolbar)
    return -50;
  *outToolbar = nullptr;
  if (!window)
    return errInvalidWindowRef;
  *outToolbar = firstToolbar(window);
  return *outToolbar ? noErr : -50;
}

OSStatus ShowHideWindowToolbar(WindowRef window, Boolean show, Boolean) {
  if (!window)
    return errInvalidWindowRef;
  if (Toolbar* t = firstToolbar(window))
    t->setVisible(show);
  return noErr;
}

OSStatus HIWindowSetContentBorderThickness(WindowRef window, const HIContentBorderMetrics* m) {
  if (!window || !m)
    return errInvalidWindowRef;
  window->setProperty(kBorderProperty, QVariantList{m->top, m->left, m->bottom, m->right});
  return noErr;
}

OSStatus HIWindowGetContentBorderThickness(WindowRef window, HIContentBorderMetrics* m) {
  if (!window || !m)
    return errInvalidWindowRef;
  // A window whose border was never set has an empty list here and reports four zeros. The order
  // top, left, bottom, right must match the setter's.
  const QVariantList v = window->property(kBorderProperty).toList();
  *m = HIContentBorderMetrics{};
  if (v.size() == 4)
    *m = HIContentBorderMetrics{v[0].toFloat(), v[1].toFloat(), v[2].toFloat(), v[3].toFloat()};
  return noErr;
}

OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, QDRect* bounds) {
  if (!window || !bounds)
    return errInvalidWindowRef;
  QRect r = region == kWindowContentRgn ? window->geometry() : window->frameGeometry();
  // The shift moves the rectangle without resizing it: with Left at 300 and a Qt x of 0, a frame x
  // of -4 becomes 296.
  if (auto* w = qobject_cast<Window*>(window)) {
    // Where windows cannot be placed the remembered position stands.
    const QPoint shift(w->Left() - window->geometry().x(), w->Top() - window->geometry().y());
    r.translate(shift);
  }
  *bounds = toRect(r);
  return noErr;
}

OSStatus TransitionWindow(WindowRef window, WindowTransitionEffect, WindowTransitionAction action,
                          const QDRect* bounds) {
  if (!window || !bounds)
    return errInvalidWindowRef;
  QDRect own{};
  GetWindowBounds(window, kWindowStructureRgn, &own);
  const QRect target(bounds->left, bounds->top, bounds->right - bounds->left,
                     bounds->bottom - bounds->top);
  const QRect current(own.left, own.top, own.right - own.left, own.bottom - own.top);
  QRect from = current, to = target;
  if (action == kWindowShowTransitionAction) {
    // The frame margins are known once the window shows.
    const QRect content = window->geometry();
    // content had to be read before this move, as it holds the place the window is to end at. Once
    // the window shows, the margins are measured and added around it: a frame 4 to the left and 30
    // above the content moves the target's corner by -4 and -30.
    from = target;
    placeFrame(window, from);
    window->show();
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    to = content.adjusted(outer.x() - inner.x(), outer.y() - inner.y(),
                          outer.right() - inner.right(), outer.bottom() - inner.bottom());
  }
  for (int k = 1; k <= kTransitionFrames; ++k) {
    // Multiplying before dividing makes the last step land exactly on the target: 0 to 100 gives
    // 16, 33, 50, 66, 83, 100. Edges are stepped rather than sizes, and the far ones are taken as
    // x + width because QRect::right() is one less.
    auto step = [k](int a, int b) { return a + (b - a) * k / kTransitionFrames; };
    const int l = step(from.left(), to.left()), t = step(from.top(), to.top());
    const int r = step(from.x() + from.width(), to.x() + to.width());
    const int b = step(from.y() + from.height(), to.y() + to.height());
    placeFrame(window, QRect(l, t, r - l, b - t));
  }
  if (action == kWindowHideTransitionAction)
    window->hide();
  return noErr;
}

OSStatus HIWindowGetFeatures(WindowRef window, UInt64* features) {
  if (!window || !features)
    return errInvalidWindowRef;
  const QVariant v = window->property(kFeaturesProperty);
  *features = v.isValid() ? v.toULongLong() : kOpaqueFeature;
  return noErr;
}

OSStatus HIWindowChangeFeatures(WindowRef window, UInt64 setThese, UInt64 clearThese) {
  UInt64 features = 0;
  if (const OSStatus s = HIWindowGetFeatures(window, &features); s != noErr)
    return s;
  // Clearing comes last, so a bit named in both arguments ends up cleared.
  features = (features | setThese) & ~clearThese;
  window->setProperty(kFeaturesProperty, QVariant::fromValue<qulonglong>(features));
  window->setAttribute(Qt::WA_TranslucentBackground, !(features & kOpaqueFeature));
  return noErr;
}

OSStatus DisableScreenUpdates() {
  ++gScreenUpdatesDisabled;
  return noErr;
}

OSStatus EnableScreenUpdates() {
  // The count stops at 0, so a surplus enable does not cancel a later disable.
  if (gScreenUpdatesDisabled > 0)
    --gScreenUpdatesDisabled;
  return noErr;
}

OSStatus HIWindowInvalidateShadow(WindowRef window) {
  return window ? OSStatus(noErr) : OSStatus(errInvalidWindowRef);
}

OSStatus ProcessHICommand(const HICommand* command) {
  // A null command also counts as not handled.
  if (!command || command->commandID != kHICommandShowCharacterPalette)
    return eventNotHandledErr;
  for (const char* name : {"gnome-characters", "gucharmap"})
    if (const std::string chooser = Programs::Find(name); !chooser.empty())
      return Programs::Start(chooser, {}) ? OSStatus(noErr) : OSStatus(characterPaletteMissingErr);
  return characterPaletteMissingErr;
}

// The sink stays until it is replaced; an empty function turns it off.
void SetTransitionFrameSinkForTesting(std::function<void(WindowRef, const QDRect&)> sink) {
  gFrameSink = std::move(sink);
}
