/*
 * Turns Cocoa notifications into calls on C++ observers. The first constructor makes an
 * Objective-C class with two handler methods; each observer then owns one instance of it, entered
 * in a shared map and registered with the notification centre. A notification reaches a static
 * handler, which finds the observer by its instance and calls the matching virtual event method,
 * and the default version of that calls the owner's function.
 */
#include "uikit/windows/NSColorPanelObserver.h"

#include <map>

#include "foundation_bridge/Cocoa.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/System.h"
#include "uikit/windows/NSColorPanel.h"

namespace {

constexpr const char* kBridgeClass = "NSColorPanelObserverBridge";

// Bridge instances to their observers; it finds observers and keeps none alive.
std::map<id, NSColorPanelObserver*>& objectMap() {
  // Allocated once and never destroyed, so an observer that is torn down while the program exits
  // can still remove its entry.
  static auto* map = new std::map<id, NSColorPanelObserver*>;
  return *map;
}

bool classMade = false;

auto msgSend() {
  return PD_BIND("Cocoa.framework", objc_msgSend);
}

CFStringRef notificationName(const char* name) {
  return CFStringCreateWithUTF8String(name);
}

} // namespace

void NSColorPanelObserver::CreateClass() {
  // A class name can be registered only once per process, so an existing class is kept and used.
  auto lookUp = PD_BIND("Cocoa.framework", objc_lookUpClass);
  if (lookUp(kBridgeClass))
    return;
  Class root = lookUp("NSObject");
  if (!root)
    return;
  Class made = PD_BIND("Cocoa.framework", objc_allocateClassPair)(root, kBridgeClass, 0);
  if (made)
    PD_BIND("Cocoa.framework", objc_registerClassPair)(made);
}

void NSColorPanelObserver::RegisterColorPicked() {
  Class cls = Cocoa::ClassRef(kBridgeClass);
  auto add = PD_BIND("Cocoa.framework", class_addMethod);
  // The type string stands for no result, then self, the selector and one object. Adding a method
  // the class already has changes nothing, so this step can be repeated.
  add(cls, Cocoa::Selector("colorPicked:"), &NSColorPanelObserver::HandleColorPicked, "v@:@");
  add(cls, Cocoa::Selector("panelClosed:"), &NSColorPanelObserver::HandlePanelClosed, "v@:@");
}

id NSColorPanelObserver::NotificationCenter() {
  return msgSend()(reinterpret_cast<id>(Cocoa::ClassRef("NSNotificationCenter")),
                   Cocoa::Selector("defaultCenter"));
}

NSColorPanelObserver::NSColorPanelObserver() {
  if (!classMade) {
    CreateClass();
    RegisterColorPicked();
    // Set last, so if either step throws, the next observer tries again.
    classMade = true;
  }
  auto send = msgSend();
  Bridge = send(reinterpret_cast<id>(Cocoa::ClassRef(kBridgeClass)), Cocoa::Selector("alloc"));
  Bridge = send(Bridge, Cocoa::Selector("init"));
  if (Bridge) {
    // The entry must be in place before Register, or an early notification would find no observer.
    // Register is called from a constructor here, so a subclass's override does not take part.
    objectMap()[Bridge] = this;
    Register();
  }
}

NSColorPanelObserver::~NSColorPanelObserver() {
  if (!Bridge)
    return;
  // An exception leaving a destructor would end the program, so it is logged instead. The map
  // entry is erased in either case, which keeps the handlers from reaching a destroyed observer.
  try {
    Unregister();
    msgSend()(Bridge, Cocoa::Selector("release"));
  } catch (const std::exception& e) {
    System::DebugLog(std::string("NSColorPanelObserver: ") + e.what());
  }
  objectMap().erase(Bridge);
  Bridge = nullptr;
}

void NSColorPanelObserver::Register() {
  if (!Bridge)
    return;
  auto send = msgSend();
  const id center = NotificationCenter();
  const SEL add = Cocoa::Selector("addObserver:selector:name:object:");
  CFStringRef changed = notificationName("NSColorPanelColorDidChangeNotification");
  send(center, add, Bridge, Cocoa::Selector("colorPicked:"), changed, static_cast<id>(nullptr));
  CFRelease(changed);
  CFStringRef closing = notificationName("NSWindowWillCloseNotification");
  send(center, add, Bridge, Cocoa::Selector("panelClosed:"), closing, static_cast<id>(nullptr));
  CFRelease(closing);
}

void NSColorPanelObserver::Unregister() {
  if (!Bridge)
    return;
  msgSend()(NotificationCenter(), Cocoa::Selector("removeObserver:"), Bridge);
}

id NSColorPanelObserver::HandleColorPicked(id self, SEL, va_list) {
  // find is used rather than indexing, which would add an empty entry for an unknown instance.
  const auto it = objectMap().find(self);
  if (it == objectMap().end())
    return nullptr;
  // Nothing may unwind into the notification centre.
  try {
    // The colour is read from the panel at this moment, not taken from the notification.
    it->second->CallColorChangedEvent(NSColorPanel::SelectedRGBAColor());
  } catch (const std::exception& e) {
    System::DebugLog(std::string("NSColorPanelObserver ColorChanged: ") + e.what());
  }
  return nullptr;
}

id NSColorPanelObserver::HandlePanelClosed(id self, SEL, va_list) {
  const auto it = objectMap().find(self);
  if (it == objectMap().end())
    return nullptr;
  try {
    it->second->Event_PanelClosed();
  } catch (const std::exception& e) {
    System::DebugLog(std::string("NSColorPanelObserver PanelClosed: ") + e.what());
  }
  return nullptr;
}

void NSColorPanelObserver::CallColorChangedEvent(const RGBAColorRef& color) {
  Event_ColorChanged(color);
}

// A subclass that overrides this takes the event itself, and ColorChanged then runs only if the
// override calls it.
void NSColorPanelObserver::Event_ColorChanged(const RGBAColorRef& color) {
  if (ColorChanged)
    ColorChanged(color);
}

void NSColorPanelObserver::Event_PanelClosed() {
  if (PanelClosed)
    PanelClosed();
}
