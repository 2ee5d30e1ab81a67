#include <gtest/gtest.h>

#include "platform/imagekit/MotionBlur.h"

namespace {

// Red holds 10 times the column, green 10 times the row.
PictureRef grid(int w, int h) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->scanLine(y)[x] = makePixel(10 * x, 10 * y, 77);
  return p;
}

bool samePixels(const Picture& a, const Picture& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.constScanLine(y)[x] != b.constScanLine(y)[x])
        return false;
  return true;
}

} // namespace

TEST(MotionBlur, NoDistanceNoRepetitionsOrAnUnknownKindKeepThePicture) {
  auto p = grid(7, 5);
  struct Case {
    int repetitions, distance, kind;
  } cases[] = {{5, 0, 0}, {5, 0, 1}, {5, 0, 2}, {0, 4, 0}, {-3, 4, 1}, {5, 4, 3}, {5, 4, -1}};
  for (const Case& c : cases) {
    auto out = MotionBlur().Apply(p, c.repetitions, 30, c.distance, c.kind);
    ASSERT_TRUE(out);
    EXPECT_NE(out, p) << "a new picture";
    EXPECT_TRUE(samePixels(*out, *p)) << c.repetitions << " " << c.distance << " " << c.kind;
  }
  EXPECT_FALSE(MotionBlur().Apply(nullptr, 5, 0, 1, 0));
}

TEST(MotionBlur, LinearAveragesCopiesAlongTheAngleWithTheEdgeRepeated) {
  auto p = grid(4, 4);
  // Angle 0: the copy one pixel to the right; the last column has only itself.
  auto right = ImageKit::MotionBlurPicture(*p, 1, 0, 1, ImageKit::kMotionLinear);
  const int expected[] = {5, 15, 25, 30};
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(red(right->constScanLine(2)[x]), expected[x]) << x;
  EXPECT_EQ(green(right->constScanLine(2)[1]), 20);
  // Angle 90 points up the screen: rows mix with the row above.
  auto up = ImageKit::MotionBlurPicture(*p, 1, 90, 1, ImageKit::kMotionLinear);
  EXPECT_EQ(green(up->constScanLine(0)[1]), 0);
  EXPECT_EQ(green(up->constScanLine(3)[1]), 25);
  EXPECT_EQ(red(up->constScanLine(3)[1]), 10);
  // Three copies two pixels apart: columns x, x+2, x+4 (clamped to 3).
  auto spaced = ImageKit::MotionBlurPicture(*p, 2, 0, 2, ImageKit::kMotionLinear);
  EXPECT_EQ(red(spaced->constScanLine(0)[0]), 17); // (0 + 20 + 30) / 3 rounded
}

TEST(MotionBlur, EveryKindKeepsAFlatPictureFlatAndRadialAndZoomKeepTheCentre) {
  auto flat = Picture::Create(9, 9);
  flat->image().fill(makePixel(90, 140, 190));
  for (int kind : {0, 1, 2}) {
    auto out = ImageKit::MotionBlurPicture(*flat, 6, 37, 5, kind);
    EXPECT_TRUE(samePixels(*out, *flat)) << kind;
  }
  auto p = grid(9, 9);
  for (int kind : {1, 2}) {
    auto out = ImageKit::MotionBlurPicture(*p, 8, 0, 10, kind);
    EXPECT_EQ(out->constScanLine(4)[4], p->constScanLine(4)[4]) << kind;
    EXPECT_NE(out->constScanLine(0)[8], p->constScanLine(0)[8]) << kind;
  }
  // Zoom draws the corner towards the centre: its red falls from 80.
  auto zoom = ImageKit::MotionBlurPicture(*p, 8, 0, 10, 2);
  EXPECT_LT(red(zoom->constScanLine(0)[8]), 80);
  EXPECT_GT(red(zoom->constScanLine(0)[8]), 40);
}
