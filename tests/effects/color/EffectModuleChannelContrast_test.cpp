#include "effects/color/EffectModuleChannelContrast.h"

#include <gtest/gtest.h>
#include <set>

#include "ColorTestSupport.h"

using namespace colortest;

TEST(EffectModuleChannelContrast, FactorOneMissesTwentyEntriesByOne) {
  const std::set<int> low = {1,  2,  5,  9,  10, 13, 17, 18, 21, 25,
                             26, 29, 33, 34, 41, 42, 49, 50, 57, 58};
  auto t = EffectModuleChannelContrast::Table(1);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(t[i], low.count(i) ? i - 1 : i) << i;
}

TEST(EffectModuleChannelContrast, FlatDoubleAndHalf) {
  auto flat = EffectModuleChannelContrast::Table(0);
  for (int v : flat)
    EXPECT_EQ(v, 127);
  auto twice = EffectModuleChannelContrast::Table(2);
  EXPECT_EQ(twice[0], 0);
  EXPECT_EQ(twice[64], 0);
  EXPECT_EQ(twice[65], 2);
  EXPECT_EQ(twice[128], 128);
  EXPECT_EQ(twice[192], 255);
  auto half = EffectModuleChannelContrast::Table(0.5f);
  EXPECT_EQ(half[0], 63);
  EXPECT_EQ(half[128], 127);
  EXPECT_EQ(half[255], 191);
}

TEST(EffectModuleChannelContrast, EachChannelHasItsOwnFactor) {
  auto m = effectModule::Make<EffectModuleChannelContrast>();
  m->ResetSettings();
  m->ControlValue(0, Variant(0));   // red flat
  m->ControlValue(1, Variant(100)); // green doubled
  m->ControlValue(2, Variant(25));  // blue halved
  auto p = Row({makePixel(255, 65, 255)});
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(127, 2, 191));
}

TEST(EffectModuleChannelContrast, SinglesComeBackSlightlyLow) {
  auto m = effectModule::Make<EffectModuleChannelContrast>();
  m->ControlValue(0, Variant(1));
  EXPECT_LT(m->ControlValue(0).DoubleValue(), 1.0);
  EXPECT_NEAR(m->ControlValue(0).DoubleValue(), 0.99999998, 1e-7);
  for (int exact : {0, 25, 50, 75, 100}) {
    m->ControlValue(2, Variant(exact));
    EXPECT_EQ(m->ControlValue(2).DoubleValue(), exact);
  }
  EXPECT_TRUE(m->ControlValue(3).IsNull());
}

TEST(EffectModuleChannelContrast, SettingsRoundTripAndDefaults) {
  auto m = effectModule::Make<EffectModuleChannelContrast>();
  EXPECT_EQ(m->redContrast, 0);
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->redContrast, 1);
  EXPECT_EQ(m->greenContrast, 1);
  EXPECT_EQ(m->blueContrast, 1);
  m->redContrast = 0.25f;
  m->blueContrast = 2;
  EXPECT_EQ(SavedKeys(*m),
            (std::vector<std::string>{"redContrast", "greenContrast", "blueContrast"}));
  auto other = effectModule::Make<EffectModuleChannelContrast>();
  other->Settings(m->Settings());
  EXPECT_EQ(other->redContrast, 0.25f);
  EXPECT_EQ(other->blueContrast, 2.0f);
  EXPECT_EQ(m->Settings()->Value("redContrast").Type(), Variant::TypeSingle);
}
