#include "sidebar/SideBarDeviceTimer.h"

#include "platform/shell/Volumes.h"
#include "sidebar/Sidebar.h"

std::vector<std::string> SideBarDeviceTimer::MountedVolumes() {
  return Volumes::Current().MountedRoots();
}

void SideBarDeviceTimer::Event_Action() {
  // The whole list, not its length: a volume swapped between two ticks shows.
  if (MountedVolumes() == lastVolumes || !mySideBar)
    return;
  mySideBar->updateList();
  lastVolumes = MountedVolumes();
}
