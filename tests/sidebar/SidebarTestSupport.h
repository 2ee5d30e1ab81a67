// A sidebar in a fresh application shell, with the mounted volumes faked and
// the three sections the main window makes.
#pragma once

#include <QImage>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/SideBarCollection.h"
#include "platform/shell/Volumes.h"
#include "sidebar/Sidebar.h"
#include "tests/app/AppTestSupport.h"

class FakeVolumes : public Volumes::Backend {
public:
  std::vector<std::string> roots;
  std::map<std::string, std::string> names;
  std::vector<std::string> MountedRoots() override { return roots; }
  std::string RootOf(const std::string& path) override {
    std::string best;
    for (const std::string& r : roots)
      if (path.rfind(r, 0) == 0 && r.size() > best.size())
        best = r;
    return best;
  }
  Volumes::Facts Query(const std::string& root) override {
    Volumes::Facts f;
    f.known = true;
    f.name = names[root];
    return f;
  }
  Volumes::Parameters Params(const std::string&) override { return {}; }
  int Eject(const std::string&, std::string&) override { return Volumes::kEjected; }
};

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
