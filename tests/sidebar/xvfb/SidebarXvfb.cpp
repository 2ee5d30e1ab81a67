// The sidebar on a real X server with openbox (run by xvfb-run-test.sh),
// filled as the main window fills it: the default places and a device with
// its eject button. A picture is saved for review when PD_SCREENSHOT_DIR is set.
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

#include "document/VolumeItem.h"
#include "platform/framework/SpecialFolder.h"
#include "tests/sidebar/SidebarTestSupport.h"

namespace {

class OnScreen : public SidebarTest {};

TEST_F(OnScreen, TheDefaultPlacesAndADeviceAreDrawnAsASourceList) {
  addSections();
  mount("USB Stick");
  const QImage folder =
      QApplication::style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16).toImage();
  for (const char* name : {"Pictures", "Desktop", "Documents", "Downloads", "Plumora Duvida"})
    places->AddItem(place(name, makeFolder(std::string("home/") + name), folder));
  bar->DrawExtendedIcon = [](const SideBarItemRef& e, int32_t index, ::Graphics& g, int32_t x,
                             int32_t y, int32_t, int32_t) {
    if (!e->Tag.As<VolumeItem>())
      return false;
    g.Handle()->drawImage(x, y, Sidebar::EjectIcon()[size_t(index)]);
    return true;
  };
  QWidget window;
  window.resize(200, 360);
  bar->setParent(&window);
  bar->setGeometry(0, 0, 200, 360);
  bar->updateList();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
  bar->ListIndex(7); // the first place
  QTest::qWait(300);
  const QRect r = window.frameGeometry().adjusted(-2, -2, 2, 2);
  const QImage shot = QGuiApplication::primaryScreen()
                          ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                          .toImage();
  ASSERT_FALSE(shot.isNull());
  if (const char* dir = std::getenv("PD_SCREENSHOT_DIR"))
    shot.save(QString::fromUtf8(dir) + "/sidebar.png");
  bar->setParent(nullptr);
  bar.release()->deleteLater();
}

} // namespace
