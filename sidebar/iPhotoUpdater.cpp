#include "sidebar/iPhotoUpdater.h"

#include "sidebar/ThreadediPhotoReader.h"

void iPhotoUpdater::Event_Action() {
  if (!myReader || !myReader->hasChangedSinceLastRead())
    return;
  // Off first: one change starts exactly one read, however long it takes.
  Mode(ModeOff);
  myReader->LoadLibrary();
}
