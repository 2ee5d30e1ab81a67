// The modules over the kit's tone operations, and the whole group in a stack.
#include <gtest/gtest.h>

#include "ColorTestSupport.h"
#include "effects/color/BleachedEffect.h"
#include "effects/color/EffectModuleGreyScale.h"
#include "effects/color/EffectModuleHueSaturation.h"
#include "effects/color/EffectModuleInterlace.h"
#include "effects/color/EffectModuleInverse.h"
#include "effects/color/EffectModuleOverBurn.h"
#include "effects/color/EffectModulePosterize.h"
#include "effects/color/EffectModuleSepia.h"
#include "effects/color/GammeEffectModule.h"
#include "effects/color/RegisterColorEffects.h"
#include "effects/color/VibrancyEffectModule.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/ContrastStretchEffect.h"
#include "platform/imagekit/DesaturateEffect.h"
#include "platform/imagekit/KitPictures.h"

using namespace colortest;

TEST(EffectModuleHueSaturation, NeutralStateAndSliders) {
  auto m = effectModule::Make<EffectModuleHueSaturation>();
  m->ResetSettings();
  EXPECT_EQ(SafeIntOf(m->ControlValue(0)), 50);
  EXPECT_EQ(SafeIntOf(m->ControlValue(1)), 50);
  auto p = Row({makePixel(200, 40, 40)});
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(200, 40, 40));
  EXPECT_EQ(m->hueyMangler, nullptr); // no kit object for the neutral state
  struct Case {
    int slider, hue;
  } hues[] = {{0, -180}, {1, -176}, {49, -3}, {50, 0}, {51, 3}, {99, 176}, {100, 180}};
  for (const Case& c : hues) {
    m->ControlValue(0, Variant(c.slider));
    EXPECT_EQ(m->Hue, c.hue) << c.slider;
  }
  EXPECT_NEAR(m->ControlValue(0).DoubleValue(), 100, 1e-9);
  m->ControlValue(1, Variant(25));
  EXPECT_EQ(m->Saturation, -100);
  m->ControlValue(0, Variant(50));
  RunModule(*m, p);
  EXPECT_EQ(red(At(p, 0)), green(At(p, 0))); // no colour left
  EXPECT_NE(m->hueyMangler, nullptr);
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->Hue, 1);
  EXPECT_EQ(m->Lightness, 1);
  m->Lightness = 40;
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"Hue", "Saturation", "Lightness"}));
  auto other = effectModule::Make<EffectModuleHueSaturation>();
  other->Settings(m->Settings());
  EXPECT_EQ(other->Lightness, 40);
}

TEST(GammeEffectModule, TableAndItsRange) {
  auto m = effectModule::Make<GammeEffectModule>();
  EXPECT_EQ(m->ID, "D780809F-F3A4-4177-88A1-C85E4CCC1F49");
  EXPECT_EQ(m->Name, "Gamma");
  EXPECT_EQ(m->Control(1)->Caption, "Green");
  m->ResetSettings();
  EXPECT_DOUBLE_EQ(m->ControlValue(0).DoubleValue(), 40);
  auto p = Row({makePixel(64, 128, 192)});
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(64, 128, 192));
  for (int row = 0; row < 3; ++row)
    m->ControlValue(row, Variant(100));
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(136, 186, 224));
  for (int row = 0; row < 3; ++row)
    m->ControlValue(row, Variant(0));
  auto q = Row({makePixel(128, 192, 255)});
  RunModule(*m, q);
  EXPECT_EQ(At(q, 0), makePixel(8, 62, 255));
  auto d = Dictionary::Create();
  d->Value("1", 6.0f); // outside 0.2..5: nothing changes
  m->Settings(d);
  EXPECT_EQ(m->Green, 1.0f);
  auto r = Row({makePixel(100, 100, 100)});
  m->Green = 2;
  RunModule(*m, r);
  EXPECT_EQ(At(r, 0), makePixel(100, 100, 100));
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(EffectModuleInverse, TypesAndTheOlderOnlyLightKey) {
  struct Case {
    const char* key;
    Variant value;
    const char* key2;
    Variant value2;
    int32_t type;
  } cases[] = {{"OnlyLight", true, "", Variant(), 1},
               {"OnlyLight", false, "", Variant(), 0},
               {"InvertType", 2, "OnlyLight", true, 1},
               {"InvertType", 2, "OnlyLight", false, 2}};
  auto m = effectModule::Make<EffectModuleInverse>();
  for (const Case& c : cases) {
    auto d = Dictionary::Create();
    d->Value(c.key, c.value);
    if (*c.key2)
      d->Value(c.key2, c.value2);
    m->Settings(d);
    EXPECT_EQ(m->InvertType, c.type) << c.key;
  }
  m->InvertType = 1;
  EXPECT_EQ(SavedKeys(*m), std::vector<std::string>{"InvertType"});
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Only Light");
  m->InvertType = 0;
  auto p = Row({makePixel(10, 20, 30)});
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(245, 235, 225));
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(10, 20, 30));
  m->InvertType = 3;
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(10, 20, 30));
  m->InvertType = 1; // a grey's lightness inverts, a grey stays grey
  auto g = Row({makePixel(40, 40, 40)});
  RunModule(*m, g);
  EXPECT_NEAR(red(At(g, 0)), 215, 1);
  EXPECT_EQ(red(At(g, 0)), blue(At(g, 0)));
  m->InvertType = 2; // a grey has no colour to invert
  auto h = Row({makePixel(40, 40, 40)});
  RunModule(*m, h);
  EXPECT_NEAR(red(At(h, 0)), 40, 1);
}

TEST(EffectModuleSepia, StrengthMixesTheTone) {
  auto m = effectModule::Make<EffectModuleSepia>();
  m->ResetSettings();
  EXPECT_NEAR(m->ControlValue(0).DoubleValue(), 30, 1e-5);
  m->ControlValue(0, Variant(0));
  auto p = Row({makePixel(50, 100, 200)});
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(50, 100, 200));
  m->ControlValue(0, Variant(100));
  RunModule(*m, p);
  auto full = At(p, 0);
  EXPECT_NE(full, makePixel(50, 100, 200));
  auto d = Dictionary::Create();
  d->Value("Strength", 3.0f); // above 1 is the full tone
  m->Settings(d);
  auto q = Row({makePixel(50, 100, 200)});
  RunModule(*m, q);
  EXPECT_EQ(At(q, 0), full);
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->Strength, 1.0f);
}

TEST(BleachedEffect, StrengthUnderZeroOne) {
  auto m = effectModule::Make<BleachedEffect>();
  EXPECT_EQ(m->Name, "Bleach");
  EXPECT_EQ(m->ID, "70E12395-BB72-4C17-AA2B-EAFFD46B9A4E");
  m->ResetSettings();
  EXPECT_EQ(m->ControlValue(0).IntegerValue(), 100);
  m->ControlValue(0, Variant(0));
  auto p = Row({makePixel(50, 100, 200), makePixel(0, 0, 0)});
  auto out = RunModule(*m, p);
  EXPECT_NE(out, p);
  EXPECT_EQ(At(out, 0), makePixel(50, 100, 200));
  m->ControlValue(0, Variant(100));
  auto bleached = RunModule(*m, p);
  EXPECT_GT(red(At(bleached, 0)), 50);
  EXPECT_EQ(SavedKeys(*m), std::vector<std::string>{"01"});
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->Strength, 100);
}

// The module's result is its steps, each a kit operation, whatever order
// they are made in: the grey screened twice over the photo, stretched, mixed.
TEST(BleachedEffect, TheResultIsTheStepsOfTheBleach) {
  const PictureRef photo = Grainy(83, 59);
  for (int strength : {100, 35}) {
    auto m = effectModule::Make<BleachedEffect>();
    m->ResetSettings();
    m->ControlValue(0, Variant(strength));
    const PictureRef out = RunModule(*m, photo->Clone());
    const PictureRef grey = ImageKit::DesaturatePicture(*photo);
    const PictureRef twice =
        ImageKit::BlendPicture(*ImageKit::BlendPicture(*photo, *grey, 2, 1.0), *grey, 2, 1.0);
    const PictureRef want = ImageKit::BlendPicture(
        *photo, *ImageKit::ContrastStretchPicture(*twice), 0, strength / 100.0);
    EXPECT_EQ(ImageKit::PixelDigest(*out), ImageKit::PixelDigest(*want)) << strength;
  }
}

TEST(EffectModuleGreyScale, MethodsFocalPointAndSettings) {
  auto m = effectModule::Make<EffectModuleGreyScale>();
  EXPECT_EQ(m->Name, "Grayscale");
  EXPECT_TRUE(m->Control(0)->Menu->Item(1)->Checked);
  m->ResetSettings();
  EXPECT_EQ(m->Type, 0);
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->Type, 1);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "ITU-R");
  for (int type = 0; type < 6; ++type) {
    m->Type = type;
    auto p = Row({makePixel(200, 40, 90)});
    RunModule(*m, p);
    EXPECT_EQ(red(At(p, 0)), green(At(p, 0))) << type;
    EXPECT_EQ(green(At(p, 0)), blue(At(p, 0))) << type;
  }
  m->ControlValue(2, Variant(20));
  EXPECT_TRUE(m->isFocal);
  EXPECT_EQ(m->focalRadius, 0.2f);
  auto p = Flat(100, 100, makePixel(200, 40, 90));
  RunModule(*m, p);
  EXPECT_EQ(At(p, 50, 50), makePixel(200, 40, 90)); // inside the disc
  EXPECT_EQ(red(At(p, 0, 0)), blue(At(p, 0, 0)));   // far outside
  bool update = true;
  EXPECT_TRUE(m->MouseDown(0.2f, 0.3f, update));
  EXPECT_EQ(m->filterMask, nullptr);
  EXPECT_EQ(m->focalYOffset, 0.3f);
  m->ControlValue(2, Variant(0)); // no diameter: everything grey
  auto q = Flat(20, 20, makePixel(200, 40, 90));
  RunModule(*m, q);
  EXPECT_EQ(red(At(q, 10, 10)), blue(At(q, 10, 10)));
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"Type", "isFocal", "focalRadius",
                                                     "focalXOffset", "focalYOffset"}));
}

TEST(ColorAdjustments, OneRowModulesAnswerEveryRowIndex) {
  struct Case {
    effectModuleRef module;
    Variant set;
  } cases[] = {{effectModule::Make<BleachedEffect>(), Variant(40)},
               {effectModule::Make<EffectModuleInterlace>(), Variant(true)},
               {effectModule::Make<EffectModuleInverse>(), Variant(2)},
               {effectModule::Make<EffectModuleOverBurn>(), Variant(20)},
               {effectModule::Make<EffectModulePosterize>(), Variant(20)},
               {effectModule::Make<EffectModuleSepia>(), Variant(20)},
               {effectModule::Make<VibrancyEffectModule>(), Variant(20)}};
  for (Case& c : cases) {
    effectModule& m = *c.module;
    m.ResetSettings();
    const Variant before = m.ControlValue(0);
    m.ControlValue(3, c.set);
    EXPECT_FALSE(m.ControlValue(0) == before) << m.Name;
    EXPECT_TRUE(m.ControlValue(5) == m.ControlValue(0)) << m.Name;
  }
}

TEST(ColorAdjustments, EveryModuleRendersInAStack) {
  EffectCatalogue::ClearRegistrations();
  RegisterColorEffects();
  plumoraProcessorLite proc;
  proc.Startup();
  int found = 0;
  for (const effectModuleRef& m : proc.ForegroundStack()) {
    const EffectCatalogue::Entry* e = EffectCatalogue::Find(m->ID);
    if (!e || std::string(e->ClassName).rfind("EffectModuleDivider", 0) == 0)
      continue;
    const bool color = m->ID == std::string("70E12395-BB72-4C17-AA2B-EAFFD46B9A4E") || found > 0;
    if (!color || found == 16)
      continue;
    ++found;
    EXPECT_EQ(m->Name, e->Name);
    for (auto [w, h] : {std::pair{64, 48}, {1, 1}}) {
      ProcessorContainer c;
      c.picture = Flat(w, h, makePixel(120, 80, 40));
      c.scale = 1;
      ASSERT_NO_THROW(m->Apply(c)) << m->Name;
      ASSERT_TRUE(c.picture);
      EXPECT_EQ(c.picture->Width(), w) << m->Name;
      EXPECT_EQ(c.picture->Height(), h) << m->Name;
    }
  }
  EXPECT_EQ(found, 16);
  EffectCatalogue::ClearRegistrations();
}
