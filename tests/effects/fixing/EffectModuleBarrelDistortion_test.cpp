#include "effects/fixing/EffectModuleBarrelDistortion.h"

#include <gtest/gtest.h>

#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

PictureRef pattern(int w, int h) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->scanLine(y)[x] = makePixel(x * 5, y * 7, (x * y) & 255);
  return p;
}

} // namespace

TEST(EffectModuleBarrelDistortion, ZeroLeavesThePictureAndOneDoublesTheMiddle) {
  auto m = effectModule::Make<EffectModuleBarrelDistortion>();
  m->ResetSettings();
  PictureRef same = pattern(40, 30);
  EXPECT_EQ(RunModule(*m, same), same) << "in place";
  auto original = pattern(40, 30);
  for (int y = 0; y < 30; y += 3)
    for (int x = 0; x < 40; x += 3)
      ASSERT_EQ(At(same, x, y), At(original, x, y)) << x << "," << y;

  m->ControlValue(9, Variant(100));
  EXPECT_EQ(m->Distortion, 1.0);
  PictureRef bent = RunModule(*m, pattern(40, 30));
  EXPECT_EQ(At(bent, 0, 0), makePixel(255, 255, 255)) << "the corners sample outside";
  EXPECT_EQ(At(bent, 20, 15), At(original, 20, 15)) << "the centre stays";
  EXPECT_EQ(red(At(bent, 22, 15)), red(At(original, 21, 15))) << "two pixels out come from one";
}

TEST(EffectModuleBarrelDistortion, TheSliderLeftEndDoesNotFail) {
  auto m = effectModule::Make<EffectModuleBarrelDistortion>();
  m->ControlValue(0, Variant(0));
  EXPECT_EQ(m->Distortion, -1.0);
  PictureRef p = pattern(16, 16);
  ASSERT_NO_THROW(RunModule(*m, p));
  EXPECT_EQ(p->Width(), 16);
  EXPECT_EQ(m->ControlValue(0).DoubleValue(), 0.0);
  EXPECT_EQ(m->ControlValue(3).DoubleValue(), 0.0) << "any row reads the slider";
}

TEST(EffectModuleBarrelDistortion, TheCoefficientLoadsBackBitForBit) {
  auto m = effectModule::Make<EffectModuleBarrelDistortion>();
  m->Distortion = 0.1 + 0.2;
  auto n = effectModule::Make<EffectModuleBarrelDistortion>();
  n->Settings(m->Settings());
  EXPECT_EQ(n->Distortion, 0.1 + 0.2);
  n->Settings(Dictionary::Create());
  EXPECT_EQ(n->Distortion, 0.0);
  EXPECT_EQ(n->Control(0)->Caption, "Distortion:");
  EXPECT_FLOAT_EQ(n->Control(0)->DrawLine, 0.5f);
}

TEST(EffectModuleBarrelDistortion, TheGuideGridIsDrawnOnTheOverlay) {
  auto m = effectModule::Make<EffectModuleBarrelDistortion>();
  PictureRef p = Flat(50, 50, makePixel(255, 255, 255));
  m->firePostProcess(p, 1.0);
  EXPECT_EQ(At(p, 10, 25), makePixel(0, 0, 0));
  EXPECT_EQ(At(p, 25, 40), makePixel(0, 0, 0));
  EXPECT_EQ(At(p, 25, 25), makePixel(255, 255, 255));
}
