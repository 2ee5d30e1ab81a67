/*
 * Shows a short fading puff at a point of the screen, and registers the effect call, the name
 * lookups and the pool class during static initialization. An effect goes to the sink when one is
 * set; otherwise it replaces the single puff widget, whose animation lowers the opacity and then
 * hides it. The hidden widget stays owned until the next effect or the end of the application.
 */
#include "platform/cocoa/AnimationEffect.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRadialGradient>
#include <QWidget>
#include <cmath>
#include <memory>

#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Screen.h"

namespace {

constexpr int kDefaultSize = 64;
constexpr int kFadeMs = 250;

std::function<void(NSAnimationEffectType, NSPoint, NSSize)> gSink;

// A translucent puff that fades out and hides.
class Puff : public QWidget {
public:
  Puff() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), fade_(this, "windowOpacity") {
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks pass through to what lies below, and showing the puff does not take the focus from
    // the active window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    fade_.setDuration(kFadeMs);
    fade_.setStartValue(1.0);
    fade_.setEndValue(0.0);
    QObject::connect(&fade_, &QPropertyAnimation::finished, this, &QWidget::hide);
  }
  void play() {
    show();
    fade_.start();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    // Offsets and radii scale with the shorter side: at 64 by 64, r is 32, each circle has radius
    // 17.6 and the second is centred at (20.8, 25.6).
    const qreal r = std::min(width(), height()) / 2.0;
    const QPointF offsets[] = {{0, 0}, {-0.35, -0.2}, {0.35, -0.2}, {-0.2, 0.3}, {0.25, 0.3}};
    for (const QPointF& o : offsets) {
      const QPointF at = c + o * r;
      QRadialGradient g(at, r * 0.55);
      g.setColorAt(0, QColor(235, 235, 235, 230));
      g.setColorAt(1, QColor(200, 200, 200, 0));
      p.setBrush(g);
      p.setPen(Qt::NoPen);
      p.drawEllipse(at, r * 0.55, r * 0.55);
    }
  }

private:
  // A member that also has the widget as its QObject parent: it is destroyed before the base
  // class, so the parent never deletes it.
  QPropertyAnimation fade_;
};

// The one puff on show; a new effect replaces it. It goes before the application does.
std::unique_ptr<Puff> gPuff;
void dropPuff() {
  gPuff.reset();
}

struct CocoaEffectsLibrary {
  CocoaEffectsLibrary() {
    SystemLibraries::Register("Cocoa.framework", "NSShowAnimationEffect", &NSShowAnimationEffect);
    SystemLibraries::Register("Cocoa.framework", "NSClassFromString", &NSClassFromString);
    SystemLibraries::Register("Cocoa.framework", "NSSelectorFromString", &NSSelectorFromString);
    // Autorelease pools are NSObjects here: the event loop drains what they would hold.
    ObjCRuntimeRegisterClass("NSAutoreleasePool");
  }
};

const CocoaEffectsLibrary kRegistered;

} // namespace

void NSShowAnimationEffect(NSAnimationEffectType effect, NSPoint centre, NSSize size, id, SEL,
                           void*) {
  // The sink gets the values as passed, before the default size and the flip of y.
  if (gSink) {
    gSink(effect, centre, size);
    return;
  }
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return;
  // Each side falls back on its own. NaN fails both comparisons, so it takes the default too and
  // never reaches the cast.
  const int w = size.width > 0 && size.width < 4096 ? static_cast<int>(size.width) : kDefaultSize;
  const int h =
      size.height > 0 && size.height < 4096 ? static_cast<int>(size.height) : kDefaultSize;
  // Back to the program's top-left coordinates.
  const double x = std::isfinite(centre.x) ? centre.x : 0;
  // With a first screen 1080 high, a centre at y 100 becomes 980, and a puff 64 high has its top
  // at 948.
  const double y = ScreenAt(0).Height - (std::isfinite(centre.y) ? centre.y : 0);
  static bool routineAdded = false;
  if (!routineAdded) {
    qAddPostRoutine(dropPuff);
    routineAdded = true;
  }
  gPuff = std::make_unique<Puff>();
  gPuff->setGeometry(static_cast<int>(x) - w / 2, static_cast<int>(y) - h / 2, w, h);
  gPuff->play();
}

Class NSClassFromString(CFStringRef name) {
  if (!name)
    return nullptr;
  return objc_lookUpClass(CFStringGetUTF8String(name).c_str());
}

SEL NSSelectorFromString(CFStringRef name) {
  if (!name)
    return nullptr;
  return sel_registerName(CFStringGetUTF8String(name).c_str());
}

void SetAnimationEffectSinkForTesting(
    std::function<void(NSAnimationEffectType, NSPoint, NSSize)> sink) {
  gSink = std::move(sink);
}
