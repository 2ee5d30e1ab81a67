// The border editor's display area: a canvas that hands its presses (with
// whether they are contextual) and drags to its window; drops of pictures and
// files come through the canvas's own DropObject. GUI thread only;
// coordinates are the canvas's own pixels.
#pragma once

#include <functional>

#include "platform/framework/Canvas.h"

class FrameMakerDisplay : public Canvas {
  Q_OBJECT
public:
  explicit FrameMakerDisplay(QWidget* parent = nullptr);

  // A press; true keeps the mouse for the drags that follow.
  std::function<bool(int x, int y, bool contextual)> MouseDown;
  std::function<void(int x, int y)> MouseDrag;

protected:
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
};
