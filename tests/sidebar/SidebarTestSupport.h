// A sidebar in a fresh application shell, with the mounted volumes faked and
// the three sections the main window makes.
#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "app/SideBarCollection.h"
#include "platform/shell/Volumes.h"
#include "sidebar/Sidebar.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/FakeVolumes.h"

class SidebarTest : public AppTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // The three sections: IPHOTO (hidden), Devices and Places, both expanded.
  void addSections();
  SideBarItemRef place(const std::string& caption, const FolderItemRef& folder,
                       const QImage& icon = QImage());
  // A mounted volume in the fake backend, rooted in a temporary folder.
  void mount(const std::string& name);

  std::shared_ptr<FakeVolumes> volumes;
  std::unique_ptr<Sidebar> bar;
  SideBarCollectionRef iphoto, devices, places;
};
