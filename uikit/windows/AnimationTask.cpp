/*
 * Holds one item's start, target and frame count, and reads or sets its rectangle through
 * AnimationCore, which treats framework windows and other widgets differently. Setting the
 * duration fixes the frame count from the timer's rate at that moment.
 */
#include "uikit/windows/AnimationTask.h"

#include "platform/framework/Window.h"
#include "uikit/windows/AnimationCore.h"

AnimationTask::AnimationTask(QWidget* item) : Item(item) {
  NewRect = GetCurrentRect();
}

AnimationTask::AnimationTask(QWidget* item, const AnimationRect& target, double seconds)
    : Item(item), NewRect(target) {
  // Runs in the body because it reads the item's rectangle, so Item must already be set.
  Duration(seconds);
}

void AnimationTask::Frames(int32_t n) {
  pFrames = n;
  Frame = 0;
  pStartRect = GetCurrentRect();
}

double AnimationTask::Duration() const {
  const int32_t fps = AnimationCore::FPS();
  return fps > 0 ? static_cast<double>(pFrames) / fps : 0.0;
}

void AnimationTask::Duration(double seconds) {
  // At 24 frames per second, 0.3 seconds is 7.2 and becomes 7 frames.
  const double frames = seconds * AnimationCore::FPS();
  // Out-of-range durations give no frames: the task goes to its target at once.
  Frames(frames >= -2147483648.0 && frames < 2147483648.0 ? static_cast<int32_t>(frames) : 0);
}

AnimationRect AnimationTask::GetCurrentRect() const {
  QWidget* item = Item.data();
  if (!item)
    return AnimationRect{};
  if (auto* w = qobject_cast<Window*>(item))
    return AnimationCore::aBounds(*w);
  return AnimationCore::Bounds(*item);
}

void AnimationTask::SetRectNow(const AnimationRect& r) {
  QWidget* item = Item.data();
  if (!item)
    return;
  if (auto* w = qobject_cast<Window*>(item))
    AnimationCore::aBounds(*w, r);
  else
    AnimationCore::Bounds(*item, r);
}

AnimationRect AnimationTask::Delta() const {
  const AnimationRect now = GetCurrentRect();
  auto minus = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
  };
  return AnimationRect{minus(NewRect.Left, now.Left), minus(NewRect.Top, now.Top),
                       minus(NewRect.Width, now.Width), minus(NewRect.Height, now.Height)};
}

void AnimationTask::Run() {
  // There is no check for duplicates: a task queued twice advances two frames per tick. Outside a
  // shared pointer, shared_from_this throws.
  AnimationCore::Tasks().push_back(shared_from_this());
}
