#include <gtest/gtest.h>

#include <algorithm>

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

// The window's most frequent level, counted afresh for every pixel.
Pixel32 windowColour(const Picture& p, int x, int y, int r, int smoothness) {
  int count[256] = {};
  long sum[256][3] = {};
  for (int v = std::max(0, y - r); v <= std::min(p.Height() - 1, y + r); ++v)
    for (int u = std::max(0, x - r); u <= std::min(p.Width() - 1, x + r); ++u) {
      Pixel32 q = RGBAt(p, u, v);
      int brightness = static_cast<int>(blue(q) * 0.11 + red(q) * 0.3 + green(q) * 0.59);
      int level = static_cast<int>(brightness * (smoothness / 255.0));
      ++count[level];
      sum[level][0] += red(q);
      sum[level][1] += green(q);
      sum[level][2] += blue(q);
    }
  int best = 0;
  for (int l = 1; l <= smoothness; ++l)
    if (count[l] > count[best])
      best = l;
  return makePixel(int(sum[best][0] / count[best]), int(sum[best][1] / count[best]),
                   int(sum[best][2] / count[best])) &
         0xFFFFFFu;
}

TEST(OilPaintFilter, EveryPixelTakesItsWindowsMostFrequentLevel) {
  auto p = Pattern(37, 23);
  for (int r : {1, 2, 5})
    for (int smoothness : {10, 40, 255}) {
      auto result = OilPaintFilter(p, r, smoothness);
      ASSERT_TRUE(result);
      for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
          ASSERT_EQ(RGBAt(*result, x, y), windowColour(*p, x, y, r, smoothness))
              << x << "," << y << " brush " << r << " smoothness " << smoothness;
    }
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
