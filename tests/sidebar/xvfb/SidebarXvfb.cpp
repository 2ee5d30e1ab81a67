// The sidebar on a real X server with openbox (run by xvfb-run-test.sh),
// filled as the main window fills it: the default places and a device with
// its eject button. A picture is saved for review when PD_SCREENSHOT_DIR is set.
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

#include "document/VolumeItem.h"
#include "platform/framework/SpecialFolder.h"
#include "sidebar/ThreadediPhotoReader.h"
#include "sidebar/iPhotoAlbum.h"
#include "tests/sidebar/SidebarTestSupport.h"
#include "tests/support/WindowSystem.h"

namespace {

class OnScreen : public SidebarTest {};

// Fills the sidebar by hand, shows it in a framed window and takes a picture of the screen. Apart
// from the waits for the read, the frame and the focus, the check is that the picture is not
// empty.
TEST_F(OnScreen, TheDefaultPlacesAndADeviceAreDrawnAsASourceList) {
  addSections();
  mount("USB Stick");
  const QImage folder =
      QApplication::style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16).toImage();
  for (const char* name : {"Pictures", "Desktop", "Documents", "Downloads", "Plumora Duvida"})
    places->AddItem(place(name, makeFolder(std::string("home/") + name), folder));
  // The iPhoto section as the main window fills it after a read.
  ThreadediPhotoReader reader;
  reader.LoadIcons(SpecialFolder::Resources()->Child("Icons"));
  reader.iPhotoLibrary =
      makeFile("AlbumData.xml",
               "<plist><dict><key>List of Albums</key><array>"
               "<dict><key>albumName</key><string>Photos</string><key>Master</key><true/></dict>"
               "<dict><key>albumName</key><string>Last Import</string><key>Album Type</key>"
               "<string>Special Roll</string></dict>"
               "<dict><key>albumName</key><string>Flagged</string><key>Album Type</key>"
               "<string>Shelf</string></dict></array></dict></plist>");
  // Made before LoadLibrary, and the signal needs the event loop to arrive, so wait() cannot miss
  // it.
  QSignalSpy completed(&reader, &ThreadediPhotoReader::Completed);
  reader.LoadLibrary();
  ASSERT_TRUE(completed.wait(10000));
  iphoto->Visible = true;
  // Library counts from 1 and opens with the events album, which is there even though this file
  // lists no events. Four entries are added, each with its album as the tag.
  for (int i = 1; i <= reader.Library->Count(); ++i) {
    auto album = reader.Library->Item(i).As<iPhotoAlbum>();
    auto entry = std::make_shared<SideBarItem>();
    entry->Caption = album->Name;
    entry->icon = album->Icon;
    entry->Tag = Variant(album);
    iphoto->AddItem(entry);
  }
  // Called for entries of any kind. Just those tagged with a volume get the eject picture, chosen
  // by index; for the rest, such as the albums, it returns false and draws nothing.
  bar->DrawExtendedIcon = [](const SideBarItemRef& e, int32_t index, ::Graphics& g, int32_t x,
                             int32_t y, int32_t, int32_t) {
    if (!e->Tag.As<VolumeItem>())
      return false;
    g.Handle()->drawImage(x, y, Sidebar::EjectIcon()[size_t(index)]);
    return true;
  };
  QWidget window;
  window.resize(200, 480);
  bar->setParent(&window);
  bar->setGeometry(0, 0, 200, 480);
  bar->updateList();
  window.show();
  ASSERT_TRUE(WindowSystem::WaitFramed(window));
  // The selected row is drawn after this, so the window has to be active first for the picture to
  // show it as it looks with the focus.
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 10000));
  bar->ListIndex(13); // a place
  WindowSystem::Drawn(window);
  // Takes the frame of the window manager and two more pixels on each side, cut from the whole
  // screen, as grabbing the widget alone would leave the frame out.
  const QRect r = window.frameGeometry().adjusted(-2, -2, 2, 2);
  const QImage shot = QGuiApplication::primaryScreen()
                          ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                          .toImage();
  ASSERT_FALSE(shot.isNull());
  if (const char* dir = std::getenv("PD_SCREENSHOT_DIR"))
    shot.save(QString::fromUtf8(dir) + "/sidebar.png");
  // The window is a local variable and deletes its children, so the bar is taken out of it first.
  // The fixture then gives up its ownership and the event loop deletes the bar later, which leaves
  // one owner at each step.
  bar->setParent(nullptr);
  bar.release()->deleteLater();
}

} // namespace
