// One running animation of a control's or a window's bounds: from the
// rectangle the item had when its frame count was set to NewRect, in equal
// steps, one frame per tick of AnimationCore's timer. GUI thread only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

class AnimationTask;
using AnimationTaskRef = std::shared_ptr<AnimationTask>;

// Left, top, width and height in the item's own coordinates (a control's
// in its parent, a window's content on the screen).
struct AnimationRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const AnimationRect&, const AnimationRect&) = default;
};

class AnimationTask : public std::enable_shared_from_this<AnimationTask> {
public:
  // A task for the item (a control, a container or a framework Window) whose
  // target is where the item stands; 0 frames until Duration or Frames is set.
  explicit AnimationTask(QWidget* item);
  AnimationTask(QWidget* item, const AnimationRect& target, double seconds);
  virtual ~AnimationTask() = default;

  // The item; a task whose item is gone reads four zeros and moves nothing.
  QPointer<QWidget> Item;
  AnimationRect NewRect;
  int32_t Frame = 0;

  int32_t Frames() const { return pFrames; }
  // Also restarts: Frame 0, the start rectangle taken now.
  void Frames(int32_t n);
  // Seconds at the animation timer's rate; 0 while there is no timer.
  double Duration() const;
  // Frames = seconds x FPS, the fraction dropped.
  void Duration(double seconds);

  virtual void SetRectNow(const AnimationRect& r);
  virtual AnimationRect GetCurrentRect() const;
  virtual AnimationRect Delta() const;
  virtual AnimationRect OriginalRect() const { return pStartRect; }
  // Queues the task behind the running ones (the task must be held by a shared pointer).
  virtual void Run();

private:
  int32_t pFrames = 0;
  AnimationRect pStartRect;
};
