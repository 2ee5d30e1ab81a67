// Every module's settings keys: the order and types they are written in, the
// values a reset gives, the defaults of a load that finds no key, and a round
// trip through a stored dictionary.
#include <functional>
#include <vector>

#include "ArtisticFiltersTestSupport.h"
#include "effects/artistic_filters/EffectModuleBackgroundScale.h"
#include "effects/artistic_filters/EffectModuleDiffuse.h"
#include "effects/artistic_filters/EffectModuleFlip.h"
#include "effects/artistic_filters/EffectModuleForegroundScale.h"
#include "effects/artistic_filters/EffectModuleGaussianBlur.h"
#include "effects/artistic_filters/EffectModuleLineArt.h"
#include "effects/artistic_filters/EffectModuleMotionBlur.h"
#include "effects/artistic_filters/EffectModuleOilPainting.h"
#include "effects/artistic_filters/EffectModulePopArt.h"
#include "effects/artistic_filters/EffectModuleTexture.h"
#include "effects/artistic_filters/EffectModuleWaterdrops.h"
#include "effects/artistic_filters/EffectModuleWave.h"
#include "effects/artistic_filters/GlowEffect.h"
#include "effects/artistic_filters/LittlePlanetsEffectModule.h"
#include "effects/artistic_filters/NoiseGeneratorModule.h"
#include "effects/artistic_filters/PageCurlEffectModule.h"
#include "effects/artistic_filters/SoftFocus.h"
#include "effects/artistic_filters/SplitTonedEffectModule.h"

namespace {

struct Key {
  const char* key;
  Variant reset;       // as written after a reset
  Variant loadDefault; // as written after loading a dictionary without the key
  Variant sample;      // a stored value that comes back unchanged
};

struct ModuleCase {
  const char* name;
  std::function<effectModuleRef()> make;
  std::vector<Key> keys;
};

template <typename T> std::function<effectModuleRef()> maker() {
  return [] { return effectModule::Make<T>(); };
}

std::vector<ModuleCase> cases() {
  return {
      {"Blur",
       maker<EffectModuleGaussianBlur>(),
       {{"GaussianRadius", 5, 0, 12},
        {"isFocal", false, false, true},
        {"focalRadius", 0.4f, 0.4f, 0.25f},
        {"focalXOffset", 0.5f, 0.5f, 0.125f},
        {"focalYOffset", 0.5f, 0.5f, 0.875f},
        {"bokeh", 1.0f, 1.0f, 3.5f}}},
      {"ForegroundScale",
       maker<EffectModuleForegroundScale>(),
       {{"Scale", 1.0f, 1.0f, 0.5f},
        {"xOffSet", 0.5f, 0.5f, 1.5f},
        {"yOffset", 0.5f, 0.5f, -0.25f}}},
      {"BackgroundScale",
       maker<EffectModuleBackgroundScale>(),
       {{"Scale", 1.0f, 1.0f, 0.0f},
        {"xOffSet", 0.5f, 0.5f, 0.75f},
        {"yOffset", 0.5f, 0.5f, 0.25f}}},
      {"PopArt", maker<EffectModulePopArt>(), {{"Threshold", 0.5f, 0.5f, -3.25f}}},
      {"Glow", maker<GlowEffect>(), {{"1", 50, 1, 12}, {"2", 75.0, 100.0, 25.0}}},
      {"LineArt", maker<EffectModuleLineArt>(), {{"01", 7, 7, 20}}},
      {"Flip", maker<EffectModuleFlip>(), {{"Direction", 0, 0, 2}}},
      {"MotionBlur",
       maker<EffectModuleMotionBlur>(),
       {{"blurKind", 0, 0, 2},
        {"GaussianRadius", 5.0, 0.0, 12.5},
        {"motionAngle", 0.0, 0.0, 45.0},
        {"motionDistance", 0, 0, 7}}},
      {"LittlePlanets", maker<LittlePlanetsEffectModule>(), {}},
      {"SoftFocus", maker<SoftFocus>(), {}},
      {"Texture",
       maker<EffectModuleTexture>(),
       {{"loadedtextureName", "", "", "NoSuchTexture"},
        {"Strength", 1.0f, 1.0f, 0.25f},
        {"Scale", 1.0f, 1.0f, 1.5f}}},
      {"Diffuse",
       maker<EffectModuleDiffuse>(),
       {{"Blur", true, true, false}, {"Radius", 10, 10, 25}}},
      {"OilPainting",
       maker<EffectModuleOilPainting>(),
       {{"BrushSize", 1, 1, 3}, {"Smoothness", 10, 10, 200}}},
      {"WaterDrops",
       maker<EffectModuleWaterdrops>(),
       {{"DropCount", 50, 50, 370}, {"DropSize", 50, 50, 20}}},
      {"Wave",
       maker<EffectModuleWave>(),
       {{"backColor", Color(), Color(), Color(255, 0, 0)}, {"Waves", 0.0f, 0.0f, 12.5f}}},
      {"PageCurl",
       maker<PageCurlEffectModule>(),
       {{"Corner", 1, 0, 3}, {"Horizontal", true, false, false}, {"Size", 0.5f, 0.5f, 0.25f}}},
      {"NoiseGenerator",
       maker<NoiseGeneratorModule>(),
       {{"01", false, false, true}, {"02", 1.0f, 1.0f, 0.5f}}},
      // Stored stacks always hold both colours; one without them takes the reset colours.
      {"SplitToned",
       maker<SplitTonedEffectModule>(),
       {{"01", Color(0, 0, 0x80), Color(0, 0, 0x80), Color(200, 10, 10)},
        {"02", Color(0xFF, 0xED, 0xB9), Color(0xFF, 0xED, 0xB9), Color(10, 10, 200)}}},
  };
}

std::string show(const Variant& v) {
  return std::to_string(v.Type()) + ":" + (v.IsNull() ? "nil" : v.StringValue());
}

void expectKeys(const DictionaryRef& d, const ModuleCase& c, const Variant Key::*field) {
  ASSERT_EQ(d->Count(), static_cast<int>(c.keys.size())) << c.name;
  for (size_t i = 0; i < c.keys.size(); ++i) {
    const Key& k = c.keys[i];
    EXPECT_EQ(d->Key(static_cast<int>(i)).StringValue(), k.key) << c.name << " key order";
    const Variant v = d->Value(k.key);
    EXPECT_TRUE(v.Equals(k.*field))
        << c.name << " " << k.key << ": " << show(v) << " expected " << show(k.*field);
  }
}

} // namespace

TEST(ModuleSettings, ResetGivesTheWorkingDefaultsInTheirWrittenTypes) {
  for (const ModuleCase& c : cases()) {
    auto m = c.make();
    m->ResetSettings();
    expectKeys(m->Settings(), c, &Key::reset);
  }
}

TEST(ModuleSettings, LoadingWithoutTheKeysGivesTheLoadDefaults) {
  for (const ModuleCase& c : cases()) {
    auto m = c.make();
    m->ResetSettings();
    m->Settings(Dictionary::Create());
    expectKeys(m->Settings(), c, &Key::loadDefault);
    EXPECT_FALSE(m->Enabled()) << c.name;
  }
}

TEST(ModuleSettings, StoredValuesRoundTrip) {
  for (const ModuleCase& c : cases()) {
    auto stored = Dictionary::Create();
    for (const Key& k : c.keys)
      stored->Value(k.key, k.sample);
    stored->Value("Enabled", true);
    auto m = c.make();
    m->ResetSettings();
    m->Settings(stored);
    EXPECT_TRUE(m->Enabled()) << c.name;
    DictionaryRef saved = m->Settings();
    EXPECT_TRUE(saved->Lookup("Enabled", false).BooleanValue()) << c.name;
    saved->Remove("Enabled");
    expectKeys(saved, c, &Key::sample);
  }
}
