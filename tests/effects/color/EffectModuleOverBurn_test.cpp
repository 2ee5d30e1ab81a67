#include "effects/color/EffectModuleOverBurn.h"

#include <gtest/gtest.h>

#include "ColorTestSupport.h"
#include "engine/SharedZevevadOzevaru.h"

using namespace colortest;

TEST(EffectModuleOverBurn, DodgeThenBurnThenOverlay) {
  auto m = effectModule::Make<EffectModuleOverBurn>();
  m->ControlValue(0, Variant(80));
  auto p = Row({makePixel(200, 100, 50), makePixel(30, 140, 250), makePixel(0, 0, 0)});
  auto expected = p->Clone();
  for (int mode : {6, 7, 3})
    expected = SharedZevevadOzevaru::Blend(expected, expected, mode, 0.8f);
  EXPECT_EQ(RunModule(*m, p), p);
  for (int x = 0; x < 3; ++x)
    EXPECT_EQ(At(p, x), At(expected, x)) << x;
  // Another order gives another picture.
  auto swapped = Row({makePixel(200, 100, 50)});
  for (int mode : {3, 7, 6})
    swapped = SharedZevevadOzevaru::Blend(swapped, swapped, mode, 0.8f);
  EXPECT_NE(At(swapped, 0), At(p, 0));
}

TEST(EffectModuleOverBurn, StrengthZeroChangesNothing) {
  auto m = effectModule::Make<EffectModuleOverBurn>();
  m->ControlValue(0, Variant(0));
  auto p = Row({makePixel(200, 100, 50)});
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(200, 100, 50));
}

TEST(EffectModuleOverBurn, SettingsAndSlider) {
  auto m = effectModule::Make<EffectModuleOverBurn>();
  EXPECT_EQ(m->Strength, 0.5f);
  EXPECT_EQ(m->Control(0)->DrawLine, 0.5f);
  m->ControlValue(0, Variant(100));
  EXPECT_EQ(m->Strength, 1.0f);
  EXPECT_DOUBLE_EQ(m->ControlValue(0).DoubleValue(), 100);
  EXPECT_EQ(SavedKeys(*m), std::vector<std::string>{"Strength"});
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->Strength, 0.5f);
  m->Strength = 0.25f;
  auto other = effectModule::Make<EffectModuleOverBurn>();
  other->Settings(m->Settings());
  EXPECT_EQ(other->Strength, 0.25f);
}

TEST(EffectModuleOverBurn, PassesReadATallPictureFromManyThreadsWhileItsDrawingIsOpen) {
  // Each pass draws into the picture; the next pass's blend reads its rows on
  // every core, and the first reader must end that drawing once, for all.
  auto source = Picture::Create(64, 600);
  for (int y = 0; y < source->Height(); ++y)
    for (int x = 0; x < source->Width(); ++x)
      source->scanLine(y)[x] = makePixel(x * 4, y % 256, (x + y) % 256);
  PictureRef expected = source->Clone();
  for (int mode : {6, 7, 3})
    expected = SharedZevevadOzevaru::Blend(expected, expected, mode, 0.5f);
  auto m = effectModule::Make<EffectModuleOverBurn>();
  m->ResetSettings();
  for (int round = 0; round < 100; ++round) {
    PictureRef p = source->Clone();
    RunModule(*m, p);
    ASSERT_TRUE(p->image() == expected->image()) << round;
  }
}
