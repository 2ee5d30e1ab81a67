// Window behaviour that needs a real X server: run by xvfb-run-test.sh, with
// openbox for the WithWindowManager cases and without it for the others. The
// pointer is driven by xdotool, as a user's would be.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "tests/uikit/windows/WindowTestSupport.h"
#include "tests/support/WindowSystem.h"
#include "uikit/windows/CGHUDScrollBar.h"
#include "uikit/windows/HUDWindow.h"
#include "uikit/windows/ifkWindow.h"

namespace {

// The limit for each wait in milliseconds; a wait ends as soon as its condition holds.
constexpr int kWait = 10000;

void xdotool(const QStringList& args) {
  // A fatal assertion returns from the function it stands in and compiles only where that returns
  // void, so a failure here ends this helper and not the calling test.
  ASSERT_EQ(QProcess::execute("xdotool", args), 0) << args.join(' ').toStdString();
}

void pointerTo(int x, int y) {
  xdotool({"mousemove", QString::number(x), QString::number(y)});
}

// Counts presses so that a drag can wait until one has arrived, and returns false so that the base
// class still handles the press itself.
class PressLogWindow : public ifkWindow {
public:
  int presses = 0;

protected:
  bool Event_MouseDown(int, int) override {
    ++presses;
    return false;
  }
};

// Shows the window and waits until the server has mapped it and the
// manager, where one runs, has taken it on.
void showAndWait(ifkWindow& w) {
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, kWait));
  if (WindowSystem::ManagerRuns()) {
    ASSERT_TRUE(WindowSystem::WaitFramed(w));
  }
}

// Presses at the global point, drags to the other in steps (each once the one
// before has been seen), releases and waits until the window has arrived. A
// window manager that moves the window tells it where it went only when the
// move ends.
void dragFromTo(PressLogWindow& w, QPoint from, QPoint to, const std::function<bool()>& arrived) {
  pointerTo(from.x(), from.y());
  // The pointer is moved by another process, so its new position has to be seen before the button
  // goes down, or the press could land at the old place.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == from; }, kWait));
  // Read before the press is sent; a later reading could already include it, and the wait would
  // then time out.
  const int before = w.presses;
  xdotool({"mousedown", "1"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.presses > before; }, kWait));
  for (int step = 1; step <= 4; ++step) {
    // Multiplying before dividing makes the fourth step land exactly on the target, whatever
    // rounding the earlier steps had.
    const QPoint p = from + (to - from) * step / 4;
    pointerTo(p.x(), p.y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == p; }, kWait));
  }
  xdotool({"mouseup", "1"});
  EXPECT_TRUE(QTest::qWaitFor(arrived, kWait)) << "the window did not follow the pointer";
}

void screenshot(const char* name) {
  const QString dir = qEnvironmentVariable("PD_SCREENSHOT_DIR", QDir::tempPath());
  // The exit status is ignored, so a picture that cannot be taken does not fail a test.
  QProcess::execute("import", {"-window", "root", dir + "/" + name});
}

// Both aliases below are this same fixture. TEST_F takes the suite name from the alias as written,
// which lets the cases with and without a window manager be selected by name.
class XvfbTest : public ::testing::Test {
protected:
  void SetUp() override { ifkWindow::windowMenuItemCount = 0; }
  WindowTestSupport support;
};

using WithWindowManager = XvfbTest;
using WithoutWindowManager = XvfbTest;

} // namespace

TEST_F(WithWindowManager, ADarkWindowDraggedByItsBandMoves) {
  PressLogWindow w;
  w.Title("Quick Look");
  w.setGeometry(200, 200, 400, 300);
  w.Style(1);
  showAndWait(w);
  // Positions are measured from where the window really is once shown, as a manager may have
  // adjusted it.
  const QRect start = w.geometry();
  const QPoint expected = start.topLeft() + QPoint(150, 100);
  // The press at (150, 8) is in the top band but well clear of the close box. The window has to
  // travel as far as the pointer, 300 - 150 = 150 across and 108 - 8 = 100 down.
  dragFromTo(w, start.topLeft() + QPoint(150, 8), start.topLeft() + QPoint(300, 108),
             [&] { return w.geometry().topLeft() == expected; });
  EXPECT_EQ(w.geometry().topLeft(), expected);
  EXPECT_EQ(w.geometry().size(), start.size());
}

TEST_F(WithWindowManager, ItsGripResizesWithinTheLimits) {
  PressLogWindow w;
  w.setGeometry(200, 200, 400, 300);
  w.MaxWidth(520);
  w.MinHeight(200);
  w.Style(1);
  showAndWait(w);
  const QRect start = w.geometry();
  const QPoint grip = start.topLeft() + QPoint(start.width() - 5, start.height() - 5);
  // Unlimited, the size would become 800 by 50; the limits make it 520 by 200 while the top left
  // corner stays put.
  dragFromTo(w, grip, grip + QPoint(400, -250),
             [&] { return w.width() == 520 && w.height() == 200; });
  EXPECT_EQ(w.size(), QSize(520, 200));
  EXPECT_EQ(w.geometry().topLeft(), start.topLeft());
}

TEST_F(WithWindowManager, SavedFramesComeBackAndOneOffScreenSlidesBack) {
  ifkWindow kept;
  kept.Title("Kept");
  // This frame lies wholly on the screen, so it has to come back unchanged.
  kept.Dimensions("150 160 500 350");
  showAndWait(kept);
  EXPECT_TRUE(QTest::qWaitFor([&] { return kept.geometry() == QRect(150, 160, 500, 350); }, kWait))
      << kept.Dimensions();

  ifkWindow lost;
  lost.Title("Lost");
  QLabel label("Saved off the screen", &lost);
  label.setGeometry(20, 20, 300, 20);
  QLineEdit field("slid back", &lost);
  field.setGeometry(20, 50, 200, 22);
  lost.Style(1);
  // Applied after the style, so the saved height of 350 replaces the height the style added. The
  // window's middle, -1200 + 250 = -950, is off the screen, so it gets centred.
  lost.Dimensions("-1200 -800 500 350");
  showAndWait(lost);
  const Screen s = ScreenAt(0);
  const int left = s.AvailableLeft + (s.AvailableWidth - 500) / 2;
  // The 23 pixels for a title bar are counted even though this style shows none.
  const int top = s.AvailableTop + (s.AvailableHeight - lost.Height() - 23) / 3 + 23;
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return lost.geometry().topLeft() == QPoint(left, top); }, kWait))
      << lost.Dimensions();
  WindowSystem::Drawn(lost);
  screenshot("windows-saved-frames.png");
}

TEST_F(WithWindowManager, AHUDPaletteShowsItsChromeAndScrollBar) {
  HUDWindow hud;
  hud.Title("Info");
  hud.ResizableHUD = true;
  hud.setGeometry(300, 250, 260, 320);
  // No assertion covers the scroll bar; the screenshot is what shows it.
  CGHUDScrollBar bar(&hud);
  bar.setGeometry(240, 24, 14, 270);
  bar.Maximum(120);
  bar.Value(40);
  hud.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&hud, kWait));
  EXPECT_TRUE(hud.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(QTest::qWaitFor([&] { return hud.geometry() == QRect(300, 250, 260, 320); }, kWait));
  WindowSystem::Drawn(hud);
  screenshot("windows-hud.png");
}

// With no manager running to carry out a move, the window has to follow the pointer itself, here
// by 120 across and 60 down.
TEST_F(WithoutWindowManager, ADragMovesTheWindowByItsOwnFallback) {
  PressLogWindow w;
  w.setGeometry(200, 200, 400, 300);
  w.Style(1);
  showAndWait(w);
  const QRect start = w.geometry();
  const QPoint expected = start.topLeft() + QPoint(120, 60);
  dragFromTo(w, start.topLeft() + QPoint(150, 8), start.topLeft() + QPoint(270, 68),
             [&] { return w.geometry().topLeft() == expected; });
  EXPECT_EQ(w.geometry().topLeft(), expected);
}
