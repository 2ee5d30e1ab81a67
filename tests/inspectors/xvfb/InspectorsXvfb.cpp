// The quick look and the file information panel on a real X server with a
// window manager (run by tests/uikit/xvfb/xvfb-run-test.sh): the full-screen
// view covers the screen, the normal window and the panel keep their own
// chrome, Escape and Close Window close the active panel, and after a tap
// neither window follows the pointer, with screenshots in PD_SCREENSHOT_DIR
// for review.
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "inspectors/FileInfoWindow.h"
#include "inspectors/QuickLookWindow.h"
#include "tests/inspectors/InspectorsTestSupport.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowSystem.h"

namespace {

constexpr int kWait = 10000;

void expectBox(const CGRect& r, double x, double y, double w, double h) {
  EXPECT_DOUBLE_EQ(r.origin.x, x);
  EXPECT_DOUBLE_EQ(r.origin.y, y);
  EXPECT_DOUBLE_EQ(r.size.width, w);
  EXPECT_DOUBLE_EQ(r.size.height, h);
}

// Keeps the quick look's geometry and pictures to ourselves: no stored frame.
class WithWindowManager : public InspectorTest {
protected:
  void SetUp() override {
    InspectorTest::SetUp();
    Window::SetPlacementAllowedForTesting(-1);
  }
};

TEST_F(WithWindowManager, TheFullScreenViewCoversTheScreen) {
  QuickLookWindow& q = QuickLookWindow::Instance();
  q.DisplayFile(Variant(TaggedJpeg("photo.jpg", 1600, 1200, {})), false, "");
  q.Show();
  ASSERT_TRUE(WindowSystem::WaitFramed(q));
  WindowSystem::Drawn(q);
  SaveScreenshot("quicklook-window.png");
  const QRect normal = q.frameGeometry();
  EXPECT_EQ(q.geometry(), normal) << "the chrome is the window's own";

  QTest::keyClick(&q.EditField1, Qt::Key_F);
  QuickLookWindow* view = q.OpenedFullScreenView();
  ASSERT_TRUE(view);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view, kWait));
  const QRect screen = view->screen()->geometry();
  const bool covers = QTest::qWaitFor([&] { return view->geometry() == screen; }, kWait) &&
                      WindowSystem::ManagerSync();
  WindowSystem::Drawn(*view);
  SaveScreenshot("quicklook-fullscreen.png");
  ASSERT_TRUE(covers) << view->geometry().x() << "," << view->geometry().y() << " "
                      << view->geometry().width() << "x" << view->geometry().height() << " state "
                      << int(view->windowState());
  EXPECT_EQ(screen.size(), QSize(1440, 900));
  expectBox(view->iconFullScreenLocation, 670, 800, 42, 40);
  expectBox(view->iconCloseLocation, 732, 804, 33, 33);

  QTest::keyClick(&view->EditField1, Qt::Key_F);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }, kWait));
  EXPECT_TRUE(q.isVisible());
  QTest::keyClick(&q.EditField1, Qt::Key_Space);
  EXPECT_FALSE(app().QuickLookOpen);
}

TEST_F(WithWindowManager, ThePanelDrawsItsOwnChrome) {
  const std::map<std::string, std::string> tags = {
      {"Exif.Image.Make", "Canon"},
      {"Exif.Image.Model", "Canon EOS 5D"},
      {"Exif.Image.Artist", "<b>x</b>"},
      {"Exif.Photo.FNumber", "28/10"},
      {"Exif.Photo.ExposureTime", "1/250"},
      {"Exif.Photo.ISOSpeedRatings", "1600"},
      {"Exif.Photo.FocalLength", "50/1"},
      {"Exif.Photo.ExposureBiasValue", "-67/100"},
      {"Exif.Photo.DateTimeOriginal", "2024:05:17 14:30:00"},
      {"Xmp.xmp.Rating", "3"},
  };
  FileInfoWindow& w =
      FileInfoWindow::Show(TaggedJpeg("IMG_0001.jpg", 1200, 800, tags, "Studio RGB"));
  w.Left(80);
  w.Top(60);
  ASSERT_TRUE(WindowSystem::WaitFramed(w));
  EXPECT_EQ(w.frameGeometry(), w.geometry()) << "no system frame";
  EXPECT_EQ(w.width(), 350);
  WindowSystem::Drawn(w);
  SaveScreenshot("fileinfo-panel.png");
  w.Close();
}

// Moves the pointer on the X server; the button as given ("" leaves it alone).
bool pointer(QPoint at, const QString& button = {}) {
  QStringList args{"mousemove", QString::number(at.x()), QString::number(at.y())};
  if (!button.isEmpty())
    args << button << "1";
  const bool done = QProcess::execute("xdotool", args) == 0;
  // A window that followed the pointer would have asked the manager first.
  return WindowSystem::ManagerSync() && done;
}

TEST_F(WithWindowManager, EscapeAndCloseWindowCloseTheActivePanel) {
  for (const char* key : {"Escape", "ctrl+w"}) {
    SCOPED_TRACE(key);
    FileInfoWindow& first = FileInfoWindow::Show(TaggedJpeg("first.jpg", 300, 200, {}));
    FileInfoWindow& second = FileInfoWindow::Show(TaggedJpeg("second.jpg", 300, 200, {}));
    second.Left(first.Left() + 60);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second, kWait));
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second, kWait));
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", key}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.IsClosed(); }, kWait)) << "the active one";
    EXPECT_FALSE(first.IsClosed()) << "the other stays";
    first.Close();
  }
}

TEST_F(WithWindowManager, AfterATapTheQuickLookAndThePanelMoveOnlyWithADrag) {
  QuickLookWindow& q = QuickLookWindow::Instance();
  q.DisplayFile(Variant(TaggedJpeg("photo.jpg", 800, 600, {})), false, "");
  q.Show();
  FileInfoWindow& info = FileInfoWindow::Show(TaggedJpeg("IMG_0002.jpg", 600, 400, {}));
  // Each is moved by a drag on its body and its title band.
  const std::pair<Window*, QPoint> windows[] = {{&q, QPoint(200, 150)}, {&info, QPoint(900, 120)}};
  for (const auto& [w, at] : windows) {
    SCOPED_TRACE(w->metaObject()->className());
    w->Left(at.x());
    w->Top(at.y());
    ASSERT_TRUE(WindowSystem::WaitFramed(*w));
    const QPoint start = w->pos();
    const QPoint grip = w->mapToGlobal(QPoint(w->width() / 2, w == &q ? w->height() / 3 : 8));
    ASSERT_TRUE(pointer(grip));
    // Press and release in one pair, as a touchpad's tap sends them: both are
    // on the server before the program reads either.
    QProcess tap;
    tap.start("xdotool", {"click", "1"});
    ASSERT_TRUE(tap.waitForFinished(kWait));
    ASSERT_TRUE(WindowSystem::ManagerSync());
    ASSERT_TRUE(pointer(grip + QPoint(120, 90)));
    EXPECT_EQ(w->pos(), start) << "no button held: the window stays";
    // A drag from elsewhere moves the window by the drag alone.
    const QPoint from = grip + QPoint(-40, 0);
    ASSERT_TRUE(pointer(from, "mousedown"));
    ASSERT_TRUE(pointer(from + QPoint(50, 30)));
    ASSERT_TRUE(pointer(from + QPoint(100, 70), "mouseup"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->pos() == start + QPoint(100, 70); }, kWait))
        << w->pos().x() << "," << w->pos().y();
  }
  info.Close();
  q.Close();
}

} // namespace
