#include "effects/fixing/EffectModuleWhiteBalance.h"

#include <gtest/gtest.h>

#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

struct GainCase {
  int32_t temperature;
  int channel; // 0 red, 1 green, 2 blue
  int in, out;
};

class WhiteBalanceTables : public ::testing::TestWithParam<GainCase> {};

TEST_P(WhiteBalanceTables, ScaleEachChannelByItsGain) {
  const GainCase& c = GetParam();
  EXPECT_EQ(EffectModuleWhiteBalance::Tables(c.temperature)[c.channel][c.in], c.out)
      << c.temperature << " channel " << c.channel << " at " << c.in;
}

INSTANTIATE_TEST_SUITE_P(
    Gains, WhiteBalanceTables,
    ::testing::Values(
        GainCase{10000, 0, 100, 120}, GainCase{10000, 0, 200, 240}, GainCase{10000, 1, 100, 102},
        GainCase{10000, 1, 200, 204}, GainCase{10000, 1, 255, 255}, GainCase{10000, 2, 100, 75},
        GainCase{10000, 2, 200, 150}, GainCase{10000, 2, 255, 191}, GainCase{2500, 0, 100, 60},
        GainCase{2500, 0, 255, 153}, GainCase{2500, 1, 255, 244}, GainCase{2500, 2, 100, 150},
        GainCase{2500, 2, 200, 255}, GainCase{25, 0, 255, 0}, GainCase{25, 1, 255, 0},
        GainCase{25, 2, 0, 0}, GainCase{25, 2, 1, 100}, GainCase{25, 2, 2, 201},
        GainCase{25, 2, 3, 255}, GainCase{-100, 0, 100, 255}, GainCase{-100, 2, 100, 0}));

TEST(EffectModuleWhiteBalance, NeutralAndZeroTemperaturesGiveTheIdentity) {
  for (int32_t t : {5000, 0}) {
    const auto tables = EffectModuleWhiteBalance::Tables(t);
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 256; ++i)
        ASSERT_EQ(tables[c][i], i) << t << " " << c << " " << i;
  }
  auto m = effectModule::Make<EffectModuleWhiteBalance>();
  m->Temperature = 0;
  auto p = Row({makePixel(10, 128, 250)});
  EXPECT_EQ(At(RunModule(*m, p), 0), makePixel(10, 128, 250));
}

TEST(EffectModuleWhiteBalance, TheSliderStepsBy255FromAnyRow) {
  auto m = effectModule::Make<EffectModuleWhiteBalance>();
  m->ResetSettings();
  EXPECT_NEAR(m->ControlValue(0).DoubleValue(), 19.6078, 1e-4);
  m->ControlValue(7, Variant(19));
  EXPECT_EQ(m->Temperature, 4870);
  m->ControlValue(0, Variant(20));
  EXPECT_EQ(m->Temperature, 5125);
  m->ControlValue(0, Variant(100));
  EXPECT_EQ(m->Temperature, 25525);
  EXPECT_TRUE(m->ControlValue(1).IsNull());
}

} // namespace
