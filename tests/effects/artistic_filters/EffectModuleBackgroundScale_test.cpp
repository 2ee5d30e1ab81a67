#include "effects/artistic_filters/EffectModuleBackgroundScale.h"

#include "ArtisticFiltersTestSupport.h"

using namespace testpics;

namespace {

const Pixel32 kWhite = makePixel(255, 255, 255);

std::shared_ptr<EffectModuleBackgroundScale> module(int slider) {
  auto m = effectModule::Make<EffectModuleBackgroundScale>();
  m->ResetSettings();
  m->Enabled(true);
  m->ControlValue(0, slider);
  return m;
}

} // namespace

TEST(BackgroundScale, ShrinkingDrawsTheReducedCopyOnWhiteAtThePressedPoint) {
  auto m = module(25);
  bool live = false;
  EXPECT_TRUE(m->MouseDown(0.25f, 0.5f, live));
  EXPECT_TRUE(live);
  auto p = Wide(640, 480);
  EXPECT_EQ(RunModule(*m, p), p);
  // The 320 x 240 copy lies at (0, 120).
  EXPECT_EQ(At(p, 400, 10), kWhite);
  EXPECT_EQ(At(p, 10, 100), kWhite);
  EXPECT_EQ(At(p, 330, 200), kWhite);
  EXPECT_NEAR(red(At(p, 100, 200)), 200 / 4, 2);
  EXPECT_NEAR(green(At(p, 10, 130)), 20 / 2, 2); // copy row 10 is row 20
}

TEST(BackgroundScale, TheSmallestScalesTurnTheLayerWhite) {
  for (int slider : {0, 1}) {
    auto m = module(slider);
    auto p = Grid(64, 48); // slider 1: 1 x 0 pixels, too small for a copy
    RunModule(*m, p);
    for (int y : {0, 24, 47})
      for (int x : {0, 32, 63})
        EXPECT_EQ(At(p, x, y), kWhite) << slider;
  }
  EXPECT_FLOAT_EQ(module(1)->Scale, 0.02f);
}

TEST(BackgroundScale, EnlargingCutsTheMirroredPartAndStretchesIt) {
  auto m = module(100);
  bool live = false;
  m->MouseDown(0.8f, 0.5f, live);
  m->MouseDrag(0.8f, 0.5f);
  auto p = Wide(640, 480);
  RunModule(*m, p);
  // The part (-32, 120, 320, 240): its first 32 columns lie outside and stay empty.
  EXPECT_EQ(red(At(p, 20, 240)), 0);
  EXPECT_EQ(green(At(p, 20, 240)), 0);
  EXPECT_NEAR(red(At(p, 64 + 320, 240)), 160 / 4, 2);
  EXPECT_NEAR(green(At(p, 300, 2)), 121 / 2, 2);
  // A 3 x 3 picture would give a 1 x 1 part: it stays.
  auto small = Grid(3, 3);
  auto before = small->Clone();
  RunModule(*m, small);
  EXPECT_TRUE(SamePixels(*small, *before));
}

TEST(BackgroundScale, ScaleOneKeepsThePictureAndTheSliderHasNoFloor) {
  auto m = module(50);
  auto p = Grid(32, 32);
  auto before = p->Clone();
  RunModule(*m, p);
  EXPECT_TRUE(SamePixels(*p, *before));
  m->ControlValue(0, 35);
  EXPECT_DOUBLE_EQ(m->ControlValue(0).DoubleValue(), 34.99999940395355);
  m->MouseUp(0, 0);
  EXPECT_FALSE(m->Updating);
  EXPECT_EQ(m->MouseCursor(3)->Cursor.shape(), Qt::ClosedHandCursor);
}
