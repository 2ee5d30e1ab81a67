#include "effects/color/VibrancyEffectModule.h"

#include <gtest/gtest.h>

#include "ColorTestSupport.h"

using namespace colortest;

TEST(VibrancyEffectModule, InitSetsIdentityAndTheSliderMapsMinusOneToOne) {
  auto m = effectModule::Make<VibrancyEffectModule>();
  EXPECT_EQ(m->ID, "46928EBA-6D19-42FB-87E5-3D6D4BCBC8ED");
  EXPECT_EQ(m->Name, "Vibrance");
  EXPECT_EQ(m->Control(0)->Caption, "Vibrance");
  EXPECT_EQ(m->Control(0)->DrawLine, 0.0f);
  m->ResetSettings();
  EXPECT_DOUBLE_EQ(m->ControlValue(0).DoubleValue(), 50);
  m->ControlValue(0, Variant(0));
  EXPECT_EQ(m->Vibrance, -1.0f);
  m->ControlValue(0, Variant(100));
  EXPECT_EQ(m->Vibrance, 1.0f);
}

TEST(VibrancyEffectModule, SavesUnderZeroOneAndAMissingKeyTakesTheResetValue) {
  auto m = effectModule::Make<VibrancyEffectModule>();
  m->Vibrance = 0.75f;
  EXPECT_EQ(SavedKeys(*m), std::vector<std::string>{"01"});
  auto other = effectModule::Make<VibrancyEffectModule>();
  other->Settings(m->Settings());
  EXPECT_EQ(other->Vibrance, 0.75f);
  auto d = Dictionary::Create();
  d->Value("Enabled", true);
  EXPECT_NO_THROW(other->Settings(d));
  EXPECT_EQ(other->Vibrance, 0.0f);
  EXPECT_TRUE(other->Enabled());
}

TEST(VibrancyEffectModule, RendersANewPictureOfTheSameSize) {
  auto m = effectModule::Make<VibrancyEffectModule>();
  m->ResetSettings();
  auto p = Row({makePixel(200, 100, 50), makePixel(90, 90, 90)});
  auto out = RunModule(*m, p);
  ASSERT_NE(out, p);
  EXPECT_EQ(out->Width(), 2);
  EXPECT_EQ(At(out, 0), makePixel(200, 100, 50)); // amount 0 keeps the colours
  m->ControlValue(0, Variant(100));
  auto more = RunModule(*m, Row({makePixel(200, 100, 50)}));
  EXPECT_NE(At(more, 0), makePixel(200, 100, 50));
  EXPECT_EQ(At(more, 0, 0), At(more, 0));
  auto grey = RunModule(*m, Row({makePixel(90, 90, 90)}));
  EXPECT_EQ(At(grey, 0), makePixel(90, 90, 90));
}
