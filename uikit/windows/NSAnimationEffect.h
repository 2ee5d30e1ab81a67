// The system's animation effects (in practice its poof) at a point of the
// screen, for a program that otherwise draws through the framework. Every
// Cocoa function is bound by name when it is used. Main thread only.
#pragma once

#include <cstdint>

#include "platform/cocoa/ObjCRuntime.h"

namespace NSAnimationEffect {

// The poof (effect 10) centred at the screen point (top-left coordinates);
// 0 by 0 is the system's own size.
void ShowPoof(int32_t x, int32_t y, int32_t width, int32_t height);
// Effect number effect; a function the system lacks makes it return quietly.
void ShowEffect(int32_t effect, int32_t x, int32_t y, int32_t width, int32_t height);
id NewAutoreleasePool();
// Nil does nothing.
void ReleaseNSAutoreleasePool(id pool);

} // namespace NSAnimationEffect
