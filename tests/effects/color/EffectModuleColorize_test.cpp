#include "effects/color/EffectModuleColorize.h"

#include <gtest/gtest.h>

#include "ColorTestSupport.h"

using namespace colortest;

TEST(EffectModuleColorize, TintAndShiftTables) {
  struct Case {
    Color colour;
    bool shift;
    Pixel32 in, out;
  } cases[] = {
      {RGB(255, 255, 255), false, makePixel(12, 130, 250), makePixel(12, 130, 250)},
      {RGB(0, 0, 0), false, makePixel(12, 130, 250), makePixel(0, 0, 0)},
      {RGB(0, 0, 0), true, makePixel(12, 130, 250), makePixel(12, 130, 250)},
      {RGB(255, 255, 255), true, makePixel(12, 130, 250), makePixel(255, 255, 255)},
      {RGB(255, 0, 128), false, makePixel(200, 200, 255), makePixel(200, 0, 128)},
      {RGB(0, 0, 200), true, makePixel(10, 20, 55), makePixel(10, 20, 255)},
      {RGB(0, 0, 200), true, makePixel(10, 20, 54), makePixel(10, 20, 254)},
      // (147 / 255) * 85 lies just below 49.
      {RGB(147, 147, 147), false, makePixel(85, 85, 85), makePixel(48, 48, 48)},
  };
  auto m = effectModule::Make<EffectModuleColorize>();
  for (const Case& c : cases) {
    m->ControlValue(0, c.colour);
    m->ControlValue(1, c.shift);
    auto p = Row({c.in});
    EXPECT_EQ(RunModule(*m, p), p);
    EXPECT_EQ(At(p, 0), c.out) << int(c.colour.Red) << "," << int(c.colour.Blue) << " " << c.shift;
  }
}

TEST(EffectModuleColorize, LoadDefaultIsOrangeResetIsPink) {
  auto m = effectModule::Make<EffectModuleColorize>();
  EXPECT_EQ(m->useColor, RGB(0, 0, 0));
  m->ResetSettings();
  EXPECT_EQ(m->useColor, RGB(255, 0, 128));
  EXPECT_FALSE(m->ShiftInstead);
  m->ShiftInstead = true;
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->useColor, RGB(255, 128, 0));
  EXPECT_FALSE(m->ShiftInstead);

  m->useColor = RGB(1, 2, 3);
  m->ShiftInstead = true;
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"useColor", "ShiftInstead"}));
  auto other = effectModule::Make<EffectModuleColorize>();
  other->Settings(m->Settings());
  EXPECT_EQ(other->useColor, RGB(1, 2, 3));
  EXPECT_TRUE(other->ShiftInstead);
  EXPECT_EQ(other->ControlValue(0).ColorValue(), RGB(1, 2, 3));
  EXPECT_TRUE(other->ControlValue(1).BooleanValue());
  EXPECT_TRUE(other->ControlValue(2).IsNull());
}
