#include "effects/artistic_filters/ArtisticFilterEffects.h"

#include "ArtisticFiltersTestSupport.h"
#include "effects/artistic_filters/EffectModuleBackgroundScale.h"
#include "effects/artistic_filters/EffectModuleForegroundScale.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"

namespace {

// Every row of the group, by identifier, with the class its maker builds.
const char* const kClasses[][2] = {
    {"5BC0BD23-CAC0-7375-3F22-5342E05745D7", "EffectModuleGaussianBlur"},
    {"6538471D-51C4-6A7B-FE80-6B09BA5EAC32", "EffectModuleForegroundScale"},
    {"404C05B7-3F0B-1122-DAF4-1948DA9032F3", "EffectModuleBackgroundScale"},
    {"4DD95F09-F9ED-A5C3-F38F-EC4F5C760FA0", "EffectModuleTexture"},
    {"5271AE9B-A57E-1FD4-D2CC-2970B29CD03F", "EffectModulePopArt"},
    {"2E1A6181-06F3-40B9-8B4C-1FF304E8D30A", "GlowEffect"},
    {"7C47EDE1-FD56-49D6-AF3E-2A78BD750CEB", "SoftFocus"},
    {"0BDF9AD3-852D-855C-82F2-D7830B635FD6", "EffectModuleLineArt"},
    {"26D1E39D-9DB6-4458-0001-5DB554AFEE5B", "EffectModuleFlip"},
    {"4DEE873B-66F0-3E98-B850-11CD1F0AEAF9", "EffectModuleDiffuse"},
    {"7FFFFFFF-023A-4E6B-9007-9285482F4F50", "EffectModuleOilPainting"},
    {"7FFFFFFF-6EDA-E3AC-9108-9A3086CD24E7", "EffectModuleWaterdrops"},
    {"7FFFFFFF-9141-7F3B-2928-36DFC5F5CC73", "EffectModuleWave"},
    {"3305A849-B86A-A505-407A-ECC1375B21D3", "EffectModuleMotionBlur"},
    {"0F37FE07-40C8-43A1-994B-95751D7748C8", "PageCurlEffectModule"},
    {"8448C9DD-6DBE-4790-ADB2-956E33AF7C17", "LittlePlanetsEffectModule"},
    {"4EFC7C0C-91D3-4403-81C4-352C279A57AD", "NoiseGeneratorModule"},
    {"A8A92AA1-F48D-4D1E-9A87-F760E2DCE754", "SplitTonedEffectModule"},
};

} // namespace

TEST(ArtisticFilterEffects, EveryMakerBuildsItsClassWithTheCataloguesIdAndName) {
  ArtisticFilterEffects::Register();
  plumoraProcessorLite processor;
  for (const auto& [id, className] : kClasses) {
    const EffectCatalogue::Entry* entry = EffectCatalogue::Find(id);
    ASSERT_TRUE(entry) << id;
    EXPECT_STREQ(entry->ClassName, className);
    effectModuleRef m = EffectCatalogue::MakeModule(*entry, processor);
    EXPECT_EQ(m->ID, entry->ID) << className;
    EXPECT_EQ(m->Name, entry->Name) << className;
    const std::string made = typeid(*m).name();
    EXPECT_NE(made.find(className), std::string::npos) << made;
  }
  EffectCatalogue::ClearRegistrations();
}

TEST(ArtisticFilterEffects, TheProcessorsStacksHoldOneScaleLayerEachAndEveryModuleRenders) {
  ArtisticFilterEffects::Register();
  plumoraProcessorLite processor;
  processor.Startup();
  int foreground = 0, background = 0;
  for (const auto& m : processor.ForegroundStack())
    if (auto f = std::dynamic_pointer_cast<EffectModuleForegroundScale>(m)) {
      ++foreground;
      EXPECT_EQ(f->myProcessor, &processor);
    }
  for (const auto& m : processor.BackgroundStack())
    background += std::dynamic_pointer_cast<EffectModuleBackgroundScale>(m) != nullptr;
  EXPECT_EQ(foreground, 1);
  EXPECT_EQ(background, 1);
  // With their working defaults every module of the group renders a small picture.
  for (const auto& [id, className] : kClasses) {
    effectModuleRef m;
    for (const auto* stack : {&processor.ForegroundStack(), &processor.BackgroundStack()})
      for (const auto& candidate : *stack)
        if (!m && candidate->ID == id)
          m = candidate;
    ASSERT_TRUE(m) << className;
    PictureRef out = testpics::RunModule(*m, testpics::Grid(64, 48), 0.1);
    ASSERT_TRUE(out) << className;
    EXPECT_GE(out->Width(), 56) << className;
  }
  EffectCatalogue::ClearRegistrations();
}
