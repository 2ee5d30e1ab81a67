#include <gtest/gtest.h>

#include <QWidget>

#include "platform/carbon/QuickDraw.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Picture.h"

namespace {

CGRect rect(float x, float y, float w, float h) {
  return CGRect{{x, y}, {w, h}};
}

TEST(QuickDraw, GraphicsContextDrawsIntoThePictureBottomLeft) {
  auto picture = Picture::Create(40, 30);
  Graphics& g = picture->graphics();
  CGrafPtr port = GetGraphicsPort(&g);
  EXPECT_EQ(port, GetGraphicsPort(&g));
  CGContextRef c = nullptr;
  ASSERT_EQ(QDBeginCGContext(port, &c), kQDNoErr);
  ASSERT_TRUE(c);
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextFillRect(c, rect(0, 0, 10, 10));
  EXPECT_EQ(QDEndCGContext(port, &c), kQDNoErr);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(red(picture->constScanLine(25)[5]), 255);
  EXPECT_EQ(red(picture->constScanLine(15)[5]), 0);
}

TEST(QuickDraw, ReadingThePictureBetweenDrawsKeepsTheContextWorking) {
  // Reading the pixels ends the picture's painter; the context must take up
  // the new one rather than draw through the ended one.
  auto picture = Picture::Create(20, 20);
  Graphics& g = picture->graphics();
  CGrafPtr port = GetGraphicsPort(&g);
  CGContextRef c = nullptr;
  ASSERT_EQ(QDBeginCGContext(port, &c), kQDNoErr);
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextFillRect(c, rect(0, 0, 10, 10));
  EXPECT_EQ(red(picture->constScanLine(15)[5]), 255);
  CGContextSetRGBFillColor(c, 0, 0, 1, 1);
  CGContextFillRect(c, rect(10, 10, 10, 10));
  QDEndCGContext(port, &c);
  EXPECT_EQ(red(picture->constScanLine(15)[5]), 255);
  EXPECT_EQ(blue(picture->constScanLine(5)[15]), 255);
}

TEST(QuickDraw, OwnBlendModesReadThePictureUnderneath) {
  auto picture = Picture::Create(8, 8);
  Graphics& g = picture->graphics();
  g.ForeColor = Color(200, 100, 50);
  g.FillRect(0, 0, 8, 8);
  CGrafPtr port = GetGraphicsPort(&g);
  CGContextRef c = nullptr;
  ASSERT_EQ(QDBeginCGContext(port, &c), kQDNoErr);
  CGContextSetBlendMode(c, kCGBlendModeLuminosity);
  CGContextSetRGBFillColor(c, 100 / 255.f, 150 / 255.f, 200 / 255.f, 1);
  CGContextFillRect(c, rect(0, 0, 8, 8));
  QDEndCGContext(port, &c);
  const Pixel32 p = picture->constScanLine(4)[4];
  EXPECT_NEAR(red(p), 216, 1);
  EXPECT_NEAR(green(p), 116, 1);
  EXPECT_NEAR(blue(p), 66, 1);
}

TEST(QuickDraw, ClipGraphicsLendsItsOwnArea) {
  auto picture = Picture::Create(40, 40);
  Graphics& g = picture->graphics();
  auto clip = g.Clip(10, 20, 10, 10);
  CGrafPtr port = GetGraphicsPort(clip.get());
  CGContextRef c = nullptr;
  ASSERT_EQ(QDBeginCGContext(port, &c), kQDNoErr);
  CGContextSetRGBFillColor(c, 0, 0, 1, 1);
  CGContextFillRect(c, rect(-100, -100, 300, 300));
  QDEndCGContext(port, &c);
  EXPECT_EQ(blue(picture->constScanLine(25)[15]), 255);
  EXPECT_EQ(blue(picture->constScanLine(25)[25]), 0);
  EXPECT_EQ(blue(picture->constScanLine(15)[15]), 0);
}

class PaintingWidget : public QWidget {
public:
  OSStatus status = 1;
  bool drewInPaint = false;

protected:
  void paintEvent(QPaintEvent*) override {
    CGContextRef c = nullptr;
    status = QDBeginCGContext(GetWindowPort(this), &c);
    if (!c)
      return;
    CGContextSetRGBFillColor(c, 0, 1, 0, 1);
    CGContextFillRect(c, CGRect{{0, 0}, {10, 10}});
    QDEndCGContext(GetWindowPort(this), &c);
    drewInPaint = true;
  }
};

TEST(QuickDraw, WindowContextOnlyInsideThePaintEvent) {
  PaintingWidget w;
  w.resize(20, 20);
  CGContextRef c = nullptr;
  EXPECT_EQ(QDBeginCGContext(GetWindowPort(&w), &c), kQDNoContextErr);
  EXPECT_EQ(c, nullptr);
  const QImage shot = w.grab().toImage();
  EXPECT_TRUE(w.drewInPaint);
  EXPECT_EQ(w.status, kQDNoErr);
  EXPECT_EQ(QColor(shot.pixel(5, 15)), QColor(0, 255, 0)); // bottom-left corner
  EXPECT_NE(QColor(shot.pixel(15, 5)), QColor(0, 255, 0));
}

} // namespace
