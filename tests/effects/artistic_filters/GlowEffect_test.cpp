#include "effects/artistic_filters/GlowEffect.h"

#include "ArtisticFiltersTestSupport.h"
#include "engine/SharedZevevadOzevaru.h"

using namespace testpics;

namespace {

PictureRef spot() {
  auto p = Flat(40, 40, makePixel(0, 0, 0));
  for (int y = 18; y < 22; ++y)
    for (int x = 18; x < 22; ++x)
      p->scanLine(y)[x] = makePixel(255, 255, 255);
  return p;
}

std::shared_ptr<GlowEffect> glow(int radius, int intensity) {
  auto m = effectModule::Make<GlowEffect>();
  m->ResetSettings();
  m->Enabled(true);
  m->ControlValue(0, radius);
  m->ControlValue(1, intensity);
  return m;
}

} // namespace

TEST(GlowModule, ScreensTheBlurredCopyOverThePhotoWithARadiusOfAtLeastTwo) {
  struct Case {
    int glow;
    double scale;
    int radius;
  } cases[] = {{0, 1.0, 2}, {10, 0.1, 2}, {10, 1.5, 15}, {50, 1.0, 50}};
  for (const Case& c : cases) {
    auto p = spot();
    auto expected =
        SharedZevevadOzevaru::Blend(p, SharedZevevadOzevaru::GaussianBlur(p, c.radius), 2, 0.6f);
    EXPECT_EQ(RunModule(*glow(c.glow, 60), p, c.scale), p);
    EXPECT_TRUE(SamePixels(*p, *expected)) << c.glow << " at " << c.scale;
  }
}

TEST(GlowModule, NoIntensityKeepsThePhotoAndBlackStaysBlack) {
  auto p = spot();
  auto before = p->Clone();
  RunModule(*glow(20, 0), p);
  EXPECT_TRUE(SamePixels(*p, *before));
  auto black = Flat(20, 20, makePixel(0, 0, 0));
  RunModule(*glow(20, 100), black);
  EXPECT_EQ(At(black, 10, 10), makePixel(0, 0, 0));
  // The halo lightens round the spot.
  auto halo = spot();
  RunModule(*glow(4, 100), halo);
  EXPECT_GT(red(At(halo, 24, 20)), 0);
  EXPECT_EQ(At(halo, 20, 20), makePixel(255, 255, 255));
}

TEST(GlowModule, TheIntensityIsStoredAsItsPercentage) {
  auto m = glow(0, 0);
  EXPECT_EQ(m->ID, GlowEffect::kID);
  EXPECT_EQ(m->Name, "Glow");
  EXPECT_EQ(m->Control(0)->Caption, "Glow");
  EXPECT_EQ(m->Control(1)->Caption, "Intensity");
  auto stored = Dictionary::Create();
  stored->Value("2", 75);
  m->Settings(stored);
  EXPECT_FLOAT_EQ(m->Intensity, 0.75f);
  EXPECT_DOUBLE_EQ(m->ControlValue(1).DoubleValue(), 75);
  EXPECT_EQ(m->Glow, 1);
}
