// Smooth moves and resizes of controls and windows: one shared timer at 24
// frames per second advances every queued AnimationTask by a frame per tick,
// from where its item stood to its target. GUI thread only.
#pragma once

#include <vector>

#include "uikit/windows/AnimationTask.h"
#include "uikit/windows/AnimationTimer.h"

class Window;

namespace AnimationCore {

// In the overload with four values, this keeps the current one.
constexpr int32_t kKeep = -1001;

// A control's (or container's) rectangle in its parent; setting it sets the
// width, height, top and left in that order.
AnimationRect Bounds(const QWidget& control);
void Bounds(QWidget& control, const AnimationRect& r);
// A window's content rectangle on the screen, set in the same order.
AnimationRect aBounds(const Window& window);
void aBounds(Window& window, const AnimationRect& r);
// Note the order of the parameters.
AnimationRect CreateRect(int32_t top, int32_t left, int32_t height, int32_t width);

// A task not yet queued; a nil item raises NilObjectException.
AnimationTaskRef NewAnimationTask(QWidget* item);
// Queues an animation of the item (control, container or window) to target
// over the duration; the item moves from the next tick on.
void Animate(QWidget* item, const AnimationRect& target, double seconds);
// The target is the control's rectangle with each value that is not kKeep in its place.
void Animate(QWidget* control, double seconds, int32_t left, int32_t top, int32_t width,
             int32_t height);

// Makes (or replaces) the shared timer and runs it at 24 frames per second.
void Start();
// Switches the timer off and drops it; queued tasks stay.
void Stop();
// Nil before Start and after Stop.
AnimationTimer* AnimTimer();
// 0 without a timer; else 1000 over the period, rounded.
int32_t FPS();
// The period becomes 1000 / n ms, the fraction dropped; nothing without a
// timer or for n of 0 or below.
void FPS(int32_t n);
// The running animations in the order they were queued.
std::vector<AnimationTaskRef>& Tasks();
// One tick: every task a frame on, then the finished ones set and dropped.
void Tick();

} // namespace AnimationCore
