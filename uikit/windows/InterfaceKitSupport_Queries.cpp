// The theme, control, window and screen queries of the interface kit.
#include <QStackedWidget>
#include <algorithm>

#include "foundation_bridge/CoreFoundation.h"
#include "platform/carbon/Appearance.h"
#include "platform/carbon/ThemeDrawing.h"
#include "platform/carbon/WindowServices.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/ContainerControl.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace InterfaceKitSupport {

namespace {

// Null both for a control in no window and for one whose window is not a container. getBounds and
// getScreenXY add the container's position only when this gives one.
const ContainerControl* containerOf(const RectControl& c) {
  return qobject_cast<const ContainerControl*>(c.Window());
}

// The screen position of a window's content area.
QPoint contentOrigin(const QWidget* window) {
  const QWidget* space = RectControl::CoordinateSpaceOf(const_cast<QWidget*>(window));
  return space->mapToGlobal(QPoint(0, 0));
}

} // namespace

// isHidden tells whether the widget itself is hidden, not whether it can be seen now, so a control
// in a window that has not been shown yet still counts as displayable.
bool Displayable(const QWidget* control) {
  const QWidget& c = Deref(control);
  if (c.isHidden())
    return false;
  // A page of a tab or page panel: shown only while it is the current page.
  const QWidget* page = c.parentWidget();
  // A control without a parent, or whose parent is not a page of a stack, falls through to true.
  if (page)
    if (const auto* stack = qobject_cast<const QStackedWidget*>(page->parentWidget()))
      return stack->currentWidget() == page;
  return true;
}

ifkThemeState EnabledStatus(const RectControl* control) {
  const RectControl& c = Deref(control);
  // A control inside a disabled container is disabled too.
  return c.isEnabled() && c.Active() ? ifkThemeState::Active : ifkThemeState::Inactive;
}

// The argument is ignored. A failed call and a missing identifier both give the error text, which
// isUsingVisualTheme treats as no theme.
std::string CurrentVisualTheme(bool) {
  auto copy = PD_BIND("Carbon", CopyThemeIdentifier);
  CFStringRef identifier = nullptr;
  if (copy(&identifier) != 0 || !identifier)
    return kThemeVisualStyleError();
  // The copied identifier belongs to the caller, so its text is taken out before the release.
  const std::string text = CFStringGetUTF8String(identifier);
  CFRelease(identifier);
  return text;
}

bool isUsingVisualTheme() {
  const std::string theme = CurrentVisualTheme(false);
  return theme != "com.microsoft.theme.none" && theme != kThemeVisualStyleError();
}

int32_t FixedSize(int32_t metric, QWidget*, const std::string&, int32_t) {
  auto getMetric = PD_BIND("Carbon", GetThemeMetric);
  // Starts at 0, so a metric the system call does not fill in comes back as 0. Only the metric
  // argument is used.
  SInt32 value = 0;
  getMetric(static_cast<ThemeMetric>(metric), &value);
  return value;
}

Graphics* getGraphics(RectControl* control) {
  RectControl& c = Deref(control);
  QWidget* window = c.Window();
  if (!window)
    throw NilObjectException("getGraphics: the control is in no window");
  const CGRect b = getBounds(&c);
  const QWidget* top = RectControl::CoordinateSpaceOf(c.window());
  // The bounds already include the offset of an embedding container, so the drawing origin is
  // right for embedded controls too.
  const int x = static_cast<int>(b.origin.x), y = static_cast<int>(b.origin.y);
  // The area reaches at least to the control's far edges. In a space 100 wide, a control at x 90
  // with width 30 asks for max(100, 120) = 120.
  return c.WindowGraphics(x, y, std::max(top->width(), x + c.width()),
                          std::max(top->height(), y + c.height()));
}

CGRect getBounds(const RectControl* control) {
  const RectControl& c = Deref(control);
  float x = static_cast<float>(c.Left()), y = static_cast<float>(c.Top());
  // Left and Top of an embedded control count from its container. A control at (10, 5) in a
  // container at (100, 50) gives (110, 55).
  if (const ContainerControl* container = containerOf(c)) {
    x += static_cast<float>(container->Left());
    y += static_cast<float>(container->Top());
  }
  return createRect(x, y, static_cast<float>(c.Width()), static_cast<float>(c.Height()));
}

CGRect createRect(float x, float y, float width, float height) {
  return CGRect{{x, y}, {width, height}};
}

// Takes the same steps as getBounds, then adds the screen position of the content area.
CGPoint getScreenXY(const RectControl* control) {
  const RectControl& c = Deref(control);
  QPoint at(c.Left(), c.Top());
  if (const ContainerControl* container = containerOf(c)) {
    at += QPoint(container->Left(), container->Top());
    if (container->window())
      at += contentOrigin(container->window());
  } else if (c.window()) {
    at += contentOrigin(c.window());
  }
  return CGPoint{static_cast<float>(at.x()), static_cast<float>(at.y())};
}

// Attributes are numbered from 1. The system's own test is preferred; without it the attribute
// word is fetched and the bit checked here, and a failed fetch counts as not set.
bool WindowAttributeTest(QWidget* window, int32_t attribute) {
  QWidget* w = Deref(window).window();
  if (SystemLibraries::IsFunctionAvailable("HIWindowTestAttribute", "Carbon"))
    return PD_BIND("Carbon", HIWindowTestAttribute)(w, attribute);
  WindowAttributes word = 0;
  if (PD_BIND("Carbon", GetWindowAttributes)(w, &word) != 0)
    return false;
  // Attribute 5 becomes 1 << 4 = 16. Numbers below 1 give an empty mask and so false, and the cap
  // at 63 keeps the shift defined.
  const uint64_t mask = attribute >= 1 ? uint64_t(1) << std::min(attribute - 1, 63) : 0;
  return (word & mask) != 0;
}

void WindowAttributesChange(QWidget* window, int32_t attribute, bool on) {
  QWidget* w = Deref(window).window();
  // Numbers outside 1 to 32 give an empty mask, so the call below neither sets nor clears
  // anything.
  const uint64_t wide = attribute >= 1 && attribute <= 32 ? uint64_t(1) << (attribute - 1) : 0;
  const auto mask = static_cast<WindowAttributes>(wide & 0xFFFFFFFFu);
  auto change = PD_BIND("Carbon", ChangeWindowAttributes);
  // The second argument holds the bits to set and the third the bits to clear. A failure is only
  // logged.
  const OSStatus err = on ? change(w, mask, 0) : change(w, 0, mask);
  if (err != 0)
    System::DebugLog("Failed to set attributes: " + std::to_string(attribute) + " on the window " +
                     w->windowTitle().toStdString() + " err=" + std::to_string(err));
}

int32_t isOnScreen(QWidget* window) {
  QWidget* w = Deref(window).window();
  auto greatest = PD_BIND("Carbon", GetWindowGreatestAreaDevice);
  GDHandle device = nullptr;
  QDRect bounds;
  if (greatest(w, kWindowContentRgn, &device, &bounds) != 0 || !device)
    return 0;
  return device->index;
}

bool isLeopardOrHigher() {
  // The comparison is strict, so 0x1050 is the first version that passes.
  return CoreFoundation::SystemVersion() > 0x104F;
}

bool isSnowLeopard() {
  // Passes from 0x1060 on, and so for later systems as well.
  return CoreFoundation::SystemVersion() > 0x105F;
}

void GlobalMenuBar(bool visible) {
  if (visible)
    PD_BIND("Carbon", ShowMenuBar)();
  else
    PD_BIND("Carbon", HideMenuBar)();
}

void _ChangeWindowStyle(QWidget*, int32_t, bool) {}

} // namespace InterfaceKitSupport
