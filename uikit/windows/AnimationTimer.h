// The animation core's shared timer: each tick advances every running
// animation by one frame.
#pragma once

#include "platform/framework/Timer.h"

class AnimationTimer : public Timer {
  Q_OBJECT
protected:
  void Event_Action() override;
};
