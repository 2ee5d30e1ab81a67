#include "plugins/imageops/host/TextureRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PluginTestSupport.h"

using namespace PluginTest;

namespace {

using Render = std::function<PictureRef(TextureRenderer&, const PictureRef&, const PictureRef&)>;

struct Texture {
  const char* name;
  Render render;
};

const Texture kTextures[] = {
    {"Clouds", [](TextureRenderer& t, const PictureRef& s,
                  const PictureRef& m) { return t.RenderClouds(s, m); }},
    {"Wood", [](TextureRenderer& t, const PictureRef& s,
                const PictureRef& m) { return t.RenderWood(s, m); }},
    {"WoodFiveRings", [](TextureRenderer& t, const PictureRef& s,
                         const PictureRef& m) { return t.RenderWood(s, 5, m); }},
    {"Marble", [](TextureRenderer& t, const PictureRef& s,
                  const PictureRef& m) { return t.RenderMarble(s, m); }},
    {"Textile", [](TextureRenderer& t, const PictureRef& s,
                   const PictureRef& m) { return t.RenderTextile(s, m); }},
    {"Labyrinth", [](TextureRenderer& t, const PictureRef& s,
                     const PictureRef& m) { return t.RenderLabyrinth(s, m); }},
};

void PrintTo(const Texture& t, std::ostream* os) {
  *os << t.name;
}

class Textures : public ::testing::TestWithParam<Texture> {};

TEST_P(Textures, AFixedClockRendersTheSameTextureOnAnyNumberOfCores) {
  auto p = Pattern(157, 93);
  PictureRef one, many, later;
  {
    FixedClock clock(600);
    ThreadCount threads(1);
    TextureRenderer t;
    one = GetParam().render(t, p, nullptr);
  }
  {
    FixedClock clock(600);
    ThreadCount threads(8);
    TextureRenderer t;
    many = GetParam().render(t, p, nullptr);
  }
  {
    FixedClock clock(601);
    TextureRenderer t;
    later = GetParam().render(t, p, nullptr);
  }
  ASSERT_TRUE(one && many && later);
  EXPECT_TRUE(SameRGB(*one, *many));
  EXPECT_FALSE(SameRGB(*one, *later));
}

// Original level 0.7 and texture level 0.3 keep 70 % of a pixel where the
// texture is 0 and all of it where it is 1.
TEST_P(Textures, TheDefaultLevelsDarkenByAtMostThirtyPercent) {
  TextureRenderer t;
  auto r = GetParam().render(t, Filled(64, 64, makePixel(200, 100, 10)), nullptr);
  ASSERT_TRUE(r);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Pixel32 v = RGBAt(*r, x, y);
      ASSERT_GE(red(v), 139);
      ASSERT_LE(red(v), 200);
      ASSERT_GE(green(v), 69);
      ASSERT_LE(blue(v), 10);
    }
}

TEST_P(Textures, MasksBlendPerChannel) {
  auto p = Pattern(50, 40);
  FixedClock clock(8);
  TextureRenderer t;
  auto effect = GetParam().render(t, p, nullptr);
  auto black = GetParam().render(t, p, Filled(50, 40, 0, 24));
  auto white = GetParam().render(t, p, Filled(60, 40, makePixel(255, 255, 255)));
  ASSERT_TRUE(effect && black && white);
  EXPECT_TRUE(SameRGB(*black, *effect));
  EXPECT_TRUE(SameRGB(*white, *p));
  EXPECT_FALSE(GetParam().render(t, p, Filled(49, 40, 0)));
  EXPECT_EQ(t.ErrorCode(), 2);
}

INSTANTIATE_TEST_SUITE_P(All, Textures, ::testing::ValuesIn(kTextures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextureRenderer, NewRenderersHaveTheDefaults) {
  TextureRenderer t;
  EXPECT_EQ(t.OriginalLevel(), static_cast<double>(0.7f));
  EXPECT_EQ(t.TextureLevel(), static_cast<double>(0.3f));
  EXPECT_FALSE(t.UseTextureColor());
  EXPECT_EQ(t.TextureColor(), Color(255, 255, 255));
  EXPECT_FALSE(t.IgnoreAlpha());
  EXPECT_EQ(t.ErrorCode(), 0);
}

TEST(TextureRenderer, LevelsAreClampedToZeroToOne) {
  TextureRenderer t;
  t.OriginalLevel(1.5);
  t.TextureLevel(-0.2);
  EXPECT_EQ(t.OriginalLevel(), 1);
  EXPECT_EQ(t.TextureLevel(), 0);
  t.TextureLevel(std::nan(""));
  EXPECT_EQ(t.TextureLevel(), 0);
  t.TextureLevel(0.25);
  EXPECT_EQ(t.TextureLevel(), 0.25);
}

TEST(TextureRenderer, FullLevelsSaturateAWhitePicture) {
  TextureRenderer t;
  t.OriginalLevel(1);
  t.TextureLevel(1);
  auto r = t.RenderClouds(Filled(40, 40, makePixel(255, 255, 255)), nullptr);
  ASSERT_TRUE(r);
  EXPECT_TRUE(SameRGB(*r, *Filled(40, 40, makePixel(255, 255, 255))));
}

// The clouds of the postcard and the water-damage effect: white mixed over
// black by the cloud value, a grey of varying level.
TEST(TextureRenderer, AWhiteTextureColourTurnsBlackIntoGreyClouds) {
  TextureRenderer t;
  t.UseTextureColor(true);
  t.TextureColor(Color(255, 255, 255));
  auto r = t.RenderClouds(Filled(120, 80, 0), nullptr);
  ASSERT_TRUE(r);
  int lowest = 255, highest = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      Pixel32 v = RGBAt(*r, x, y);
      ASSERT_EQ(red(v), green(v));
      ASSERT_EQ(green(v), blue(v));
      lowest = std::min(lowest, red(v));
      highest = std::max(highest, red(v));
    }
  EXPECT_LT(lowest, highest);
}

TEST(TextureRenderer, WoodWithoutRingsHasTwelve) {
  auto p = Pattern(90, 70);
  FixedClock clock(31);
  TextureRenderer t;
  auto plain = t.RenderWood(p, nullptr);
  auto twelve = t.RenderWood(p, 12, nullptr);
  auto five = t.RenderWood(p, 5, nullptr);
  ASSERT_TRUE(plain && twelve && five);
  EXPECT_TRUE(SameRGB(*plain, *twelve));
  EXPECT_FALSE(SameRGB(*plain, *five));
}

TEST(TextureRenderer, TheResultKeepsTheSourcesMaskUnlessTold) {
  auto p = Pattern(20, 10);
  auto mask = Pattern(20, 10);
  p->SetMask(mask);
  TextureRenderer t;
  auto r = t.RenderMarble(p, nullptr);
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->HasMask());
  EXPECT_NE(r->Mask(), mask); // its own copy
  EXPECT_TRUE(SameRGB(*r->Mask(), *mask));
  t.IgnoreAlpha(true);
  r = t.RenderMarble(p, nullptr);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->HasMask());
}

TEST(TextureRenderer, RefusalsSetErrorCodeTwo) {
  TextureRenderer t;
  EXPECT_FALSE(t.RenderClouds(nullptr, nullptr));
  EXPECT_EQ(t.ErrorCode(), 2);
  EXPECT_TRUE(t.RenderClouds(Pattern(5, 5, 24), nullptr));
  EXPECT_EQ(t.ErrorCode(), 0);
  EXPECT_FALSE(t.RenderTextile(Pattern(5, 5, 16), nullptr));
  EXPECT_EQ(t.ErrorCode(), 2);
  EXPECT_FALSE(t.RenderTextile(Pattern(5, 5, 8), nullptr));
}

} // namespace
