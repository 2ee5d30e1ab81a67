#include "effects/color/EffectModulePosterize.h"

#include <gtest/gtest.h>
#include <set>

#include "ColorTestSupport.h"

using namespace colortest;

TEST(EffectModulePosterize, StepFollowsLevels) {
  struct Case {
    int32_t levels, step;
  } cases[] = {{16, 135}, {127, 17}, {254, 8}, {255, 8}, {8, 270}, {1, 2167}, {2167, 1}, {5000, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(EffectModulePosterize::Step(c.levels), c.step) << c.levels;
  auto t = EffectModulePosterize::Table(127);
  EXPECT_EQ(t[16], 0);
  EXPECT_EQ(t[17], 17);
  EXPECT_EQ(t[255], 255);
  EXPECT_EQ(EffectModulePosterize::Table(5000)[77], 77);
}

TEST(EffectModulePosterize, ResetGivesTwoTonesAndSliderZeroBlack) {
  auto m = effectModule::Make<EffectModulePosterize>();
  m->ResetSettings();
  EXPECT_EQ(SafeIntOf(m->ControlValue(0)), 6);
  auto p = GreyRamp();
  RunModule(*m, p);
  std::set<int> tones;
  for (int i = 0; i < 256; ++i)
    tones.insert(red(At(p, i)));
  EXPECT_EQ(tones, (std::set<int>{0, 135}));
  m->ControlValue(0, Variant(0));
  auto q = GreyRamp();
  RunModule(*m, q);
  EXPECT_EQ(At(q, 255), makePixel(0, 0, 0));
}

TEST(EffectModulePosterize, SliderMapping) {
  struct Case {
    int slider, levels;
    double back;
  } cases[] = {{0, 8, 3.137},    {3, 8, 3.137},     {4, 10, 3.92},
               {50, 127, 49.80}, {100, 254, 99.61}, {20, 51, 20}};
  auto m = effectModule::Make<EffectModulePosterize>();
  for (const Case& c : cases) {
    m->ControlValue(0, Variant(c.slider));
    EXPECT_EQ(m->Levels, c.levels) << c.slider;
    EXPECT_NEAR(m->ControlValue(0).DoubleValue(), c.back, 0.01) << c.slider;
  }
}

TEST(EffectModulePosterize, SavesLevelsReadsLevelsWithAnyCase) {
  auto m = effectModule::Make<EffectModulePosterize>();
  m->Levels = 100;
  EXPECT_EQ(SavedKeys(*m), std::vector<std::string>{"Levels"});
  auto other = effectModule::Make<EffectModulePosterize>();
  other->Settings(m->Settings());
  EXPECT_EQ(other->Levels, 100);
  auto lower = Dictionary::Create();
  lower->Value("levels", 51);
  other->Settings(lower);
  EXPECT_EQ(other->Levels, 51);
  other->Settings(Dictionary::Create());
  EXPECT_EQ(other->Levels, 255); // the load default, not the reset value 16
  other->ResetSettings();
  EXPECT_EQ(other->Levels, 16);
}

TEST(EffectModulePosterize, NoLevelsOrLessTakesTheResetValue) {
  auto m = effectModule::Make<EffectModulePosterize>();
  for (int32_t bad : {0, -1, -255}) {
    auto d = Dictionary::Create();
    d->Value("Levels", bad);
    m->Settings(d);
    EXPECT_EQ(m->Levels, 16) << bad;
  }
}
