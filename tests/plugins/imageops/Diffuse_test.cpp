#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PluginTestSupport.h"
#include "platform/imagekit/KitPictures.h"
#include "plugins/imageops/host/ImageOperations.h"

using namespace PluginTest;

namespace {

std::vector<Pixel32> sortedColours(const Picture& p) {
  std::vector<Pixel32> v;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      v.push_back(RGBAt(p, x, y));
  std::sort(v.begin(), v.end());
  return v;
}

TEST(Diffuse, RefusesARadiusBelowOne) {
  EXPECT_FALSE(Diffuse(Pattern(5, 5), 0, false));
  EXPECT_FALSE(Diffuse(Pattern(5, 5), -3, true));
  EXPECT_FALSE(Diffuse(nullptr, 3, true));
  EXPECT_FALSE(Diffuse(Pattern(5, 5, 16), 3, true));
}

TEST(Diffuse, AUniformPictureStaysUniform) {
  auto p = Filled(30, 20, makePixel(10, 200, 30));
  for (bool blur : {false, true}) {
    auto r = Diffuse(p, 4, blur);
    ASSERT_TRUE(r);
    EXPECT_TRUE(SameRGB(*r, *p));
  }
}

TEST(Diffuse, WithoutBlurTheColoursAreRearrangedNotChanged) {
  auto p = Pattern(41, 23);
  for (int radius : {1, 5, 1000}) {
    auto r = Diffuse(p, radius, false);
    ASSERT_TRUE(r);
    EXPECT_FALSE(SameRGB(*r, *p));
    EXPECT_EQ(sortedColours(*r), sortedColours(*p)) << radius;
  }
}

TEST(Diffuse, ABlackMaskIsNoMaskAndAMaskWithoutBlackChangesNothing) {
  auto p = Pattern(40, 30);
  FixedClock clock(9);
  auto plain = Diffuse(p, 3, true);
  auto black = Diffuse(p, 3, true, Filled(40, 30, 0));
  auto grey = Diffuse(p, 3, true, Filled(40, 30, makePixel(0, 0, 1)));
  auto small = Diffuse(p, 3, true, Filled(39, 30, 0));
  ASSERT_TRUE(plain && black && grey && small);
  EXPECT_TRUE(SameRGB(*plain, *black));
  EXPECT_TRUE(SameRGB(*grey, *p));
  EXPECT_TRUE(SameRGB(*small, *p));
}

TEST(Diffuse, AFixedClockScattersTheSameWayOnAnyNumberOfCores) {
  auto p = Pattern(200, 150);
  PictureRef one, many, later;
  {
    FixedClock clock(123);
    ThreadCount threads(1);
    one = Diffuse(p, 4, false);
  }
  {
    FixedClock clock(123);
    ThreadCount threads(8);
    many = Diffuse(p, 4, false);
  }
  {
    FixedClock clock(124);
    later = Diffuse(p, 4, false);
  }
  ASSERT_TRUE(one && many && later);
  EXPECT_TRUE(SameRGB(*one, *many));
  EXPECT_FALSE(SameRGB(*one, *later));
}

// Every pixel of a scattered picture under a fixed clock, pinned: with and
// without blur, through a mask, on sizes that are not a multiple of anything.
TEST(Diffuse, PinnedPixels) {
  struct Case {
    int w, h, radius;
    bool blur, masked;
    uint64_t digest;
  } cases[] = {
      {97, 70, 4, false, false, 1782003703181123434ull},
      {97, 70, 4, true, false, 215896728131627362ull},
      {33, 101, 40, true, false, 12512940921632720553ull},
      {64, 65, 3, true, true, 113834163267201050ull},
  };
  for (const Case& c : cases) {
    FixedClock clock(77);
    PictureRef mask;
    if (c.masked) {
      mask = Filled(c.w, c.h, makePixel(0, 0, 0));
      for (int y = 0; y < c.h; y += 3)
        for (int x = 0; x < c.w; ++x)
          mask->scanLine(y)[x] = makePixel(255, 255, 255);
    }
    auto r = Diffuse(Pattern(c.w, c.h), c.radius, c.blur, mask);
    ASSERT_TRUE(r);
    EXPECT_EQ(ImageKit::PixelDigest(*r), c.digest) << c.w << "x" << c.h << " " << c.radius;
  }
}

TEST(Diffuse, TheSourceIsNotChanged) {
  auto p = Pattern(20, 20);
  auto copy = p->Clone();
  ASSERT_TRUE(Diffuse(p, 2, true));
  EXPECT_TRUE(SameRGB(*p, *copy));
}

} // namespace
