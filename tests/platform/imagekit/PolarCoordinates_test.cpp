#include <gtest/gtest.h>

#include "platform/imagekit/PolarCoordinatesEffect.h"

namespace {

// Red holds the column, green the row.
PictureRef coords(int w, int h) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->scanLine(y)[x] = makePixel(x, y, 0);
  return p;
}

PolarCoordinatesEffect wrap(const Color& back) {
  PolarCoordinatesEffect e;
  e.RectangularToPolar = true;
  e.BackColor = back;
  return e;
}

} // namespace

TEST(PolarCoordinates, RectangularToPolarSamplesByAngleAndDistance) {
  // 9 by 9: centre (4, 4), radius 4, so row = distance x 9 / 4.
  auto out = wrap(Color(0, 0, 255)).Apply(coords(9, 9));
  ASSERT_EQ(out->Width(), 9);
  struct Case {
    int x, y;
    Pixel32 expected;
  } cases[] = {
      {4, 4, makePixel(2, 0, 0)},   // the centre counts as a quarter turn: column 8 / 4
      {4, 2, makePixel(0, 4, 0)},   // straight up, distance 2: column 0, row 4.5 truncated
      {6, 4, makePixel(2, 4, 0)},   // right: a quarter turn
      {4, 6, makePixel(4, 4, 0)},   // down: half a turn
      {2, 4, makePixel(6, 4, 0)},   // left: three quarters
      {4, 0, makePixel(0, 0, 255)}, // distance 4 lands on row 9: outside
      {0, 0, makePixel(0, 0, 255)}, // corners are the back colour
  };
  for (const Case& c : cases)
    EXPECT_EQ(out->constScanLine(c.y)[c.x], c.expected) << c.x << "," << c.y;
}

TEST(PolarCoordinates, WithoutFlipMappingTheColumnsRunCounterClockwise) {
  auto e = wrap(Color());
  e.FlipMapping = false;
  auto out = e.Apply(coords(9, 9));
  EXPECT_EQ(red(out->constScanLine(4)[6]), 6); // 8 - 2
  EXPECT_EQ(red(out->constScanLine(4)[2]), 2);
}

TEST(PolarCoordinates, NeighboursOutsideMixInTheBackColourTruncated) {
  auto p = Picture::Create(9, 9);
  p->image().fill(makePixel(0, 0, 0));
  auto out = wrap(Color(200, 200, 200)).Apply(p);
  EXPECT_EQ(out->constScanLine(4)[8], makePixel(200, 200, 200)); // row 9: outside
  // (7, 6) lies sqrt(13) away: row 8.1125, whose lower neighbour is outside:
  // 200 x 0.1125 = 22.5, truncated.
  EXPECT_EQ(out->constScanLine(6)[7], makePixel(22, 22, 22));
  EXPECT_EQ(out->constScanLine(2)[6], makePixel(0, 0, 0)); // 2.83 away, row 6.36: inside
}

TEST(PolarCoordinates, TinyPicturesDoNotFail) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{7, 1}}) {
    auto out = wrap(Color(9, 9, 9)).Apply(coords(w, h));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Width(), w);
  }
  PolarCoordinatesEffect back;
  EXPECT_TRUE(back.Apply(coords(1, 1)));
  EXPECT_FALSE(back.Apply(nullptr));
}

TEST(PolarCoordinates, PolarToRectangularUndoesTheWrapNearTheCentre) {
  auto src = Picture::Create(64, 64);
  src->image().fill(makePixel(30, 60, 90));
  for (int y = 0; y < 64; ++y)
    for (int x = 32; x < 64; ++x)
      src->scanLine(y)[x] = makePixel(220, 60, 90);
  PolarCoordinatesEffect e;
  e.RectangularToPolar = true;
  auto wrapped = e.Apply(src);
  e.RectangularToPolar = false;
  auto back = e.Apply(wrapped);
  // The right half of the columns lies in the second half turn: left of centre.
  EXPECT_EQ(red(wrapped->constScanLine(32)[16]), 220);
  EXPECT_EQ(red(wrapped->constScanLine(32)[48]), 30);
  EXPECT_EQ(red(back->constScanLine(10)[8]), 30);
  EXPECT_EQ(red(back->constScanLine(10)[56]), 220);
}
