/*
 * Checks the translucent tool window: the colours it shares, how it opens and paints, and how
 * mouse presses close, move or resize it. The panel and control colours are static and built on
 * first use from the stored transparency, so the fixture clears them before and after each test.
 * Mouse tests press in window coordinates, drag in screen coordinates and then compare the
 * geometry. Painting tests grab the window into an image and read single pixels.
 */
#include "uikit/windows/HUDWindow.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CFPreferences.h"
#include "platform/corefoundation/CarbonCore.h"
#include "tests/foundation_bridge/PreferencesScope.h"
#include "tests/uikit/windows/WindowTestSupport.h"

namespace {

class TestHUD : public MouseDriven<HUDWindow> {
public:
  int paints = 0;
  int opens = 0;

protected:
  void Event_Open() override { ++opens; }
  void Event_Paint(::Graphics&) override { ++paints; }
};

class HUDWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Without this, a colour built by an earlier test would be returned and the preference of the
    // current one would not be read.
    HUDWindow::ResetColorsForTesting();
    otherSharedComponents::MouseDownTag = Variant();
    support.screens({WindowTestSupport::mainScreen()});
    Window::SetPlacementAllowedForTesting(1);
  }
  void TearDown() override {
    HUDWindow::ResetColorsForTesting();
    // Zero ends the version override, so that a test posing as an older system does not affect the
    // next.
    SetSystemVersionForTesting(0);
  }
  // Both members are built before SetUp and destroyed after TearDown, so the resets there run
  // while they still exist.
  PreferencesScope preferences;
  WindowTestSupport support;
};

int grey(QRgb p) {
  // Scales red by 255 / alpha, which leaves it unchanged at alpha 255. A fully transparent pixel
  // gives 0 instead of a division by zero.
  return qAlpha(p) ? qRed(p) * 255 / qAlpha(p) : 0;
}

} // namespace

TEST_F(HUDWindowTest, WithoutThePreferenceThePanelIsBlackAtEightTenths) {
  EXPECT_FLOAT_EQ(HUDWindow::HUDColor()->Alpha(), 0.8f);
  EXPECT_FLOAT_EQ(HUDWindow::HUDColor()->Red(), 0.0f);
  EXPECT_NEAR(HUDWindow::ControlHUDColor()->Alpha(), 0.848f, 1e-5);
  EXPECT_NE(HUDWindow::ControlHUDColor(), HUDWindow::HUDColor());
  TestHUD w;
  w.Title("Info");
  w.resize(200, 150);
  w.OpenNow();
  const QImage shot = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // 0.8 * 255 = 204.
  EXPECT_NEAR(qAlpha(shot.pixel(100, 100)), 204, 1);
  EXPECT_EQ(grey(shot.pixel(100, 100)), 0);
  // 0.76 * 255 = 193.8, hence 194.
  EXPECT_NEAR(grey(shot.pixel(11, 4)), 194, 2); // the close box, grey 0.76
  EXPECT_EQ(qAlpha(shot.pixel(11, 4)), 255);
  EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0); // outside the rounded corner
  EXPECT_EQ(w.paints, 1);
}

TEST_F(HUDWindowTest, BeforeLionTheControlColourIsThePanelColourItself) {
  SetSystemVersionForTesting(0x1060);
  // Must be read before HUDColor runs: building the panel colour is what sets the control colour,
  // and until then it is null.
  EXPECT_EQ(HUDWindow::ControlHUDColor(), nullptr);
  const CGColorPtr panel = HUDWindow::HUDColor();
  EXPECT_EQ(HUDWindow::ControlHUDColor(), panel);
}

TEST_F(HUDWindowTest, TransparencyReplacesTheColourAndStoresThePreference) {
  // Builds the colours first, so that there is an old control colour to compare with after the
  // change.
  HUDWindow::HUDColor();
  const CGColorPtr control = HUDWindow::ControlHUDColor();
  HUDWindow::Transparency(0.5f);
  EXPECT_FLOAT_EQ(HUDWindow::HUDColor()->Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(HUDWindow::Transparency(), 0.5f);
  // Only the panel colour is replaced; the control colour stays the same object.
  EXPECT_EQ(HUDWindow::ControlHUDColor(), control);
  CFTypeRef stored = CFPreferences::CopyAppValue(std::make_shared<CFString>("HUDTransparency"));
  EXPECT_FLOAT_EQ(CFNumber::ConvertToSingle(stored, false), 0.5f);
  // With the cached colours gone, 0.5 can only come back from the stored preference.
  HUDWindow::ResetColorsForTesting();
  EXPECT_FLOAT_EQ(HUDWindow::HUDColor()->Alpha(), 0.5f);
}

TEST_F(HUDWindowTest, ATransparencyThatIsNoNumberGivesTheDefault) {
  // Written before the first HUDColor call, because a colour that is already built would hide the
  // stored value.
  CFPreferences::StringValue("HUDTransparency") = "half";
  EXPECT_FLOAT_EQ(HUDWindow::HUDColor()->Alpha(), 0.8f);
}

TEST_F(HUDWindowTest, OpeningMakesTheWindowTranslucentAndUntitled) {
  TestHUD w;
  w.show();
  EXPECT_EQ(w.opens, 1);
  EXPECT_TRUE(w.testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool));
}

// The cases sit on the edges of the hit areas. The close box takes x 6 to 17 and y 4 to 15, both
// ends included. The grip begins 19 pixels from the right and bottom edges and counts only when
// ResizableHUD is set; the other points move the window.
TEST_F(HUDWindowTest, PressesHitTheCloseBoxTheGripOrMove) {
  struct Case {
    int x, y;
    bool resizable;
    const char* expect;
  } cases[] = {
      {6, 4, false, "close"},
      {17, 15, false, "close"},
      {5, 10, false, "move"},
      {18, 10, false, "move"},
      {10, 3, false, "move"},
      {10, 16, false, "move"},
      {300 - 19, 200 - 19, true, "resize"},
      {300 - 20, 200 - 10, true, "move"},
      {300 - 19, 200 - 19, false, "move"},
  };
  for (const Case& c : cases) {
    // A new window for each case, since a close case ends the one it used.
    TestHUD w;
    w.ResizableHUD = c.resizable;
    w.setGeometry(100, 100, 300, 200);
    w.show();
    w.press(c.x, c.y);
    // The window stands at (100, 100), so this puts the pointer 40 right of and 30 below the
    // press. A move shifts the origin by that much. A resize puts the corner under the pointer:
    // pressed at (281, 181), the size becomes 321 by 211, not 340 by 230.
    w.dragTo(100 + c.x + 40, 100 + c.y + 30);
    const std::string expect = c.expect;
    const QRect at = w.geometry();
    if (expect == "move")
      EXPECT_EQ(at, QRect(140, 130, 300, 200)) << c.x << "," << c.y;
    else if (expect == "resize")
      EXPECT_EQ(at, QRect(100, 100, c.x + 40, c.y + 30)) << c.x << "," << c.y;
    else
      EXPECT_EQ(at, QRect(100, 100, 300, 200)) << c.x << "," << c.y;
    w.release(c.x, c.y);
    EXPECT_EQ(w.IsClosed(), expect == "close") << c.x << "," << c.y;
    EXPECT_EQ(otherSharedComponents::MouseDownTag.IntegerValue(), -1);
  }
}

TEST_F(HUDWindowTest, ACloseBoxReleasedOutsideKeepsTheWindowAndDrawsPressedMeanwhile) {
  TestHUD w;
  w.resize(200, 150);
  w.show();
  w.press(10, 10);
  const QImage pressed = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // The same pixel is grey 194 while the box is not pressed.
  EXPECT_NEAR(grey(pressed.pixel(11, 4)), 255, 1);
  // x = 30 lies beyond the box's last column, 17.
  w.release(30, 10);
  EXPECT_FALSE(w.IsClosed());
}

TEST_F(HUDWindowTest, MovesStopAtTheScreensTopAndResizesAtTheLimits) {
  TestHUD w;
  w.ResizableHUD = true;
  w.MinWidth(150);
  w.MaxHeight(260);
  w.setGeometry(100, 100, 300, 200);
  w.show();
  w.press(50, 10);
  // The grab offset is kept: x = -500 - 50 = -550. y would be 15 - 10 = 5, but is held at 22, the
  // top of the usable screen area.
  w.dragTo(-500, 15);
  EXPECT_EQ(w.geometry().topLeft(), QPoint(-550, 22));
  // There is no such stop at the bottom: y = 2000 - 10 = 1990.
  w.dragTo(100, 2000);
  EXPECT_EQ(w.geometry().topLeft(), QPoint(50, 1990));
  w.release(50, 10);

  w.setGeometry(100, 100, 300, 200);
  w.press(295, 195);
  // The pointer asks for 150 - 100 = 50 by 500 - 100 = 400; the minimum width raises 50 to 150 and
  // the maximum height cuts 400 to 260.
  w.dragTo(150, 500);
  EXPECT_EQ(w.geometry(), QRect(100, 100, 150, 260));
  w.release(0, 0);
}

TEST_F(HUDWindowTest, AFrozenBackgroundPaintsNothing) {
  TestHUD w;
  w.resize(100, 80);
  w.OpenNow();
  // When set, neither the panel nor Event_Paint draws, so the centre stays fully transparent.
  w.freezeBackground = true;
  const QImage shot = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(w.paints, 0);
  EXPECT_EQ(qAlpha(shot.pixel(50, 50)), 0);
}
