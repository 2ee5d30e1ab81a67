// The sidebar's poll of the mounted volumes: once a second it compares the
// mount points with those it saw last and rebuilds the rows when they differ.
// GUI thread only.
#pragma once

#include <QPointer>
#include <string>
#include <vector>

#include "platform/framework/Timer.h"

class Sidebar;

class SideBarDeviceTimer : public Timer {
  Q_OBJECT
public:
  QPointer<Sidebar> mySideBar;
  // The mount points at the last check, in the system's order.
  std::vector<std::string> lastVolumes;

  static std::vector<std::string> MountedVolumes();

protected:
  void Event_Action() override;
};
