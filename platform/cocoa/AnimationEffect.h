// The system's standard animation effects at a point of the screen, in the
// system's bottom-left coordinates: the poof is a grey puff that fades out
// over a quarter of a second. Also NSClassFromString, NSSelectorFromString
// and the NSAutoreleasePool class. Exported under "Cocoa.framework". Main
// thread only.
#pragma once

#include <functional>

#include "platform/cocoa/ObjCRuntime.h"
#include "platform/corefoundation/CFBase.h"

// The effect numbers (the module of the window layer takes the plain name).
typedef unsigned int NSAnimationEffectType;
enum : NSAnimationEffectType {
  NSAnimationEffectDisappearingItemDefault = 0,
  NSAnimationEffectPoof = 10,
};

struct NSPoint {
  float x;
  float y;
};
struct NSSize {
  float width;
  float height;
};

// A size of 0 by 0 takes the system's own (64 by 64). Returns at once; the
// effect plays on the event loop.
void NSShowAnimationEffect(NSAnimationEffectType effect, NSPoint centerLocation, NSSize size,
                           id animationDelegate, SEL didEndSelector, void* contextInfo);

// The class or selector named by the string; null for a name the run time
// does not know (a class) or a null string.
Class NSClassFromString(CFStringRef name);
SEL NSSelectorFromString(CFStringRef name);

// Hands every effect to sink instead of showing it (tests); an empty function restores it.
void SetAnimationEffectSinkForTesting(
    std::function<void(NSAnimationEffectType effect, NSPoint centre, NSSize size)> sink);
