/*
 * Plays a system animation effect through Cocoa functions bound by name at run time. ShowEffect
 * replaces the autorelease pool left by the previous call, turns the point into Cocoa coordinates
 * and starts the effect. The pool helpers send plain Objective-C messages, with classes and
 * selectors found through byName.
 */
#include "uikit/windows/NSAnimationEffect.h"

#include "platform/cocoa/AnimationEffect.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Screen.h"

namespace NSAnimationEffect {
namespace {

constexpr int32_t kPoof = 10;
constexpr char kCocoa[] = "Cocoa.framework";

// A class or selector looked up through a system string made for the lookup.
template <typename Result, typename Lookup> Result byName(Lookup lookup, const char* name) {
  CFStringRef text = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
  Result found = lookup(text);
  if (text)
    CFRelease(text);
  return found;
}

} // namespace

void ShowPoof(int32_t x, int32_t y, int32_t width, int32_t height) {
  ShowEffect(kPoof, x, y, width, height);
}

void ShowEffect(int32_t effect, int32_t x, int32_t y, int32_t width, int32_t height) {
  // The pool of the last call stays until the program ends.
  static id pool = nullptr;
  try {
    // Cocoa has to be loaded before a program not built on it uses its objects, so this comes
    // first.
    PD_BIND(kCocoa, NSApplicationLoad)();
    ReleaseNSAutoreleasePool(pool);
    // Cleared before the new pool is made: if that throws, the next call must not release the old
    // pool a second time.
    pool = nullptr;
    pool = NewAutoreleasePool();
    auto show = PD_BIND(kCocoa, NSShowAnimationEffect);
    // Cocoa measures y upward from the bottom of the main screen. With a height of 900, y 100
    // becomes 800.
    const float mainHeight = static_cast<float>(ScreenAt(0).Height);
    show(static_cast<NSAnimationEffectType>(effect),
         NSPoint{static_cast<float>(x), mainHeight - static_cast<float>(y)},
         NSSize{static_cast<float>(width), static_cast<float>(height)}, nullptr, nullptr, nullptr);
  } catch (const FunctionNotFoundException&) {
  }
}

id NewAutoreleasePool() {
  auto send = PD_BIND(kCocoa, objc_msgSend);
  auto classFromString = PD_BIND(kCocoa, NSClassFromString);
  auto selectorFromString = PD_BIND(kCocoa, NSSelectorFromString);
  Class poolClass = byName<Class>(classFromString, "NSAutoreleasePool");
  SEL alloc = byName<SEL>(selectorFromString, "alloc");
  SEL init = byName<SEL>(selectorFromString, "init");
  id pool = send(reinterpret_cast<id>(poolClass), alloc);
  // The result of init is what counts, since init may return another object than alloc did.
  return send(pool, init);
}

void ReleaseNSAutoreleasePool(id pool) {
  if (!pool)
    return;
  auto send = PD_BIND(kCocoa, objc_msgSend);
  auto selectorFromString = PD_BIND(kCocoa, NSSelectorFromString);
  send(pool, byName<SEL>(selectorFromString, "release"));
}

} // namespace NSAnimationEffect
