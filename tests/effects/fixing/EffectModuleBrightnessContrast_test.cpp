#include "effects/fixing/EffectModuleBrightnessContrast.h"

#include <gtest/gtest.h>

#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

struct ToneCase {
  double brightness, contrast;
  int in, out;
};

class BrightnessContrastTable : public ::testing::TestWithParam<ToneCase> {};

TEST_P(BrightnessContrastTable, MapsTheLevel) {
  const ToneCase& c = GetParam();
  EXPECT_EQ(EffectModuleBrightnessContrast::Table(c.brightness, c.contrast)[c.in], c.out)
      << c.brightness << " " << c.contrast << " at " << c.in;
}

INSTANTIATE_TEST_SUITE_P(
    FixedPoints, BrightnessContrastTable,
    ::testing::Values(
        ToneCase{0.0, 1.0, 200, 0}, ToneCase{2.0, 1.0, 1, 255}, ToneCase{49 / 50.0, 1.0, 100, 95},
        ToneCase{51 / 50.0, 1.0, 100, 105}, ToneCase{1.0, 0.0, 0, 127},
        ToneCase{1.0, 0.0, 255, 127}, ToneCase{1.0, 2.0, 64, 0}, ToneCase{1.0, 2.0, 65, 2},
        ToneCase{1.0, 2.0, 191, 254}, ToneCase{1.0, 2.0, 192, 255}, ToneCase{1.0, 0.5, 0, 63},
        ToneCase{1.0, 0.5, 128, 127}, ToneCase{1.0, 0.5, 255, 191}, ToneCase{0.0, 0.0, 255, 127},
        ToneCase{3.0, 1.0, 0, 255}, ToneCase{1e300, 1.0, 0, 255}, ToneCase{-1e300, 1.0, 255, 0}));

TEST(EffectModuleBrightnessContrast, NeutralSettingsLeaveThePictureUntouched) {
  auto m = effectModule::Make<EffectModuleBrightnessContrast>();
  m->ResetSettings();
  auto p = Flat(8, 4, makePixel(10, 20, 30));
  QImage shared = p->image();
  RunModule(*m, p);
  EXPECT_EQ(p->image().constBits(), shared.constBits()) << "not even written";
  m->ControlValue(0, Variant(0));
  RunModule(*m, p);
  EXPECT_EQ(At(p, 7, 3), makePixel(0, 0, 0));
}

TEST(EffectModuleBrightnessContrast, SlidersMapToFactorsAndBack) {
  auto m = effectModule::Make<EffectModuleBrightnessContrast>();
  m->ControlValue(0, Variant(49));
  m->ControlValue(1, Variant(100));
  EXPECT_DOUBLE_EQ(m->Brightness, 0.98);
  EXPECT_DOUBLE_EQ(m->Contrast, 2.0);
  m->Brightness = 3.0;
  EXPECT_EQ(m->ControlValue(0).DoubleValue(), 150.0);
  EXPECT_TRUE(m->ControlValue(2).IsNull());
  m->ControlValue(2, Variant(10));
  EXPECT_DOUBLE_EQ(m->Contrast, 2.0);
}

} // namespace
