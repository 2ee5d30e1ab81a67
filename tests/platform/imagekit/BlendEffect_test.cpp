#include "platform/imagekit/BlendEffect.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct Check {
  int mode;
  int r, g, b;
};

// Backdrop (200,100,50), source (100,150,200), opacity 1.
const Check kChecks[] = {
    {0, 100, 150, 200}, {1, 78, 59, 39},    {2, 222, 191, 211}, {3, 188, 118, 78},
    {4, 100, 100, 50},  {5, 200, 150, 200}, {6, 255, 243, 232}, {7, 115, 0, 0},
    {8, 191, 111, 86},  {9, 157, 127, 167}, {10, 100, 50, 150}, {11, 143, 132, 172},
    {12, 64, 139, 214}, {13, 175, 108, 75}, {14, 84, 134, 184}, {15, 216, 116, 66},
};

class BlendModes : public ::testing::TestWithParam<Check> {};

} // namespace

TEST_P(BlendModes, CheckValues) {
  const Check& c = GetParam();
  const Pixel32 backdrop = makePixel(200, 100, 50), source = makePixel(100, 150, 200);
  Pixel32 one = ImageKit::BlendPixel(backdrop, source, c.mode, 1.0);
  EXPECT_EQ(red(one), c.r);
  EXPECT_EQ(green(one), c.g);
  EXPECT_EQ(blue(one), c.b);
  // The picture road gives the same, and mixes with the opacity.
  auto bg = Picture::Create(3, 2), fg = Picture::Create(3, 2);
  bg->image().fill(backdrop);
  fg->image().fill(source);
  PictureRef full = ImageKit::BlendPicture(*bg, *fg, c.mode, 1.0);
  EXPECT_EQ(full->constScanLine(1)[2] & 0xFFFFFFu, one & 0xFFFFFFu);
  PictureRef half = ImageKit::BlendPicture(*bg, *fg, c.mode, 0.5);
  EXPECT_NEAR(red(half->constScanLine(0)[0]), (200 + c.r) / 2.0, 1.0);
  PictureRef none = ImageKit::BlendPicture(*bg, *fg, c.mode, 0.0);
  EXPECT_EQ(none->constScanLine(0)[0] & 0xFFFFFFu, backdrop & 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(AllSixteen, BlendModes, ::testing::ValuesIn(kChecks));

TEST(BlendEffect, PlacesAScaledFillAtALocation) {
  auto bg = Picture::Create(10, 10), fg = Picture::Create(2, 2);
  bg->image().fill(makePixel(0, 0, 0));
  fg->image().fill(makePixel(255, 255, 255));
  BlendEffect blender;
  PictureRef out = blender.Apply(bg, fg, 1.0, nullptr, Point::Create(8, 8), Point::Create(4, 4));
  EXPECT_EQ(red(out->constScanLine(7)[7]), 0);
  EXPECT_EQ(red(out->constScanLine(8)[8]), 255);
  EXPECT_EQ(red(out->constScanLine(9)[9]), 255);
  EXPECT_EQ(blender.Apply(nullptr, fg, 1, nullptr, nullptr, nullptr), nullptr);
}

// A placement from style data may lie anywhere: far outside, nothing is laid.
TEST(BlendEffect, AFillPlacedFarOutsideLeavesTheSource) {
  auto bg = Picture::Create(4, 4), fg = Picture::Create(3, 3);
  bg->image().fill(makePixel(1, 2, 3));
  fg->image().fill(makePixel(255, 255, 255));
  BlendEffect blender;
  for (const PointRef& at : {Point::Create(INT32_MAX - 1, 0), Point::Create(0, INT32_MAX - 1),
                             Point::Create(INT32_MIN, INT32_MIN)}) {
    PictureRef out = blender.Apply(bg, fg, 1.0, nullptr, at, nullptr);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->image(), bg->image()) << at->x << "," << at->y;
  }
}

TEST(BlendEffect, AFillMaskKeepsTheSourceWhereWhite) {
  auto bg = Picture::Create(2, 1), fg = Picture::Create(2, 1), mask = Picture::Create(2, 1);
  bg->image().fill(makePixel(10, 10, 10));
  fg->image().fill(makePixel(250, 250, 250));
  mask->scanLine(0)[1] = makePixel(255, 255, 255);
  PictureRef out = ImageKit::BlendPicture(*bg, *fg, 0, 1.0, mask.get());
  EXPECT_EQ(red(out->constScanLine(0)[0]), 250);
  EXPECT_EQ(red(out->constScanLine(0)[1]), 10);
}
