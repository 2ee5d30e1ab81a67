#include "effects/color/EffectModuleTechnicolor.h"

#include <gtest/gtest.h>

#include "ColorTestSupport.h"

using namespace colortest;

TEST(EffectModuleTechnicolor, BlueTakesTheGreenValue) {
  struct Case {
    Pixel32 in, out;
  } cases[] = {
      {makePixel(0, 0, 255), makePixel(0, 0, 0)},
      {makePixel(0, 255, 0), makePixel(0, 255, 255)},
      {makePixel(255, 255, 0), makePixel(255, 255, 255)},
      {makePixel(255, 0, 255), makePixel(255, 0, 0)},
      {makePixel(12, 34, 56), makePixel(12, 34, 34)},
      {makePixel(128, 128, 128), makePixel(128, 128, 128)},
      {makePixel(0, 255, 255), makePixel(0, 255, 255)},
  };
  auto m = effectModule::Make<EffectModuleTechnicolor>();
  for (const Case& c : cases) {
    auto p = Row({c.in});
    EXPECT_EQ(RunModule(*m, p), p);
    EXPECT_EQ(At(p, 0), c.out);
  }
}

TEST(EffectModuleTechnicolor, TwiceIsOnceAndSettingsHoldOnlyEnabled) {
  auto m = effectModule::Make<EffectModuleTechnicolor>();
  EXPECT_EQ(m->ID, "4B18AC97-40EB-1A45-D413-5669FE074678");
  EXPECT_EQ(m->Name, "2-Strip Technicolor Simulation");
  EXPECT_EQ(m->ControlCount(), 0);
  auto p = Row({makePixel(10, 200, 30)});
  RunModule(*m, p);
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(10, 200, 200));
  EXPECT_EQ(m->Settings()->Count(), 0);
  m->Enabled(true);
  auto s = m->Settings();
  ASSERT_EQ(s->Count(), 1);
  EXPECT_TRUE(s->Value("Enabled").BooleanValue());
}
