// The settings of every fixing module: the keys it writes, what a load of
// missing keys gives against what a reset gives, and the way through the
// processor's style data and its description text.
#include <gtest/gtest.h>

#include "effects/fixing/EffectModuleBarrelDistortion.h"
#include "effects/fixing/EffectModuleBrightnessContrast.h"
#include "effects/fixing/EffectModuleColorAdjuster.h"
#include "effects/fixing/EffectModuleDigitalFlash.h"
#include "effects/fixing/EffectModuleExposure.h"
#include "effects/fixing/EffectModuleLevels.h"
#include "effects/fixing/EffectModuleRedEyeREduction.h"
#include "effects/fixing/EffectModuleShadowsHighlight.h"
#include "effects/fixing/EffectModuleSharpen.h"
#include "effects/fixing/EffectModuleStraighten.h"
#include "effects/fixing/EffectModuleWhiteBalance.h"
#include "effects/fixing/HDRRecovery.h"
#include "effects/fixing/RegisterFixingEffects.h"
#include "effects/fixing/UnsharpmaskModule.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Pair.h"
#include "platform/framework/Text.h"
#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

struct Key {
  const char* key;
  int type;
  double loadDefault, resetValue;
};

struct ModuleKeys {
  const char* id;
  std::vector<Key> keys; // in the order they are written
};

constexpr int I = Variant::TypeInteger, S = Variant::TypeSingle, D = Variant::TypeDouble;

const ModuleKeys kModules[] = {
    {EffectModuleBrightnessContrast::kModuleID, {{"Brightness", D, 1, 1}, {"Contrast", D, 1, 1}}},
    {EffectModuleColorAdjuster::kModuleID,
     {{"Blue", S, 1, 1}, {"Green", S, 1, 1}, {"Red", S, 1, 1}}},
    {HDRRecovery::kModuleID, {{"01", I, 100, 100}, {"02", I, 30, 30}}},
    {EffectModuleWhiteBalance::kModuleID, {{"Temperature", I, 5000, 5000}}},
    // Without "03" a load keeps the method it had: 1 after the reset.
    {EffectModuleDigitalFlash::kModuleID, {{"Strength", S, 1, 1}, {"03", I, 1, 1}}},
    {EffectModuleExposure::kModuleID, {{"Power", D, 1, 0}}},
    {EffectModuleLevels::kModuleID,
     {{"Highlights", I, 255, 255},
      {"Shadows", I, 0, 0},
      {"OutBlack", I, 0, 0},
      {"OutWhite", I, 255, 255}}},
    // The spots are written as "Count" and numbered texts; size and threshold never.
    {EffectModuleRedEyeREduction::kModuleID, {{"Count", I, 0, 0}}},
    {EffectModuleBarrelDistortion::kModuleID, {{"Distortion", D, 0, 0}}},
    {EffectModuleShadowsHighlight::kModuleID,
     {{"Blur", I, 0, 0}, {"Highlights", I, 0, 0}, {"Shadows", I, 0, 0}, {"4", I, 0, 1}}},
    {EffectModuleSharpen::kModuleID, {{"Strength", I, 50, 50}, {"Mode", I, 0, 0}}},
    {UnsharpmaskModule::kModuleID, {{"01", I, 25, 25}, {"02", I, 50, 50}}},
    {EffectModuleStraighten::kModuleID, {{"Angle", I, 0, 0}}},
    {"07F7CED1-1E2B-A9BC-DDBD-921224317768", {}},
    {"0E689855-F4E8-FCC3-AC7B-1E502A2B8095", {}},
};

class FixingSettings : public ::testing::TestWithParam<ModuleKeys> {
protected:
  static void SetUpTestSuite() { RegisterFixingEffects(); }
  static void TearDownTestSuite() { EffectCatalogue::ClearRegistrations(); }
  effectModuleRef make() {
    const EffectCatalogue::Entry* entry = EffectCatalogue::Find(GetParam().id);
    EXPECT_TRUE(entry);
    effectModuleRef m = EffectCatalogue::MakeModule(*entry, processor);
    EXPECT_EQ(m->ID, entry->ID);
    EXPECT_EQ(m->Name, entry->Name);
    return m;
  }
  plumoraProcessorLite processor;
};

TEST_P(FixingSettings, ResetWritesTheKeysInOrderWithTheResetValues) {
  effectModuleRef m = make();
  m->ResetSettings();
  DictionaryRef d = m->Settings();
  const auto& keys = GetParam().keys;
  ASSERT_EQ(d->Count(), static_cast<int>(keys.size()));
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(d->Key(static_cast<int>(i)).StringValue(), keys[i].key);
    const Variant v = d->Value(keys[i].key);
    EXPECT_EQ(v.Type(), keys[i].type) << keys[i].key;
    EXPECT_DOUBLE_EQ(v.DoubleValue(), keys[i].resetValue) << keys[i].key;
  }
}

TEST_P(FixingSettings, MissingKeysLoadTheirDefaults) {
  effectModuleRef m = make();
  m->ResetSettings();
  m->Settings(Dictionary::Create());
  EXPECT_FALSE(m->Enabled());
  DictionaryRef d = m->Settings();
  for (const Key& k : GetParam().keys)
    EXPECT_DOUBLE_EQ(d->Value(k.key).DoubleValue(), k.loadDefault) << k.key;
}

TEST_P(FixingSettings, SavedSettingsLoadBackUnchanged) {
  effectModuleRef a = make(), b = make();
  a->ResetSettings();
  for (int row = 0; row < a->ControlCount(); ++row)
    if (a->Control(row)->Type == EffectModuleControl::kSlider)
      a->ControlValue(row, Variant(37 + row));
  a->Enabled(true);
  DictionaryRef saved = a->Settings();
  b->Settings(saved);
  EXPECT_TRUE(b->Enabled());
  DictionaryRef again = b->Settings();
  ASSERT_EQ(again->Count(), saved->Count());
  for (int i = 0; i < saved->Count(); ++i)
    EXPECT_TRUE(again->Value(saved->Key(i)).Equals(saved->Value(saved->Key(i))))
        << saved->Key(i).StringValue();
}

INSTANTIATE_TEST_SUITE_P(Modules, FixingSettings, ::testing::ValuesIn(kModules),
                         [](const auto& info) { return "module" + std::to_string(info.index); });

class FixingProcessor : public ::testing::Test {
protected:
  void SetUp() override { RegisterFixingEffects(); }
  void TearDown() override { EffectCatalogue::ClearRegistrations(); }
  // The foreground's module of that ID, whichever stack is current.
  template <typename T>
  static std::shared_ptr<T> top(const plumoraProcessorLite& p, const char* id) {
    for (const effectModuleRef& m : p.ForegroundStack())
      if (m->ID == id)
        return std::dynamic_pointer_cast<T>(m);
    return nullptr;
  }
};

TEST_F(FixingProcessor, StyleDataCarriesTheSettings) {
  plumoraProcessorLite a, b;
  a.Startup();
  b.Startup();
  auto levels = top<EffectModuleLevels>(a, EffectModuleLevels::kModuleID);
  auto straighten = top<EffectModuleStraighten>(a, EffectModuleStraighten::kModuleID);
  ASSERT_TRUE(levels);
  ASSERT_TRUE(straighten);
  levels->ControlValue(0, Variant(Pair::Create(20, 80)));
  levels->Enabled(true);
  straighten->Angle = -12;
  ASSERT_TRUE(b.StyleData(a.StyleData()));
  auto levels2 = top<EffectModuleLevels>(b, EffectModuleLevels::kModuleID);
  auto straighten2 = top<EffectModuleStraighten>(b, EffectModuleStraighten::kModuleID);
  EXPECT_EQ(levels2->Shadows, 51);
  EXPECT_EQ(levels2->Highlights, 204);
  EXPECT_TRUE(levels2->Enabled());
  EXPECT_EQ(straighten2->Angle, -12);
  EXPECT_FALSE(straighten2->Enabled());
}

TEST_F(FixingProcessor, TheDescriptionReadsTheRowsOnTheirOwnScale) {
  plumoraProcessorLite p;
  p.Startup();
  for (const char* id : {EffectModuleBrightnessContrast::kModuleID, EffectModuleLevels::kModuleID,
                         EffectModuleShadowsHighlight::kModuleID,
                         EffectModuleDigitalFlash::kModuleID, EffectModuleColorAdjuster::kModuleID,
                         EffectModuleSharpen::kModuleID})
    top<effectModule>(p, id)->Enabled(true);
  const std::string text = p.HowToText(false);
  for (const char* line :
       {"Brightness & Contrast, Brightness is about half, Contrast is about half.",
        "Color Balance, Red is about half, Green is about half, Blue is about half.",
        "Digital Flash, Method is Adaptive Lighting 4.0, Strength is about half.",
        "Levels, In left is leftmost, right is all the way, Out left is leftmost, "
        "right is all the way.",
        "Shadows & Highlights, New Method is On, Shadow is leftmost, Highlight is "
        "leftmost, Blur is leftmost.",
        "Sharpen, Type is Old Style, Strength is about half."})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

} // namespace
