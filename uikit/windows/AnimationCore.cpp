/*
 * Keeps a list of animation tasks and moves their items a frame at a time from a shared timer.
 * Animate turns seconds into frames at the timer's current rate, so Start has to come first; a
 * task queued without a timer gets 0 frames and jumps to its target on the first tick after. Tick
 * first advances all tasks, then removes the finished ones.
 */
#include "uikit/windows/AnimationCore.h"

#include <cmath>
#include <memory>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Window.h"

namespace AnimationCore {
namespace {

std::unique_ptr<AnimationTimer> gTimer;

std::vector<AnimationTaskRef> gTasks;

int32_t along(int32_t start, int32_t end, double t) {
  // Subtracting unsigned makes an overflowing difference wrap instead of being undefined.
  const auto diff = static_cast<int32_t>(static_cast<uint32_t>(end) - static_cast<uint32_t>(start));
  const double v = start + diff * t;
  // Written as a negation so that NaN also ends at the target. In range the fraction is dropped:
  // 10 to 21 at t 0.5 is 15.5, giving 15.
  if (!(v > -2147483649.0 && v < 2147483648.0))
    return end;
  return static_cast<int32_t>(v);
}

} // namespace

AnimationRect Bounds(const QWidget& control) {
  const QRect g = control.geometry();
  return AnimationRect{g.x(), g.y(), g.width(), g.height()};
}

void Bounds(QWidget& control, const AnimationRect& r) {
  control.resize(std::max(r.Width, 0), control.height());
  control.resize(control.width(), std::max(r.Height, 0));
  control.move(control.x(), r.Top);
  control.move(r.Left, control.y());
}

AnimationRect aBounds(const Window& window) {
  return AnimationRect{window.Left(), window.Top(), window.Width(), window.Height()};
}

void aBounds(Window& window, const AnimationRect& r) {
  window.Width(r.Width);
  window.Height(r.Height);
  window.Top(r.Top);
  window.Left(r.Left);
}

AnimationRect CreateRect(int32_t top, int32_t left, int32_t height, int32_t width) {
  return AnimationRect{left, top, width, height};
}

AnimationTaskRef NewAnimationTask(QWidget* item) {
  if (!item)
    throw NilObjectException();
  return std::make_shared<AnimationTask>(item);
}

void Animate(QWidget* item, const AnimationRect& target, double seconds) {
  AnimationTaskRef task = NewAnimationTask(item);
  // Also records the start rectangle, so the path begins where the item stands now, not where it
  // stands at the first tick.
  task->Duration(seconds);
  task->NewRect = target;
  gTasks.push_back(task);
}

void Animate(QWidget* control, double seconds, int32_t left, int32_t top, int32_t width,
             int32_t height) {
  if (!control)
    throw NilObjectException();
  const AnimationRect now = Bounds(*control);
  AnimationRect target = CreateRect(now.Top, now.Left, now.Height, now.Width);
  if (left != kKeep)
    target.Left = left;
  if (top != kKeep)
    target.Top = top;
  if (width != kKeep)
    target.Width = width;
  if (height != kKeep)
    target.Height = height;
  Animate(control, target, seconds);
}

void Start() {
  gTimer = std::make_unique<AnimationTimer>();
  // Needs the new timer in place, as FPS does nothing without one.
  FPS(24);
  gTimer->Mode(Timer::ModeMultiple);
}

void Stop() {
  if (!gTimer)
    return;
  gTimer->Mode(Timer::ModeOff);
  gTimer.reset();
}

AnimationTimer* AnimTimer() {
  return gTimer.get();
}

int32_t FPS() {
  if (!gTimer)
    return 0;
  return static_cast<int32_t>(std::lround(1000.0 / gTimer->Period()));
}

void FPS(int32_t n) {
  if (!gTimer || n <= 0)
    return;
  // Integer division: 24 gives 41 ms, which the getter reads back as 1000 / 41 = 24.39, rounded to
  // 24.
  gTimer->Period(1000 / n);
}

std::vector<AnimationTaskRef>& Tasks() {
  return gTasks;
}

void Tick() {
  // A task queued while a frame is set is advanced on this same tick.
  for (size_t i = 0; i < gTasks.size(); ++i) {
    // Moving an item can run code that queues more tasks and reallocates the list; an index and an
    // own reference survive that, an iterator would not.
    const AnimationTaskRef task = gTasks[i];
    task->Frame += 1;
    const AnimationRect s = task->OriginalRect();
    const AnimationRect e = task->NewRect;
    // Also guards the division below against 0 frames.
    if (task->Frames() < 1) {
      task->SetRectNow(e);
      continue;
    }
    // Frame is already raised, so the first of 12 ticks moves the item by 1/12.
    const double t = static_cast<double>(task->Frame) / task->Frames();
    task->SetRectNow(AnimationRect{along(s.Left, e.Left, t), along(s.Top, e.Top, t),
                                   along(s.Width, e.Width, t), along(s.Height, e.Height, t)});
  }
  // Runs backwards so that erasing an entry does not make the loop skip its neighbour.
  for (size_t i = gTasks.size(); i-- > 0;) {
    const AnimationTaskRef task = gTasks[i];
    if (task->Frame == task->Frames() || task->Frames() < 1) {
      task->SetRectNow(task->NewRect);
      gTasks.erase(gTasks.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

} // namespace AnimationCore
