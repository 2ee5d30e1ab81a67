/*
 * Checks the bar's fill as a computed width and as painted pixels, and that clicks and keys on the
 * bar do not reach its parent.
 */
#include "sharing/roundedProgressBar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

TEST(roundedProgressBar, FillWidths) {
  struct Case {
    int32_t maximum, value, width;
  } cases[] = {{100, 50, 154}, {100, 100, 309}, {3, 1, 103}, {3, 2, 206},
               {3, 3, 310},    {0, 1, 0},       {100, 0, 0}};
  roundedProgressBar bar;
  bar.penSize(2);
  // The exact widths matter: a full bar is 309 wide at 100 of 100 but 310 at 3 of 3. A maximum of
  // 0 gives 0.
  for (const Case& c : cases) {
    bar.maximum(c.maximum);
    bar.value(c.value);
    EXPECT_EQ(bar.FillWidth(316), c.width) << c.maximum << " " << c.value;
  }
}

TEST(roundedProgressBar, PaintsTheFillToItsWidth) {
  roundedProgressBar bar;
  bar.resize(316, 20);
  bar.penSize(2);
  bar.barColor(Color(0x33, 0x33, 0x33));
  bar.maximum(3);
  bar.value(1);
  const QImage shot = bar.grab().toImage();
  // One of three fills 103 of 316, so x = 50 lies inside the fill and x = 200 outside it.
  EXPECT_EQ(shot.pixelColor(50, 10), QColor(0x33, 0x33, 0x33));
  EXPECT_NE(shot.pixelColor(200, 10), QColor(0x33, 0x33, 0x33));
  bar.maximum(0);
  const QImage empty = bar.grab().toImage();
  EXPECT_NE(empty.pixelColor(50, 10), QColor(0x33, 0x33, 0x33));
}

TEST(roundedProgressBar, InputReachesNoHandlerOfItsHolder) {
  // Qt hands mouse and key events a widget ignores to its parent, so both counters stay 0 only if
  // the bar accepts them.
  struct Holder : QWidget {
    int presses = 0, keys = 0;
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
  } holder;
  roundedProgressBar bar(&holder);
  bar.resize(100, 20);
  QTest::mouseClick(&bar, Qt::LeftButton);
  QTest::keyClick(&bar, Qt::Key_A);
  EXPECT_EQ(holder.presses, 0);
  EXPECT_EQ(holder.keys, 0);
}

} // namespace
