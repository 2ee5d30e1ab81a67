/*
 * Exercises two colour wells in a real window: ifkColorWell, which asks a modal picker, and
 * ifkCocoaColorWell, which works with the shared colour panel. The first tests read the swatch
 * picture the well builds and the pixels it paints. The picker tests replace the dialog with a
 * lambda, while the CocoaWells fixture puts two wells side by side, since the panel and the
 * selected well are shared and only one well may be on. Tests that touch this shared state have to
 * put it back before the next one runs.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QTest>

#include "platform/cocoa/ColorPanel.h"
#include "platform/framework/SelectColor.h"
#include "tests/uikit/UikitTestSupport.h"
#include "uikit/controls/ifkCocoaColorWell.h"
#include "uikit/controls/ifkColorWell.h"
#include "uikit/windows/NSColorPanel.h"

namespace {

Color at(const PictureRef& p, int x, int y) {
  return Color::FromPixel(p->constScanLine(y)[x]);
}

TEST(ColorWell, SwatchesFrameTheColourInsideTheFace) {
  uikittest::TestWindow window;
  ifkColorWell well(&window);
  well.setGeometry(10, 10, 40, 24);
  well.show();
  EXPECT_EQ(well.Style(), 3);
  EXPECT_EQ(well.colorValue(), RGB(0, 0, 0));
  well.colorValue(RGB(255, 255, 255));
  PictureRef swatch = well.icon();
  ASSERT_TRUE(swatch);
  // The swatch is the well less 5 pixels on each side: 40 - 10 = 30 and 24 - 10 = 14.
  EXPECT_EQ(swatch->Width(), 30);
  EXPECT_EQ(swatch->Height(), 14);
  // The frame keeps the hue and saturation of the colour and lowers its value by 0.33, so white
  // gives a grey and red below gives a darker red.
  const Color frame = HSV(0, 0, 1 - 0.33, 0);
  EXPECT_EQ(at(swatch, 0, 0), frame);
  EXPECT_EQ(at(swatch, 1, 1), frame); // two pixels at the top, left and right
  EXPECT_EQ(at(swatch, 28, 5), frame);
  // Of the 14 rows, 0 and 1 are frame at the top and only row 13 is frame at the bottom, so row 12
  // is still fill.
  EXPECT_EQ(at(swatch, 15, 12), RGB(255, 255, 255)); // one at the bottom
  EXPECT_EQ(at(swatch, 15, 13), frame);
  EXPECT_EQ(at(swatch, 15, 7), RGB(255, 255, 255));
  well.colorValue(RGB(255, 0, 0));
  EXPECT_EQ(at(well.icon(), 0, 0), HSV(0, 1, 1 - 0.33, 0));
  // Drawn 5 pixels inside each edge.
  const QImage img = uikittest::Grab(well);
  EXPECT_EQ(Color::FromQColor(img.pixelColor(5, 5)), HSV(0, 1, 1 - 0.33, 0));
  EXPECT_EQ(Color::FromQColor(img.pixelColor(20, 12)), RGB(255, 0, 0));
}

TEST(ColorWell, SmallWells) {
  uikittest::TestWindow window;
  ifkColorWell well(&window);
  well.setGeometry(10, 10, 12, 12);
  well.show();
  ASSERT_TRUE(well.icon());
  EXPECT_EQ(well.icon()->Width(), 2);
  // The well is still black, whose value of 0 cannot drop by 0.33, so the frame is black too.
  EXPECT_EQ(at(well.icon(), 1, 1), HSV(0, 0, 0, 0)); // frame only
  const PictureRef kept = well.icon();
  well.resize(11, 12);
  // At 11 pixels wide only one is left inside, too few for this well, and it keeps the picture it
  // had instead of dropping it.
  well.Size(0); // a resize rebuilds only through Size
  EXPECT_EQ(well.icon(), kept);
  ifkColorWell tiny(&window);
  tiny.setGeometry(40, 10, 11, 11);
  tiny.show();
  EXPECT_FALSE(tiny.icon());

  ifkCocoaColorWell cocoa(&window);
  cocoa.setGeometry(60, 10, 11, 11);
  cocoa.show();
  ASSERT_TRUE(cocoa.icon());
  // This well builds a picture from a single pixel, 11 - 10 = 1, where ifkColorWell needs two. At
  // 10 wide nothing is left and, unlike the other well, it lets the old picture go.
  EXPECT_EQ(cocoa.icon()->Width(), 1);
  cocoa.resize(10, 11);
  cocoa.Size(0);
  EXPECT_FALSE(cocoa.icon());
}

TEST(ColorWell, ThePickerChangesTheColourOnlyWhenConfirmed) {
  uikittest::TestWindow window;
  ifkColorWell well(&window);
  well.setGeometry(10, 10, 40, 24);
  well.show();
  int changed = 0;
  well.Changed = [&] { ++changed; };
  well.colorValue(RGB(1, 2, 3));
  EXPECT_EQ(changed, 0);
  std::string prompt;
  bool confirm = false;
  // The lambda holds references to locals, so it has to be removed again before the test returns.
  SetSelectColorAnswerForTesting([&](Color& c, const std::string& p) {
    prompt = p;
    if (confirm)
      c = RGB(9, 9, 9);
    return confirm;
  });
  QTest::mouseClick(&well, Qt::LeftButton, {}, QPoint(20, 12));
  EXPECT_EQ(prompt, "Choose A Color");
  EXPECT_EQ(well.colorValue(), RGB(1, 2, 3));
  EXPECT_EQ(changed, 0);
  confirm = true;
  QTest::mouseClick(&well, Qt::LeftButton, {}, QPoint(20, 12));
  EXPECT_EQ(well.colorValue(), RGB(9, 9, 9));
  EXPECT_EQ(changed, 1);
  QTest::mouseClick(&well, Qt::LeftButton, {}, QPoint(20, 12)); // the same colour again
  // Changed follows the confirmation, not a difference in colour.
  EXPECT_EQ(changed, 2);
  SetSelectColorAnswerForTesting(nullptr);
}

class CocoaWells : public ::testing::Test {
protected:
  CocoaWells() : window(300, 100), a(&window), b(&window) {
    a.setGeometry(10, 10, 40, 24);
    b.setGeometry(60, 10, 40, 24);
    a.show();
    b.show();
    (void)QTest::qWaitForWindowExposed(&window);
    a.colorValue(RGB(255, 0, 0));
    b.colorValue(RGB(0, 0, 255));
    a.Changed = [this] { ++changedA; };
    b.Changed = [this] { ++changedB; };
  }
  // The panel and selectedButton outlive the fixture. Without this the next test would start with
  // an open panel and a pointer to a destroyed well.
  ~CocoaWells() override {
    NSColorPanel::Close();
    ifkCocoaColorWell::selectedButton = nullptr;
  }
  void click(ifkCocoaColorWell& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(20, 12)); }

  int changedA = 0, changedB = 0;
  // The window is declared before the wells, so they are destroyed first and it never tries to
  // delete them as its children. The counters come earlier still because the Changed handlers
  // write to them.
  uikittest::TestWindow window;
  ifkCocoaColorWell a, b;
};

TEST_F(CocoaWells, OneWellIsOnAndTheOtherTakesOver) {
  EXPECT_TRUE(ifkCocoaColorWell::myNSColorPanel);
  click(a);
  EXPECT_TRUE(a.Value());
  EXPECT_TRUE(NSColorPanel::Visible());
  EXPECT_NEAR(NSColorPanel::SelectedRGBAColor()->Red, 1, 1e-3);
  click(b);
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(b.Value());
  EXPECT_TRUE(NSColorPanel::Visible());
  EXPECT_NEAR(NSColorPanel::SelectedRGBAColor()->Blue, 1, 1e-3);
  NSColorPanelPickForTesting(QColor(10, 200, 30, 128));
  EXPECT_EQ(b.colorValue(), RGB(10, 200, 30)); // opaque, whatever the panel's alpha
  EXPECT_EQ(changedB, 1);
  EXPECT_EQ(changedA, 0);
  EXPECT_EQ(a.colorValue(), RGB(255, 0, 0));
}

TEST_F(CocoaWells, AWellThatIsOffTakesNoColour) {
  click(a);
  click(a);
  EXPECT_FALSE(a.Value());
  EXPECT_FALSE(NSColorPanel::Visible());
  // A visible panel is not enough: the well was switched off by the second click, so the pick must
  // pass it by.
  NSColorPanel::Show(); // shown from elsewhere
  NSColorPanelPickForTesting(QColor(1, 1, 1));
  EXPECT_EQ(changedA, 0);
  EXPECT_EQ(a.colorValue(), RGB(255, 0, 0));
}

TEST_F(CocoaWells, ThePanelClosingSwitchesTheWellOff) {
  click(a);
  ASSERT_TRUE(a.Value());
  NSColorPanelDialogForTesting()->close();
  EXPECT_FALSE(a.Value());
  NSColorPanel::Show();
  NSColorPanelPickForTesting(QColor(2, 3, 4));
  EXPECT_EQ(changedA, 0);
}

TEST_F(CocoaWells, SpaceActsWithTheValueItHas) {
  click(a);
  a.setFocus();
  // Moves the panel to green without a pick. Seeing red again afterwards proves that Space sent
  // the well's own colour to the panel.
  NSColorPanel::SetColor(std::make_shared<RGBAColor>(0.0f, 1.0f, 0.0f, 1.0f));
  QTest::keyClick(&a, Qt::Key_Space); // on: the panel shows the well's colour again
  EXPECT_TRUE(a.Value());
  EXPECT_NEAR(NSColorPanel::SelectedRGBAColor()->Red, 1, 1e-3);
  b.setFocus();
  // Unlike a click, Space does not flip the value. The well b becomes the selected one with its
  // value still false, which turns a off and hides the panel.
  QTest::keyClick(&b, Qt::Key_Space); // off: takes over and closes the panel
  EXPECT_FALSE(a.Value());
  EXPECT_FALSE(b.Value());
  EXPECT_EQ(ifkCocoaColorWell::selectedButton, &b);
  EXPECT_FALSE(NSColorPanel::Visible());
}

TEST_F(CocoaWells, ColoursSetFromCodeRaiseNothing) {
  a.colorValue(RGB(5, 5, 5));
  EXPECT_EQ(changedA, 0);
  // This is the setter that raises Changed, in contrast to colorValue above.
  a._SetColorValue(RGB(6, 6, 6));
  EXPECT_EQ(changedA, 1);
  EXPECT_EQ(a.colorValue(), RGB(6, 6, 6));
}

} // namespace
