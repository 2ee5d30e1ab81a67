#include "effects/fixing/EffectModuleExposure.h"

#include <gtest/gtest.h>

#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

TEST(EffectModuleExposure, ThePowerCurveMapsTheTable) {
  const int inputs[] = {1, 16, 64, 128, 192, 255};
  const struct {
    double power;
    int out[6];
  } rows[] = {{-20, {0, 0, 0, 0, 82, 255}},       {-10, {0, 0, 0, 38, 137, 255}},
              {0, {1, 16, 64, 128, 192, 255}},    {1, {2, 21, 73, 136, 197, 255}},
              {10, {16, 75, 159, 217, 246, 255}}, {20, {32, 135, 255, 255, 255, 255}}};
  auto m = effectModule::Make<EffectModuleExposure>();
  for (const auto& row : rows) {
    m->Power = row.power;
    auto p = GreyRamp();
    RunModule(*m, p);
    EXPECT_EQ(At(p, 0), makePixel(0, 0, 0)) << row.power;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(red(At(p, inputs[i])), row.out[i]) << row.power << " at " << inputs[i];
  }
}

TEST(EffectModuleExposure, TheSliderCoversMinusTwentyToTwenty) {
  auto m = effectModule::Make<EffectModuleExposure>();
  m->ControlValue(0, Variant(0));
  EXPECT_DOUBLE_EQ(m->Power, -20);
  m->ControlValue(0, Variant(100));
  EXPECT_DOUBLE_EQ(m->Power, 20);
  m->Power = 0;
  EXPECT_EQ(m->ControlValue(0).DoubleValue(), 50);
  EXPECT_TRUE(m->ControlValue(1).IsNull());
}
