#include "effects/color/EffectModuleDuoTone.h"

#include <gtest/gtest.h>

#include "ColorTestSupport.h"

using namespace colortest;

namespace {
// The smallest largest-channel value that takes the light tone at a slider position.
int splitAt(EffectModuleDuoTone& m) {
  auto p = GreyRamp();
  RunModule(m, p);
  for (int i = 0; i < 256; ++i)
    if (At(p, i) == m.lightTone.ToPixel())
      return i;
  return 256;
}
} // namespace

TEST(EffectModuleDuoTone, SplitsAtValueHalf) {
  auto m = effectModule::Make<EffectModuleDuoTone>();
  m->ResetSettings();
  m->ControlValue(2, Variant(50));
  EXPECT_EQ(m->Threshold, 0.0f);
  m->darkTone = RGB(10, 20, 30);
  m->lightTone = RGB(200, 210, 220);
  auto p = Row(
      {makePixel(255, 0, 0), makePixel(127, 127, 127), makePixel(0, 0, 128), makePixel(0, 0, 0)});
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(200, 210, 220));
  EXPECT_EQ(At(p, 1), makePixel(10, 20, 30));
  EXPECT_EQ(At(p, 2), makePixel(200, 210, 220));
  EXPECT_EQ(At(p, 3), makePixel(10, 20, 30));
}

TEST(EffectModuleDuoTone, ThresholdMovesTheSplit) {
  struct Case {
    int slider, split;
  } cases[] = {{50, 128}, {100, 15}, {0, 210}};
  auto m = effectModule::Make<EffectModuleDuoTone>();
  m->ResetSettings();
  EXPECT_EQ(splitAt(*m), 124); // the reset value 0.5
  for (const Case& c : cases) {
    m->ControlValue(2, Variant(c.slider));
    EXPECT_EQ(splitAt(*m), c.split) << c.slider;
  }
  m->lightTone = m->darkTone = RGB(9, 9, 9);
  auto p = GreyRamp();
  RunModule(*m, p);
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(At(p, i), makePixel(9, 9, 9));
}

TEST(EffectModuleDuoTone, SettingsDefaultsAndRoundTrip) {
  auto m = effectModule::Make<EffectModuleDuoTone>();
  EXPECT_EQ(m->Threshold, 0.0f);
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->darkTone, RGB(0, 0, 0));
  EXPECT_EQ(m->lightTone, RGB(255, 255, 255));
  EXPECT_EQ(m->Threshold, 0.5f);
  EXPECT_DOUBLE_EQ(m->ControlValue(2).DoubleValue(), 51.25);
  m->darkTone = RGB(1, 2, 3);
  m->lightTone = RGB(4, 5, 6);
  m->Threshold = -3.5f;
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"darkTone", "lightTone", "Threshold"}));
  auto other = effectModule::Make<EffectModuleDuoTone>();
  other->Settings(m->Settings());
  EXPECT_EQ(other->ControlValue(0).ColorValue(), RGB(1, 2, 3));
  EXPECT_EQ(other->ControlValue(1).ColorValue(), RGB(4, 5, 6));
  EXPECT_EQ(other->Threshold, -3.5f);
  EXPECT_EQ(other->Control(0)->Caption, "Black:");
  EXPECT_EQ(other->Control(1)->Caption, "White:");
}
