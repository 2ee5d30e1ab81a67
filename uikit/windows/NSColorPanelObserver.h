// Hears every colour change of the shared colour panel, and its closing, and
// raises ColorChanged (PanelClosed) with the panel's colour. It stands at the
// notification centre as an instance of the Objective-C class
// NSColorPanelObserverBridge, made once per run. Main thread only.
#pragma once

#include <functional>

#include "platform/cocoa/ObjCRuntime.h"
#include "uikit/windows/RGBAColor.h"

class NSColorPanelObserver {
public:
  // Makes the bridge class once, this observer's bridge instance, and registers it.
  NSColorPanelObserver();
  // Unregisters and releases the bridge instance.
  virtual ~NSColorPanelObserver();
  NSColorPanelObserver(const NSColorPanelObserver&) = delete;
  NSColorPanelObserver& operator=(const NSColorPanelObserver&) = delete;

  // Each call adds one more registration; Unregister drops them all.
  virtual void Register();
  virtual void Unregister();

  // The owner's handlers, when a subclass does not handle the events itself.
  std::function<void(const RGBAColorRef& color)> ColorChanged;
  std::function<void()> PanelClosed;

  // Whether the observer is bridged (alloc and init gave an instance).
  bool IsBridged() const { return Bridge != nullptr; }

protected:
  virtual void Event_ColorChanged(const RGBAColorRef& color);
  virtual void Event_PanelClosed();

private:
  static void CreateClass();
  static void RegisterColorPicked();
  static id HandleColorPicked(id self, SEL op, va_list args);
  static id HandlePanelClosed(id self, SEL op, va_list args);
  static id NotificationCenter();
  void CallColorChangedEvent(const RGBAColorRef& color);

  id Bridge = nullptr;
};
