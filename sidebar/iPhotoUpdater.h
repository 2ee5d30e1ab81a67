// Watches the iPhoto library's file after a read and starts one new read as
// soon as the file has changed. GUI thread only.
#pragma once

#include "platform/framework/Timer.h"

class ThreadediPhotoReader;

class iPhotoUpdater : public Timer {
  Q_OBJECT
public:
  ThreadediPhotoReader* myReader = nullptr;

protected:
  void Event_Action() override;
};
