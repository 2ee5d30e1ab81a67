/*
 * Checks where a window ends up when a saved frame is applied, when it is brought back onto a
 * screen and when it is resized around an anchor. The fixture supplies a fake screen and forces
 * placement on, so expected positions can be worked out by hand. They follow two rules: a window
 * judged to be off is centred, while one that merely sticks out is shrunk and slid by as little as
 * needed. The arithmetic counts a 23-pixel title bar above the content rectangle.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "platform/framework/Toolbar.h"
#include "tests/uikit/windows/WindowTestSupport.h"
#include "uikit/windows/ifkWindow.h"

namespace {

class PlacementTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The counter is static and would otherwise carry over from the previous test.
    ifkWindow::windowMenuItemCount = 0;
    support.screens({WindowTestSupport::mainScreen()});
    Window::SetPlacementAllowedForTesting(1);
  }
  WindowTestSupport support;
};

} // namespace

TEST_F(PlacementTest, TheSavedFrameIsTheContentRectangle) {
  ifkWindow w;
  w.setGeometry(120, 80, 900, 640);
  EXPECT_EQ(w.Dimensions(), "120 80 900 640");
  w.setGeometry(-300, -40, 900, 640);
  EXPECT_EQ(w.Dimensions(), "-300 -40 900 640");
}

TEST_F(PlacementTest, SavedFramesApplyFieldByFieldThenFitTheScreen) {
  // Fields are left, top, width and height, split at single spaces, and a blank frame changes
  // nothing. In "10 10 800 600" the frame top is 10 - 23 = -13, above the usable area, so the
  // window is centred: left (1440 - 800) / 2 = 320, top 22 + (878 - 600 - 23) / 3 + 23 = 130.
  struct Case {
    const char* frame;
    int minWidth;
    QRect expected;
  } cases[] = {
      {"", 64, QRect(500, 300, 600, 400)},
      {"     ", 64, QRect(500, 300, 600, 400)},
      {"300 200", 400, QRect(300, 200, 600, 400)},
      {"10 10 800 600", 64, QRect(320, 130, 800, 600)},
      // Left 10, top 0, width 20 (below the minimum), height 800; then slid back.
      {"10  20 800 600", 64, QRect(420, 63, 600, 800)},
      // A width equal to the minimum or the maximum stays as it was.
      {"500 300 64 400", 64, QRect(500, 300, 600, 400)},
      {"500 300 32000 400", 64, QRect(500, 300, 600, 400)},
  };
  for (const Case& c : cases) {
    ifkWindow w;
    w.MinWidth(c.minWidth);
    w.setGeometry(500, 300, 600, 400);
    w.Dimensions(c.frame);
    EXPECT_EQ(w.geometry(), c.expected) << "\"" << c.frame << "\"";
  }
}

TEST_F(PlacementTest, OnlyTheTitleBarAndTheMiddleDecideWhetherAWindowIsOff) {
  // A window counts as off when its frame top leaves the range 22 to 900 or its horizontal middle
  // leaves 0 to 1440, with both ends still on. Top 45 puts the frame at 22 and stays; top 44 puts
  // it at 21 and moves.
  struct Case {
    QRect at;
    bool toolbar;
    bool moves;
  } cases[] = {
      {QRect(100, 22 + 878 + 23, 400, 300), false, false}, // frame top on the bottom edge
      {QRect(100, 22 + 878 + 24, 400, 300), false, true},
      {QRect(-200, 100, 400, 300), false, false}, // middle on the left edge
      {QRect(1440 - 200, 100, 400, 300), false, false},
      {QRect(1440 - 199, 100, 400, 300), false, true},
      {QRect(1440 - 300, 100, 500, 300), false, false}, // 40 % off the right edge
      {QRect(100, 45, 400, 300), false, false},
      {QRect(100, 44, 400, 300), false, true},
      // A toolbar lies inside the content: the frame above it is the title bar alone.
      {QRect(100, 45, 400, 300), true, false},
      {QRect(100, 44, 400, 300), true, true},
  };
  for (const Case& c : cases) {
    ifkWindow w;
    std::unique_ptr<Toolbar> bar;
    if (c.toolbar)
      bar = std::make_unique<Toolbar>(&w);
    w.setGeometry(c.at);
    w.EnsureIsOnScreen(-1);
    EXPECT_EQ(w.geometry() != c.at, c.moves) << c.at.x() << "," << c.at.y();
    if (c.moves) {
      EXPECT_EQ(w.Left(), (1440 - c.at.width()) / 2);
      // A third of the spare height goes above the frame: 22 + 555 / 3 = 207, so the content
      // starts at 230.
      const int frameTop = 22 + (878 - 300 - 23) / 3;
      EXPECT_EQ(w.Top(), frameTop + 23);
      EXPECT_EQ(w.Height(), 300);
    }
  }
}

TEST_F(PlacementTest, ASavedFrameFitsInsideTheUsableArea) {
  // These windows are not off, so they slide instead of being centred. The first shrinks to 1024
  // by 768 - 23 = 745 before its left edge moves to 0; the second goes to left 1024 - 700 = 324
  // and top 768 - 400 = 368.
  struct Case {
    const char* frame;
    int minWidth;
    QRect expected;
  } cases[] = {
      // Saved on a larger screen: the size fits first, then the place.
      {"-138 200 1300 900", 64, QRect(0, 23, 1024, 745)},
      {"600 500 700 400", 64, QRect(324, 368, 700, 400)},
      {"-50 300 500 400", 64, QRect(0, 300, 500, 400)},
      // Wider than the screen even at its minimum: the left edge and the title bar show.
      {"300 100 1300 500", 1200, QRect(0, 100, 1200, 500)},
      // A frame on the screen comes back as it was saved, toolbar or not.
      {"100 23 800 600", 64, QRect(100, 23, 800, 600)},
  };
  support.screens({Screen{0, 0, 1024, 768, 0, 0, 1024, 768}});
  for (const bool toolbar : {false, true})
    for (const Case& c : cases) {
      ifkWindow w;
      std::unique_ptr<Toolbar> bar;
      if (toolbar)
        bar = std::make_unique<Toolbar>(&w);
      w.MinWidth(c.minWidth);
      w.setGeometry(200, 200, 600, 400);
      w.Dimensions(c.frame);
      EXPECT_EQ(w.geometry(), c.expected) << "\"" << c.frame << "\" toolbar " << toolbar;
      const std::string saved = w.Dimensions();
      // Applying a frame that already fits must change nothing, or a window would creep with each
      // save and restore.
      w.Dimensions(saved);
      EXPECT_EQ(w.Dimensions(), saved) << "restored as saved";
    }
}

TEST_F(PlacementTest, TheScreenIsTheOneHoldingMostOfTheWindow) {
  support.screens(
      {WindowTestSupport::mainScreen(), Screen{1440, 0, 1024, 768, 1440, 0, 1024, 768}});
  ifkWindow w;
  // 140 of its 400 pixels lie on screen 0 and 260 on screen 1.
  w.setGeometry(1300, 100, 400, 300);
  EXPECT_EQ(w.isOnScreen(), 1);
  w.setGeometry(1200, 100, 400, 300);
  EXPECT_EQ(w.isOnScreen(), 0);
  // The frame top is -13, so the window is centred, but on its own screen and not on the main one.
  w.setGeometry(1600, 10, 400, 300);
  w.EnsureIsOnScreen(-1);
  EXPECT_EQ(w.geometry(), QRect(1440 + 312, (768 - 300 - 23) / 3 + 23, 400, 300));
}

TEST_F(PlacementTest, SmoothResizeKeepsItsAnchor) {
  // Both sides shrink by 100, so an anchored right or bottom edge shifts the corner by 100 and a
  // centred axis by 50. The unknown anchor 9 acts like 0, the top left.
  struct Case {
    int anchor;
    QPoint topLeft;
  } cases[] = {
      {0, {100, 100}}, {1, {200, 100}}, {2, {100, 200}}, {3, {200, 200}}, {4, {150, 100}},
      {5, {100, 150}}, {6, {150, 200}}, {7, {200, 150}}, {8, {150, 150}}, {9, {100, 100}},
  };
  for (const Case& c : cases) {
    ifkWindow w;
    w.setGeometry(100, 100, 600, 500);
    w.SmoothResize(500, 400, c.anchor);
    EXPECT_EQ(w.geometry(), QRect(c.topLeft, QSize(500, 400))) << "anchor " << c.anchor;
  }
}

TEST_F(PlacementTest, ACentredResizeStays30PixelsBelowTheMenuBar) {
  ifkWindow w;
  w.setGeometry(-50, 40, 300, 200);
  // Centring alone would give left -50 - 100 = -150 and top 40 - 100 = -60; both are then limited.
  w.SmoothResize(500, 400, 8);
  EXPECT_EQ(w.Top(), 22 + 30);
  EXPECT_EQ(w.Left(), 0);
}

TEST_F(PlacementTest, WithoutPlacementFramesRestoreTheSizeAndRememberThePosition) {
  Window::SetPlacementAllowedForTesting(0);
  ifkWindow w;
  w.setGeometry(0, 0, 600, 400);
  w.Dimensions("-900 -700 500 300");
  // Dimensions returns the remembered position, while geometry shows that only the size was
  // applied.
  EXPECT_EQ(w.Dimensions(), "-900 -700 500 300");
  EXPECT_EQ(w.geometry(), QRect(0, 0, 500, 300));
  w.EnsureIsOnScreen(-1);
  EXPECT_EQ(w.Dimensions(), "-900 -700 500 300");
  // Anchor 3 would normally shift the corner by 50 each way; here the remembered position must
  // stay.
  w.SmoothResize(450, 350, 3);
  EXPECT_EQ(w.Dimensions(), "-900 -700 450 350");
}
