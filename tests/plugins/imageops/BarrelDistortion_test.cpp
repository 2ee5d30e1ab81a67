#include "plugins/imageops/host/BarrelDistortion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PluginTestSupport.h"
#include "platform/imagekit/KitPictures.h"

using namespace PluginTest;

namespace {

constexpr Pixel32 kWhite = 0xFFFFFFu;

TEST(BarrelDistortion, TheDefaultsLeaveEveryPixelWhereItIs) {
  for (auto [w, h] : {std::pair{7, 5}, {64, 48}, {333, 101}, {2, 2}, {1000, 3}}) {
    auto p = Pattern(w, h);
    for (bool interpolate : {true, false}) {
      BarrelDistortion b;
      b.Interpolate(interpolate);
      auto r = b.ApplyEffect(p);
      ASSERT_TRUE(r);
      EXPECT_TRUE(SameRGB(*r, *p)) << w << "x" << h << " interpolate " << interpolate;
    }
  }
}

TEST(BarrelDistortion, DefaultsAndResetAndKeystones) {
  BarrelDistortion b;
  EXPECT_EQ(b.Distortion(), 0);
  EXPECT_TRUE(b.Interpolate());
  EXPECT_EQ(b.BackColor().ToInteger(), 0xFFFFFFFFu);
  b.HorizontalKeystone(0.1);
  b.VerticalKeystone(-0.2);
  b.Distortion(-7);
  b.Interpolate(false);
  b.BackColor(Color(1, 2, 3));
  EXPECT_EQ(b.HorizontalKeystone(), 0.1);
  EXPECT_EQ(b.VerticalKeystone(), -0.2);
  EXPECT_EQ(b.Distortion(), -7); // stored as given
  EXPECT_FALSE(b.Interpolate());
  EXPECT_EQ(b.BackColor(), Color(1, 2, 3));
  b.Reset();
  EXPECT_EQ(b.HorizontalKeystone(), 0);
  EXPECT_EQ(b.VerticalKeystone(), 0);
  EXPECT_EQ(b.Distortion(), 0);
  EXPECT_TRUE(b.Interpolate());
  EXPECT_EQ(b.BackColor().ToInteger(), 0xFFFFFFFFu);
}

TEST(BarrelDistortion, PincushionPushesTheCornersOutOfThePicture) {
  auto p = Filled(100, 80, makePixel(10, 20, 30));
  for (bool interpolate : {true, false}) {
    BarrelDistortion b;
    b.Distortion(1);
    b.Interpolate(interpolate);
    auto r = b.ApplyEffect(p);
    ASSERT_TRUE(r);
    EXPECT_EQ(RGBAt(*r, 0, 0), kWhite);
    EXPECT_EQ(RGBAt(*r, 99, 79), kWhite);
    EXPECT_EQ(RGBAt(*r, 50, 40), 0x0A141Eu);
  }
}

TEST(BarrelDistortion, TheCentreSamplesFromHalfTheDistance) {
  auto p = Pattern(201, 101);
  BarrelDistortion b;
  b.Distortion(1);
  b.Interpolate(false);
  auto r = b.ApplyEffect(p);
  ASSERT_TRUE(r);
  // nx = 2 / 100: f = (0.0004 + 1) / 2, so column 102 samples 100 + 1.0004 -> 101.
  EXPECT_EQ(RGBAt(*r, 102, 50), RGBAt(*p, 101, 50));
}

// The module's slider at 0 asks for -1, where the factor divides by zero.
TEST(BarrelDistortion, DistortionMinusOneStillShowsThePhoto) {
  auto p = Pattern(60, 40);
  BarrelDistortion b;
  b.Distortion(-1);
  auto r = b.ApplyEffect(p);
  ASSERT_TRUE(r);
  EXPECT_EQ(RGBAt(*r, 30, 20), RGBAt(*p, 30, 20));
  EXPECT_FALSE(SameRGB(*r, *Filled(60, 40, makePixel(255, 255, 255))));
}

TEST(BarrelDistortion, UndefinedPositionsShowTheBackColour) {
  BarrelDistortion b;
  b.BackColor(Color(9, 8, 7));
  // One pixel wide: the centre column is 0 and every position divides by it.
  auto r = b.ApplyEffect(Pattern(1, 5));
  ASSERT_TRUE(r);
  for (int y = 0; y < 5; ++y)
    EXPECT_EQ(RGBAt(*r, 0, y), 0x090807u);
  b.Distortion(std::nan(""));
  r = b.ApplyEffect(Pattern(6, 5));
  ASSERT_TRUE(r);
  EXPECT_EQ(RGBAt(*r, 3, 2), 0x090807u);
}

TEST(BarrelDistortion, InterpolationFadesEdgesIntoTheBackColour) {
  BarrelDistortion b;
  b.HorizontalKeystone(0); // entries 02 and 20 stay 0
  b.BackColor(Color(0, 0, 0));
  b.Distortion(0.3);
  auto r = b.ApplyEffect(Filled(50, 50, makePixel(200, 200, 200)));
  ASSERT_TRUE(r);
  int between = 0;
  for (int x = 0; x < 50; ++x) {
    int v = red(RGBAt(*r, x, 0));
    if (v > 0 && v < 200)
      ++between;
  }
  EXPECT_GT(between, 0);
}

TEST(BarrelDistortion, RefusesWhatItCannotDistort) {
  BarrelDistortion b;
  EXPECT_FALSE(b.ApplyEffect(nullptr));
  EXPECT_FALSE(b.ApplyEffect(Pattern(5, 5, 16)));
  auto r = b.ApplyEffect(Pattern(5, 5, 24));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Depth(), 24);
}

} // namespace

// Every pixel of a distorted picture, pinned: barrel and pincushion, with and
// without interpolation, keystoned, on odd sizes.
TEST(BarrelDistortion, PinnedPixels) {
  struct Case {
    double distortion, keystone;
    bool interpolate;
    int w, h;
    uint64_t digest;
  } cases[] = {
      {0.3, 0, true, 333, 101, 830379379659237308ull},
      {-0.4, 0, true, 64, 48, 7210879395902904027ull},
      {0.3, 0.1, true, 97, 65, 8844106397708460680ull},
      {0.5, 0, false, 333, 101, 13040471127336664814ull},
      {2.0, -0.2, true, 101, 333, 10303736662138450369ull},
  };
  for (const Case& c : cases) {
    BarrelDistortion b;
    b.Distortion(c.distortion);
    b.VerticalKeystone(c.keystone);
    b.Interpolate(c.interpolate);
    auto r = b.ApplyEffect(Pattern(c.w, c.h));
    ASSERT_TRUE(r);
    EXPECT_EQ(ImageKit::PixelDigest(*r), c.digest) << c.distortion << " " << c.keystone;
  }
}
