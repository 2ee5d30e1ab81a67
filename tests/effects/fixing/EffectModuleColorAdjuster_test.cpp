#include "effects/fixing/EffectModuleColorAdjuster.h"

#include <gtest/gtest.h>

#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

TEST(EffectModuleColorAdjuster, EachChannelTakesItsOwnGain) {
  auto m = effectModule::Make<EffectModuleColorAdjuster>();
  m->ResetSettings();
  auto p = Row({makePixel(10, 20, 30), makePixel(100, 255, 127), makePixel(200, 1, 128)});
  RunModule(*m, p);
  EXPECT_EQ(At(p, 1), makePixel(100, 255, 127)) << "gains 1 are the identity";
  m->ControlValue(0, Variant(0));
  m->ControlValue(1, Variant(25));
  m->ControlValue(2, Variant(100));
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(0, 10, 60));
  EXPECT_EQ(At(p, 1), makePixel(0, 127, 254));
  EXPECT_EQ(At(p, 2), makePixel(0, 0, 255));
}

TEST(EffectModuleColorAdjuster, GainsAreSinglePrecision) {
  auto m = effectModule::Make<EffectModuleColorAdjuster>();
  m->ControlValue(0, Variant(51));
  EXPECT_EQ(m->Red, 1.02f);
  EXPECT_DOUBLE_EQ(m->ControlValue(0).DoubleValue(), static_cast<double>(1.02f) * 50);
  EXPECT_LT(m->ControlValue(0).DoubleValue(), 51.0);
}

TEST(EffectModuleColorAdjuster, TheButtonShowsSelectPixelAndChangesNothing) {
  auto m = effectModule::Make<EffectModuleColorAdjuster>();
  m->ResetSettings();
  ASSERT_EQ(m->ControlCount(), 4);
  EXPECT_EQ(m->Control(3)->Type, EffectModuleControl::kPushButton);
  EXPECT_EQ(m->Control(3)->Caption, "");
  EXPECT_EQ(m->ControlValue(3).StringValue(), "Select Pixel");
  m->ControlValue(3, Variant(0));
  EXPECT_TRUE(m->PushButton(3)) << "the preview is rendered again";
  EXPECT_EQ(m->Red, 1.0f);
  EXPECT_EQ(m->Green, 1.0f);
  EXPECT_EQ(m->Blue, 1.0f);
  EXPECT_TRUE(m->ControlValue(4).IsNull());
}
