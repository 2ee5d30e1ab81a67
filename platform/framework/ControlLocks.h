// The framework's Lock flags of a window's controls. When the window's size
// changes by d, a control locked at the far side (bottom, right) and not the
// near one (top, left) moves by d, one locked at both grows by d, and every
// other keeps its place and size. Apply works from the size it last saw, so
// a window may apply a size at once, before Qt delivers its resize event.
// GUI thread only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class ControlLocks {
public:
  enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8 };

  // The size the controls' places are measured against now.
  void Reset(int width, int height);
  // Sets (replaces) the sides control is locked to.
  void Set(QWidget* control, int sides);
  int Sides(const QWidget* control) const;
  // Moves and sizes the controls for the window's new size.
  void Apply(int width, int height);

private:
  struct Lock {
    QPointer<QWidget> control;
    int sides;
  };
  std::vector<Lock> locks_;
  int width_ = 0;
  int height_ = 0;
};
