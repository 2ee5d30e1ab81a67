// The Cocoa classes of the shared colour panel, as Objective-C classes of the
// run time: NSColorPanel (one non-modal colour dialog for the whole run),
// NSColor, NSNotification and NSNotificationCenter. The panel posts
// "NSColorPanelColorDidChangeNotification" for every colour the user picks
// (not for one the program sets) and "NSWindowWillCloseNotification" when it
// closes, by whatever means.
#include "platform/cocoa/ColorPanel.h"

#include <QColorDialog>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/corefoundation/CFString.h"
#include "platform/framework/System.h"
#include "platform/framework/Window.h"

namespace {

SEL sel(const char* name) {
  return sel_registerName(name);
}

// A null string becomes an empty one, which addObserver stores as "every notification".
std::string text(CFStringRef s) {
  return s ? CFStringGetUTF8String(s) : std::string();
}

// --- NSColor ---

struct ColorObject : objc_object {
  // Components are kept as given, even outside 0 to 1; setColor clamps them when they reach the
  // dialog.
  double red = 0, green = 0, blue = 0, alpha = 1;
  bool deviceRGB = false;
};

// Declared ahead because the methods make colours, while the class function needs the addresses of
// those methods.
Class colorClass();

// The result is autoreleased: a caller that keeps it beyond the next drain of the pool must retain
// it.
id makeColor(double r, double g, double b, double a, bool device) {
  auto* c = new ColorObject;
  c->isa = colorClass();
  c->red = r;
  c->green = g;
  c->blue = b;
  c->alpha = a;
  c->deviceRGB = device;
  return ObjCAutorelease(c);
}

// A float passed through variadic arguments arrives as a double, so all four are read as double. A
// caller must not pass an integer such as 1 here.
id colorWithCalibratedRGBA(id, SEL, va_list args) {
  const double r = va_arg(args, double), g = va_arg(args, double), b = va_arg(args, double),
               a = va_arg(args, double);
  return makeColor(r, g, b, a, false);
}

// Only the two RGB space names are known; others give nil. The components are copied unchanged
// into a new object, even when the space is the same.
id colorUsingColorSpaceName(id self, SEL, va_list args) {
  const std::string space = text(va_arg(args, CFStringRef));
  if (space != "NSDeviceRGBColorSpace" && space != "NSCalibratedRGBColorSpace")
    return nullptr;
  auto* c = static_cast<ColorObject*>(self);
  return makeColor(c->red, c->green, c->blue, c->alpha, space == "NSDeviceRGBColorSpace");
}

id getRGBA(id self, SEL, va_list args) {
  auto* c = static_cast<ColorObject*>(self);
  // One pointer is taken for each component even when it is null, so a null skips that component
  // without shifting the ones after it.
  for (double v : {c->red, c->green, c->blue, c->alpha})
    if (float* out = va_arg(args, float*))
      *out = static_cast<float>(v);
  return nullptr;
}

// The static is set up once, on first use, so the order in which source files are initialized does
// not matter. class_addMethod does not read the type strings.
Class colorClass() {
  static Class c = [] {
    Class cls = ObjCRuntimeRegisterClass("NSColor");
    ObjCRuntimeAddClassMethod(cls, sel("colorWithCalibratedRed:green:blue:alpha:"),
                              &colorWithCalibratedRGBA);
    class_addMethod(cls, sel("colorUsingColorSpaceName:"), &colorUsingColorSpaceName, "@@:@");
    class_addMethod(cls, sel("getRed:green:blue:alpha:"), &getRGBA, "v@:^f^f^f^f");
    return cls;
  }();
  return c;
}

// --- NSNotification and NSNotificationCenter ---

struct NotificationObject : objc_object {
  CFStringRef name = nullptr;
  // Not retained: the sender must outlive the notification's use. The name, by contrast, is owned
  // and released by the destructor.
  id object = nullptr;
  ~NotificationObject() override {
    if (name)
      CFRelease(name);
  }
};

// The string travels as an id because methods return that type. The caller casts it back, must not
// send it messages, and may use it only as long as the notification holds it.
id notificationName(id self, SEL, va_list) {
  return reinterpret_cast<id>(
      const_cast<void*>(static_cast<const void*>(static_cast<NotificationObject*>(self)->name)));
}

id notificationObject(id self, SEL, va_list) {
  return static_cast<NotificationObject*>(self)->object;
}

Class notificationClass() {
  static Class c = [] {
    Class cls = ObjCRuntimeRegisterClass("NSNotification");
    class_addMethod(cls, sel("name"), &notificationName, "@@:");
    class_addMethod(cls, sel("object"), &notificationObject, "@@:");
    return cls;
  }();
  return c;
}

// Observer and sender are plain pointers without a retain, so an observer has to be removed before
// it is freed.
struct Registration {
  id observer;
  SEL selector;
  std::string name; // empty: every notification
  id object;        // nil: from any sender
};

struct CenterObject : objc_object {
  std::vector<Registration> registrations;
};

CenterObject* center();

id defaultCenter(id, SEL, va_list) {
  return center();
}

id addObserver(id self, SEL, va_list args) {
  Registration r;
  // The arguments must be read in the order of the selector's parts: observer, selector, name,
  // object.
  r.observer = va_arg(args, id);
  r.selector = va_arg(args, SEL);
  r.name = text(va_arg(args, CFStringRef));
  r.object = va_arg(args, id);
  // Nothing checks for duplicates: an observer added twice is told twice, in the order of
  // registration.
  if (r.observer && r.selector)
    static_cast<CenterObject*>(self)->registrations.push_back(r);
  return nullptr;
}

id removeObserver(id self, SEL, va_list args) {
  const id observer = va_arg(args, id);
  auto& all = static_cast<CenterObject*>(self)->registrations;
  // Drops every registration of the observer, whatever its name or sender.
  all.erase(std::remove_if(all.begin(), all.end(),
                           [&](const Registration& r) { return r.observer == observer; }),
            all.end());
  return nullptr;
}

CenterObject* center() {
  // Kept for the whole run: observers may leave while statics are torn down.
  static CenterObject* c = [] {
    Class cls = ObjCRuntimeRegisterClass("NSNotificationCenter");
    ObjCRuntimeAddClassMethod(cls, sel("defaultCenter"), &defaultCenter);
    class_addMethod(cls, sel("addObserver:selector:name:object:"), &addObserver, "v@:@:@@");
    class_addMethod(cls, sel("removeObserver:"), &removeObserver, "v@:@");
    auto* made = new CenterObject;
    made->isa = cls;
    return made;
  }();
  return c;
}

// --- NSColorPanel ---

struct PanelObject;
PanelObject* panel();

// Tells the observers when the dialog goes away, however it was closed.
class CloseWatcher : public QObject {
public:
  using QObject::QObject;
  // Watching for Hide covers the window's close button as well as closePanel. The event is passed
  // on, so the dialog still handles it.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Hide)
      NSNotificationCenterPost("NSWindowWillCloseNotification", reinterpret_cast<id>(panel()));
    return QObject::eventFilter(watched, e);
  }
};

// The object lives for the whole run while its dialog may be deleted and made again. The QPointer
// turns null on deletion, which is how ui() knows to build a new one.
struct PanelObject : objc_object {
  // Made on first use; it ends with the program's other windows, before the
  // application object.
  QPointer<QColorDialog> dialog;
  // Raised around changes made by code, so that the dialog's signal is not reported as a pick by
  // the user.
  bool settingColour = false;
  // The dialog may report one pick in several steps: only a new colour is told.
  QColor lastTold;

  QColorDialog& ui() {
    if (!dialog) {
      // A static, so the release hook is added once even if the dialog is rebuilt. It reads the
      // pointer when it runs, and deleting null does nothing.
      static const bool registered =
          (AddSharedWindowRelease([this] { delete dialog.data(); }), true);
      (void)registered;
      dialog = new QColorDialog;
      dialog->setOptions(QColorDialog::NoButtons | QColorDialog::ShowAlphaChannel |
                         QColorDialog::DontUseNativeDialog);
      dialog->setWindowTitle(QStringLiteral("Colors"));
      // The watcher is a child of the dialog and goes with it; the connection below also ends
      // then, as the dialog is its context object.
      dialog->installEventFilter(new CloseWatcher(dialog));
      QObject::connect(dialog, &QColorDialog::currentColorChanged, dialog, [this](const QColor& c) {
        if (settingColour || c == lastTold)
          return;
        // Stored before posting, so a repeated signal for the same colour during the post is not
        // told again.
        lastTold = c;
        NSNotificationCenterPost("NSColorPanelColorDidChangeNotification", this);
      });
    }
    return *dialog;
  }
};

id sharedColorPanel(id, SEL, va_list) {
  return panel();
}

id orderFront(id self, SEL, va_list) {
  QColorDialog& d = static_cast<PanelObject*>(self)->ui();
  d.show();
  d.raise();
  return nullptr;
}

id closePanel(id self, SEL, va_list) {
  auto* p = static_cast<PanelObject*>(self);
  // Does not create a dialog just to close it, and a panel already hidden posts no second close
  // notification.
  if (p->dialog && p->dialog->isVisible())
    p->dialog->hide();
  return nullptr;
}

// The truth value is carried in the pointer itself, 1 or nil; the caller casts it back to an
// integer and must not send it messages.
id isVisible(id self, SEL, va_list) {
  auto* p = static_cast<PanelObject*>(self);
  return reinterpret_cast<id>(static_cast<intptr_t>(p->dialog && p->dialog->isVisible()));
}

id setColor(id self, SEL, va_list args) {
  auto* p = static_cast<PanelObject*>(self);
  // The argument must be an NSColor or nil; nil leaves the panel as it is.
  auto* c = static_cast<ColorObject*>(va_arg(args, id));
  if (!c)
    return nullptr;
  // Out-of-range components are brought to the nearest end: 1.5 becomes 1 and -0.2 becomes 0.
  QColor q = QColor::fromRgbF(static_cast<float>(std::clamp(c->red, 0.0, 1.0)),
                              static_cast<float>(std::clamp(c->green, 0.0, 1.0)),
                              static_cast<float>(std::clamp(c->blue, 0.0, 1.0)),
                              static_cast<float>(std::clamp(c->alpha, 0.0, 1.0)));
  p->settingColour = true;
  p->ui().setCurrentColor(q);
  // Read back rather than taken from q, so that lastTold has the exact form in which the dialog
  // reports colours and later comparisons match.
  p->lastTold = p->ui().currentColor();
  p->settingColour = false;
  return nullptr;
}

// Asking for the colour makes the dialog if there is none yet, but does not show it.
id panelColor(id self, SEL, va_list) {
  const QColor q = static_cast<PanelObject*>(self)->ui().currentColor();
  if (!q.isValid())
    return nullptr;
  return makeColor(q.redF(), q.greenF(), q.blueF(), q.alphaF(), false);
}

PanelObject* panel() {
  static PanelObject* p = [] {
    Class cls = ObjCRuntimeRegisterClass("NSColorPanel");
    ObjCRuntimeAddClassMethod(cls, sel("sharedColorPanel"), &sharedColorPanel);
    class_addMethod(cls, sel("orderFront:"), &orderFront, "v@:@");
    class_addMethod(cls, sel("close"), &closePanel, "v@:");
    class_addMethod(cls, sel("isVisible"), &isVisible, "c@:");
    class_addMethod(cls, sel("setColor:"), &setColor, "v@:@");
    class_addMethod(cls, sel("color"), &panelColor, "@@:");
    auto* made = new PanelObject;
    made->isa = cls;
    return made;
  }();
  return p;
}

// Runs during static initialization, before a QApplication exists. The panel object may be made
// here, but a widget may not, which is why the dialog waits for ui().
struct ColorPanelClasses {
  ColorPanelClasses() {
    colorClass();
    notificationClass();
    center();
    panel();
  }
};

const ColorPanelClasses registered;

} // namespace

// Observers are called directly, one after another, before this returns.
void NSNotificationCenterPost(const std::string& name, id object) {
  auto* note = new NotificationObject;
  note->isa = notificationClass();
  note->name = CFStringCreateWithUTF8String(name, true);
  note->object = object;
  // Pooled before the sends, so the notification outlives this call until the pool is drained; an
  // observer that needs it longer retains it.
  ObjCAutorelease(note);
  // A copy: an observer may come or go while it is told.
  const std::vector<Registration> all = center()->registrations;
  for (const Registration& r : all) {
    // Both filters must pass. An empty name with the panel as object, for example, gets the colour
    // and the close notifications but nothing from other senders.
    if ((!r.name.empty() && r.name != name) || (r.object && r.object != object))
      continue;
    try {
      objc_msgSend(r.observer, r.selector, note);
    } catch (const std::exception& e) {
      System::DebugLog(std::string("NSNotificationCenter: an observer of ") + name +
                       " failed: " + e.what());
    }
  }
}

QColorDialog* NSColorPanelDialogForTesting() {
  return &panel()->ui();
}

void NSColorPanelPickForTesting(const QColor& c) {
  PanelObject* p = panel();
  // The dialog reports a change of colour and of alpha apart: one pick is told once.
  p->settingColour = true;
  p->ui().setCurrentColor(c);
  p->settingColour = false;
  // Compared only after the dialog has settled, so picking the colour last told posts nothing.
  if (p->ui().currentColor() != p->lastTold) {
    p->lastTold = p->ui().currentColor();
    NSNotificationCenterPost("NSColorPanelColorDidChangeNotification", p);
  }
}
