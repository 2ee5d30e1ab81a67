/*
 * Builds the fixture for the sidebar tests: a 200 by 300 sidebar over a faked list of mounted
 * volumes. Sections and mounts are added on request, and rows appear only once a test rebuilds the
 * list.
 */
#include "tests/sidebar/SidebarTestSupport.h"

#include "platform/framework/Picture.h"

void SidebarTest::SetUp() {
  AppTest::SetUp();
  volumes = std::make_shared<FakeVolumes>();
  Volumes::SetBackendForTesting(volumes);
  bar = std::make_unique<Sidebar>();
  bar->resize(200, 300);
}

void SidebarTest::TearDown() {
  // The sidebar goes first, while the fake volumes it was made with are still in place.
  bar.reset();
  Volumes::SetBackendForTesting(nullptr);
  AppTest::TearDown();
}

void SidebarTest::addSections() {
  iphoto = std::make_shared<SideBarCollection>();
  iphoto->Caption = "IPHOTO";
  iphoto->Visible = false;
  iphoto->ItemsVisible = true;
  devices = std::make_shared<SideBarCollection>();
  devices->Caption = Sidebar::kDevices();
  devices->ItemsVisible = true;
  places = std::make_shared<SideBarCollection>();
  places->Caption = Sidebar::kPlaces();
  places->ItemsVisible = true;
  // The order here is the order of the rows, and index 2 is the places section in calls that take
  // a section's number.
  bar->item = {iphoto, devices, places};
}

SideBarItemRef SidebarTest::place(const std::string& caption, const FolderItemRef& folder,
                                  const QImage& icon) {
  auto entry = std::make_shared<SideBarItem>();
  entry->Caption = caption;
  entry->Tag = Variant(folder);
  if (!icon.isNull())
    entry->icon = Picture::FromQImage(icon);
  return entry;
}

void SidebarTest::mount(const std::string& name) {
  const std::string root = makeFolder("volumes/" + name)->NativePath();
  // Changes the fake backend only; the sidebar notices at its next rebuild or poll.
  volumes->roots.push_back(root);
  volumes->names[root] = name;
}
