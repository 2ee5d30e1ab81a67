#include <gtest/gtest.h>

#include "PluginTestSupport.h"
#include "plugins/imageops/host/ImageOperations.h"

using namespace PluginTest;

namespace {

TEST(WaterDrops, RefusesOutOfRangeArguments) {
  auto p = Pattern(20, 20);
  EXPECT_FALSE(WaterDrops(p, 1, 10));
  EXPECT_FALSE(WaterDrops(p, 101, 10));
  EXPECT_FALSE(WaterDrops(p, 10, 0));
  EXPECT_FALSE(WaterDrops(p, 10, 1001));
  EXPECT_FALSE(WaterDrops(nullptr, 10, 10));
  EXPECT_FALSE(WaterDrops(Pattern(20, 20, 8), 10, 10));
  EXPECT_TRUE(WaterDrops(p, 100, 1000));
}

TEST(WaterDrops, AFixedClockDrawsTheSameDropsOnAnyNumberOfCores) {
  auto p = Pattern(300, 200);
  PictureRef one, again, many, later;
  {
    FixedClock clock(5000);
    ThreadCount threads(1);
    one = WaterDrops(p, 40, 60);
    again = WaterDrops(p, 40, 60);
  }
  {
    FixedClock clock(5000);
    ThreadCount threads(8);
    many = WaterDrops(p, 40, 60);
  }
  {
    FixedClock clock(5001);
    later = WaterDrops(p, 40, 60);
  }
  ASSERT_TRUE(one && again && many && later);
  EXPECT_TRUE(SameRGB(*one, *again));
  EXPECT_TRUE(SameRGB(*one, *many));
  EXPECT_FALSE(SameRGB(*one, *later));
  EXPECT_FALSE(SameRGB(*one, *p));
}

// A largest size of 2 gives drops of diameter 0 or 1: no lens (its
// magnification is not a number), only the centre softened by its 3 x 3
// neighbourhood.
TEST(WaterDrops, ADropOfRadiusZeroOnlySoftensItsCentre) {
  auto p = Pattern(9, 7);
  FixedClock clock(42);
  auto r = WaterDrops(p, 2, 1);
  ASSERT_TRUE(r);
  int changed = 0;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      if (RGBAt(*r, x, y) == RGBAt(*p, x, y))
        continue;
      ++changed;
      float sr = 0, sg = 0, sb = 0;
      int n = 0;
      for (int v = std::max(0, y - 1); v <= std::min(6, y + 1); ++v)
        for (int u = std::max(0, x - 1); u <= std::min(8, x + 1); ++u, ++n) {
          sr += red(RGBAt(*p, u, v));
          sg += green(RGBAt(*p, u, v));
          sb += blue(RGBAt(*p, u, v));
        }
      EXPECT_EQ(RGBAt(*r, x, y), makePixel(int(sr / n), int(sg / n), int(sb / n)) & 0xFFFFFFu);
    }
  EXPECT_LE(changed, 1);
}

TEST(WaterDrops, MasksBlendAndAnUnfitMaskIsRefused) {
  auto p = Pattern(120, 90);
  FixedClock clock(77);
  auto drops = WaterDrops(p, 30, 20);
  auto black = WaterDrops(p, 30, 20, Filled(120, 90, 0));
  auto white = WaterDrops(p, 30, 20, Filled(130, 95, makePixel(255, 255, 255)));
  ASSERT_TRUE(drops && black && white);
  EXPECT_TRUE(SameRGB(*black, *drops));
  EXPECT_TRUE(SameRGB(*white, *p));
  EXPECT_FALSE(WaterDrops(p, 30, 20, Filled(120, 89, 0)));
}

TEST(WaterDrops, ThePictureFullOfDropsEndsTheLoopNormally) {
  FixedClock clock(3);
  auto r = WaterDrops(Pattern(4, 4), 100, 1000);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Width(), 4);
}

} // namespace
