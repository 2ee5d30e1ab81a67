/*
 * Exercises a CGHUDScrollBar of 15 by 300 pixels through its value methods, mouse and wheel
 * events, and reads the thumb back from grey levels in a grab of the window. The fixture counts
 * calls of Changed, which shows when a setting is reported and when it is limited in silence. With
 * a Maximum of 100 the 300-pixel height makes three pixels of pointer travel worth one value.
 */
#include "uikit/windows/CGHUDScrollBar.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "app/otherSharedComponents.h"
#include "platform/framework/ContainerControl.h"
#include "platform/framework/Window.h"

namespace {

class ScrollBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    window.resize(200, 400);
    bar.setGeometry(20, 50, 15, 300);
    bar.Changed = [this] { ++changes; };
  }
  // The angle is in eighths of a degree, as Qt gives it: 120 is one notch, negative when turned
  // down.
  void wheel(int angle) {
    QWheelEvent e(QPointF(5, 5), bar.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, angle),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &e);
  }
  // The bar's pixel at (x, y) as a grey level.
  int greyAt(const QImage& shot, int x, int y) { return qGray(shot.pixel(20 + x, 50 + y)); }

  Window window;
  CGHUDScrollBar bar{&window};
  int changes = 0;
};

} // namespace

TEST_F(ScrollBarTest, ValuesStayWithinTheBoundsAndRaiseChanged) {
  bar.Maximum(100);
  bar.Value(70);
  EXPECT_EQ(bar.Value(), 70);
  EXPECT_EQ(changes, 1);
  bar.Value(70);
  EXPECT_EQ(changes, 1);
  bar.Value(500);
  EXPECT_EQ(bar.Value(), 100);
  bar.Value(110); // beyond the bound while at it: Changed all the same
  EXPECT_EQ(bar.Value(), 100);
  EXPECT_EQ(changes, 3);
  bar.Value(70);
  // Lowering Maximum pulls the value down to 40 without a Changed: the fourth call came from
  // setting 70.
  bar.Maximum(40);
  EXPECT_EQ(bar.Value(), 40);
  EXPECT_EQ(changes, 4);
  bar.Value(-5);
  EXPECT_EQ(bar.Value(), 0);
}

TEST_F(ScrollBarTest, APressJumpsToThePointerAndADragFollowsIt) {
  bar.Maximum(100);
  window.show();
  QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(5, 150));
  EXPECT_EQ(bar.Value(), 50);
  EXPECT_EQ(otherSharedComponents::MouseDownTag.IntegerValue(), 0);
  QMouseEvent drag(QEvent::MouseMove, QPointF(5, 290), bar.mapToGlobal(QPointF(5, 290)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&bar, &drag);
  // 290 / 300 of 100 is 96.67, cut to 96. The thumb's length plays no part in this.
  EXPECT_EQ(bar.Value(), 96);
  QMouseEvent above(QEvent::MouseMove, QPointF(5, -40), bar.mapToGlobal(QPointF(5, -40)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&bar, &above);
  EXPECT_EQ(bar.Value(), 0);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(5, -40));
}

TEST_F(ScrollBarTest, AWheelNotchDownAddsThree) {
  bar.Maximum(100);
  wheel(-120);
  EXPECT_EQ(bar.Value(), 3);
  // Half a notch is stored, not lost: the value waits at 3 until the second -60 completes the
  // notch, and only then is Changed raised.
  wheel(-60);
  EXPECT_EQ(bar.Value(), 3);
  wheel(-60);
  EXPECT_EQ(bar.Value(), 6);
  wheel(240);
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(changes, 3);
}

TEST_F(ScrollBarTest, AClickWithNothingToScrollChangesNothing) {
  window.show();
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(5, 150));
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(changes, 0);
  CGHUDScrollBar flat(&window);
  // A bar without height gives the press nothing to divide by; the value must stay at 0.
  flat.setGeometry(0, 0, 15, 0);
  flat.Maximum(100);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 0), QPointF(1, 0), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&flat, &press);
  EXPECT_EQ(flat.Value(), 0);
}

TEST_F(ScrollBarTest, TheThumbIsAsMuchShorterAsTheContentOverflows) {
  bar.Maximum(100);
  QImage shot = window.grab().toImage();
  // The thumb is the bar's height less Maximum, 300 - 100, and its top lies at the value, so it
  // covers 0 to 200 and later 100 to 300. The samples fall on either side of those edges.
  const int track = greyAt(shot, 7, 260), thumb = greyAt(shot, 3, 100);
  EXPECT_GT(thumb, track + 10) << "thumb from 0 to 200";
  EXPECT_GT(greyAt(shot, 3, 190), track + 10);
  EXPECT_LT(greyAt(shot, 3, 230), thumb - 10);
  bar.Value(100);
  shot = window.grab().toImage();
  EXPECT_GT(greyAt(shot, 3, 200), track + 10) << "thumb from 100 to 300";
  EXPECT_LT(greyAt(shot, 3, 60), thumb - 10);
}

TEST_F(ScrollBarTest, WithoutARangeTheThumbSitsAtTheTop) {
  bar.Maximum(50);
  bar.Minimum = 80;
  const QImage shot = window.grab().toImage();
  const int track = greyAt(shot, 7, 290);
  // Maximum 50 still sets the length, 300 - 50, but Minimum 80 lies above it, so no position can
  // be worked out from the range.
  EXPECT_GT(greyAt(shot, 3, 100), track + 10) << "a 250-pixel thumb from the top";
  EXPECT_LT(greyAt(shot, 3, 280), greyAt(shot, 3, 100) - 10);
}

TEST_F(ScrollBarTest, NothingShowsWhileNothingOverflows) {
  const QImage shot = window.grab().toImage();
  EXPECT_EQ(shot.pixel(20 + 7, 50 + 150), shot.pixel(100, 150));
}

TEST_F(ScrollBarTest, InAContainerTheTrueTopAndLeftAddTheContainers) {
  ContainerControl box(&window);
  box.setGeometry(30, 40, 100, 350);
  CGHUDScrollBar inner(&box);
  inner.setGeometry(5, 6, 15, 100);
  EXPECT_EQ(inner.TrueTop(), 46);
  EXPECT_EQ(inner.TrueLeft(), 35);
  const CGRect b = inner.CGBounds();
  // Counted from the bottom: the container's height of 350 less the lower edge at 146 is 204.
  EXPECT_FLOAT_EQ(b.origin.y, 350 - (46 + 100));
  EXPECT_EQ(bar.TrueTop(), 50);
  const MemoryBlockRef block = inner.HIBounds();
  // Four singles of 4 bytes each: left, bottom-up y, width and height.
  ASSERT_EQ(block->Size(), 16u);
  EXPECT_FLOAT_EQ(block->SingleValue(0), 35);
  EXPECT_FLOAT_EQ(block->SingleValue(4), 350 - (46 + 100));
  EXPECT_FLOAT_EQ(block->SingleValue(8), 15);
  EXPECT_FLOAT_EQ(block->SingleValue(12), 100);
}
