#include "effects/artistic_filters/EffectModuleWave.h"

#include <cmath>
#include <numbers>

#include "ArtisticFiltersTestSupport.h"

using namespace testpics;

namespace {

std::shared_ptr<EffectModuleWave> wave(int slider, const Color& back) {
  auto m = effectModule::Make<EffectModuleWave>();
  m->ResetSettings();
  m->Enabled(true);
  m->ControlValue(0, slider);
  m->ControlValue(1, back);
  return m;
}

} // namespace

TEST(WaveModule, EveryPixelComesFromItsShiftedPositionOrTheBackColour) {
  auto src = Grid(60, 50);
  auto p = src->Clone();
  const Color back(10, 200, 30);
  RunModule(*wave(20, back), p, 3.0); // the scale plays no part
  for (int y = 0; y < 50; y += 7)
    for (int x = 0; x < 60; x += 5) {
      const double waves = 10;
      const int sx = static_cast<int>(x + std::sin(2 * std::numbers::pi * y / 128) * waves);
      const int sy = static_cast<int>(y + std::cos(2 * std::numbers::pi * x / 128) * waves);
      const Pixel32 expected =
          sx < 0 || sy < 0 || sx >= 60 || sy >= 50 ? back.ToPixel() : At(src, sx, sy);
      EXPECT_EQ(At(p, x, y), expected) << x << "," << y;
    }
}

TEST(WaveModule, NoWavesNothingAndHalfAPixelNeverShowsTheBackColour) {
  auto p = Grid(40, 40);
  auto before = p->Clone();
  RunModule(*wave(0, Color(255, 255, 255)), p);
  EXPECT_TRUE(SamePixels(*p, *before));
  auto m = wave(1, Color(255, 0, 255));
  EXPECT_FLOAT_EQ(m->Waves, 0.5f);
  EXPECT_DOUBLE_EQ(m->ControlValue(0).DoubleValue(), 1);
  RunModule(*m, p);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_NE(At(p, x, y), makePixel(255, 0, 255));
}

TEST(WaveModule, APictureOfAnotherDepthIsRippledToo) {
  auto p = Picture::Create(40, 30, 24);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      p->scanLine(y)[x] = makePixel(6 * x, 8 * y, 0);
  auto before = p->Clone();
  RunModule(*wave(40, Color()), p);
  EXPECT_GT(Differences(*p, *before), 0);
}
