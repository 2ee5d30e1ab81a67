#include <gtest/gtest.h>

#include "PluginTestSupport.h"
#include "plugins/imageops/host/ImageOperations.h"

using namespace PluginTest;

namespace {

TEST(OilPaintFilter, AUniformPictureComesBackUnchanged) {
  for (int brush : {1, 3, 5})
    for (int smoothness : {10, 100, 255}) {
      auto p = Filled(13, 9, makePixel(90, 140, 30));
      auto r = OilPaintFilter(p, brush, smoothness);
      ASSERT_TRUE(r);
      EXPECT_TRUE(SameRGB(*r, *p)) << brush << " " << smoothness;
    }
}

TEST(OilPaintFilter, RefusesOutOfRangeArguments) {
  auto p = Pattern(8, 8);
  EXPECT_FALSE(OilPaintFilter(p, 0, 10));
  EXPECT_FALSE(OilPaintFilter(p, 6, 10));
  EXPECT_FALSE(OilPaintFilter(p, 1, 9));
  EXPECT_FALSE(OilPaintFilter(p, 1, 256));
  EXPECT_FALSE(OilPaintFilter(Pattern(1, 8), 1, 10));
  EXPECT_FALSE(OilPaintFilter(Pattern(8, 1), 1, 10));
  EXPECT_FALSE(OilPaintFilter(Pattern(8, 8, 16), 1, 10));
  EXPECT_FALSE(OilPaintFilter(nullptr, 1, 10));
}

// Two pixels of brightness level 0 and two of level 7 (smoothness 10): each
// window of the 2 x 2 picture holds all four, and the darker level wins the
// tie with its mean colour.
TEST(OilPaintFilter, TiesGoToTheLowestLevel) {
  auto p = Picture::Create(2, 2);
  p->scanLine(0)[0] = makePixel(12, 6, 0); // brightness 7.14
  p->scanLine(0)[1] = makePixel(200, 200, 200);
  p->scanLine(1)[0] = makePixel(200, 200, 200);
  p->scanLine(1)[1] = makePixel(0, 12, 3); // brightness 7.41
  auto r = OilPaintFilter(p, 1, 10);
  ASSERT_TRUE(r);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(RGBAt(*r, x, y), 0x060901u);
}

TEST(OilPaintFilter, TheMostFrequentLevelWins) {
  // A 3 x 3 picture: a dark pixel in a bright field loses everywhere.
  auto p = Filled(3, 3, makePixel(220, 220, 220));
  p->scanLine(1)[1] = makePixel(10, 10, 10);
  auto r = OilPaintFilter(p, 1, 10);
  ASSERT_TRUE(r);
  EXPECT_TRUE(SameRGB(*r, *Filled(3, 3, makePixel(220, 220, 220))));
}

TEST(OilPaintFilter, MasksBlendAndAnUnfitMaskIsRefused) {
  auto p = Pattern(12, 10);
  auto effect = OilPaintFilter(p, 2, 20);
  ASSERT_TRUE(effect);
  auto black = OilPaintFilter(p, 2, 20, Filled(12, 10, 0));
  ASSERT_TRUE(black);
  EXPECT_TRUE(SameRGB(*black, *effect));
  auto white = OilPaintFilter(p, 2, 20, Filled(12, 10, makePixel(255, 255, 255)));
  ASSERT_TRUE(white);
  EXPECT_TRUE(SameRGB(*white, *p));
  EXPECT_FALSE(OilPaintFilter(p, 2, 20, Filled(11, 10, 0)));
  EXPECT_FALSE(OilPaintFilter(p, 2, 20, Filled(12, 10, 0, 8)));
}

TEST(OilPaintFilter, AGreyMaskMixesEachChannelExactly) {
  auto p = Pattern(12, 10);
  auto effect = OilPaintFilter(p, 2, 20);
  auto mixed = OilPaintFilter(p, 2, 20, Filled(12, 10, makePixel(0, 128, 255)));
  ASSERT_TRUE(effect && mixed);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      Pixel32 e = RGBAt(*effect, x, y), s = RGBAt(*p, x, y), m = RGBAt(*mixed, x, y);
      EXPECT_EQ(red(m), red(e));
      EXPECT_EQ(green(m), (green(e) * 127 + green(s) * 128 + 127) / 255);
      EXPECT_EQ(blue(m), blue(s));
    }
}

} // namespace
